/*
 * Keeps the task notice on screen for a fixed time: start() switches the HUD button and sets the
 * timer, and over() removes the notice and reports to showAdManager.
 */
#include "scenes/tasks/updatasj.h"

#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "scenes/hud/showAdManager.h"
#include "scenes/hud/uiManager.h"

ENG_REGISTER(updatasj);

void updatasj::start() {
    // Without a HUD only the marking is skipped; the timer below still removes the notice.
    if (uiManager* hud = uiManager::instance.get())
        if (eng::GameObject* task = hud->btn_task.get()) {
            if (eng::GameObject* plain = task->findChild("1")) plain->setActive(false);
            if (eng::GameObject* marked = task->findChild("2")) marked->setActive(true);
        }
    // Bound to the notice: a scene change that takes the notice away drops the timer with it.
    timerManager::GetInstance().addTimer(kShowTime,
                                         eng::owned(this, [this](int id, eng::GameObject* data) { over(id, data); }));
}

void updatasj::over(int, eng::GameObject*) {
    // What follows uses the static instance and no member of the notice.
    eng::Engine::current().world().destroy(&gameObject());
    if (showAdManager* pacing = showAdManager::Instance.get()) pacing->updateTaskShowInter();
    else eng::Log::debug("ERR");
}
