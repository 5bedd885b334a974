/*
 * Holds small independent components that each do one thing to an object or view, with no state
 * shared between them. Two of them wait on timerManager, one starts a tween, and the rest finish
 * their work inside awake. A missing reference or service is reported and the component then does
 * nothing more.
 */
#include "scenes/effects/timed.h"

#include "core/util/DesignerFault.h"
#include "core/timers/timerManager.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/object/world.h"
#include "engine/tween/tween.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(flymaozi);
ENG_REGISTER(handAni);
ENG_REGISTER(g1_doudong);
ENG_REGISTER(randomShowTip);
ENG_REGISTER(destoryOtherOBJ);
ENG_REGISTER(openSceneOnStart);

void flymaozi::awake() {
    // Bound to the component: once it is gone the timer does nothing.
    timerManager::GetInstance().addTimer(destoryTime, eng::owned(this, [this](int, eng::GameObject*) {
                                             gameObject().world()->destroy(&gameObject());
                                         }));
}

void handAni::onEnable() {
    timerManager::GetInstance().addTimer(1.0f, eng::owned(this, [this](int, eng::GameObject*) {
                                             // Both objects are switched off themselves, so
                                             // showing the hand again takes activating the parent
                                             // and the hand.
                                             Util::SetActive(gameObject().parent(), false);
                                             Util::SetActive(&gameObject(), false);
                                         }));
}

void g1_doudong::awake() { eng::Tweens::shake(gameObject(), 1.0, 2, 10).loops(-1); }

void randomShowTip::awake() {
    // Must come before the draw: an empty list has no valid index.
    if (items.empty()) return designerFault(*this, "randomShowTip: " + gameObject().path() + " has no tips");
    // Hiding everything first leaves just the pick visible, whatever was active before and even if
    // an object is listed twice.
    for (auto& ref : items) Util::SetActive(ref.get(), false);
    // The upper bound has to be exclusive, since the result is used as an index: three items give
    // 0, 1 or 2.
    const int pick = eng::Random::range(0, static_cast<int>(items.size()));
    Util::SetActive(items[static_cast<size_t>(pick)].get(), true);
}

void destoryOtherOBJ::awake() {
    eng::GameObject* other = obj.get();
    if (!other) return designerFault(*this, "destoryOtherOBJ: " + gameObject().path() + " has nothing to remove");
    other->world()->destroy(other);
}

void openSceneOnStart::awake() {
    // The service must already exist when this wakes; there is no later attempt.
    gameSceneManager* scenes = gameSceneManager::instance.get();
    if (!scenes) return eng::Log::debug("openSceneOnStart: no level scene service to open scene33");
    scenes->showPanel("scene33", true, true);
}
