/*
 * Shows the tip whenever the object is enabled and completes through onOpen, either directly or
 * from a timer whose id is kept for onDestroy to cancel.
 */
#include "scenes/presentation/showTip.h"

#include <exception>

#include "core/state/GameManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"

ENG_REGISTER(showTip);

void showTip::reflect(eng::Reflect<showTip>& r) {
    r.base<baseGuizi>();
    r.field("tipID", &showTip::tipID);
    r.field("showTime", &showTip::showTime);
}

void showTip::onEnable() {
    GameManager::GetInstance().showTip(tipID);
    if (showTime == 0) return onOpen();
    // Bound to this component: a step destroyed before its time never completes.
    timeID =
        timerManager::GetInstance().addTimer(showTime, eng::owned(this, [this](int, eng::GameObject*) { delayedOpen(); }));
}

void showTip::onDestroy() {
    if (timeID != 0) timerManager::GetInstance().cancelTimer(timeID);
    timeID = 0;
}

void showTip::delayedOpen() {
    // Cleared first because this timer has fired: if the completion destroys the object, onDestroy
    // finds 0 and cancels nothing.
    timeID = 0;
    try {
        onOpen();
    } catch (const std::exception& e) {
        // A failing completion ends as a debug line and does not reach the timer's caller.
        eng::Log::debug(std::string("showTip: the delayed completion failed: ") + e.what());
    }
}
