/*
 * Takes the player from a death to the reload of the level. show() stores the target and starts
 * the fade, darkened() records the room and waits for a talk or a timer, and over() loads the
 * transit scene.
 */
#include "scenes/story/BlackScreen.h"

#include "core/util/DesignerFault.h"
#include "core/state/GameManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

ENG_REGISTER(BlackScreen);

void BlackScreen::reflect(eng::Reflect<BlackScreen>& r) {
    r.field("toScene", &BlackScreen::toScene);
    r.field("talkID", &BlackScreen::talkID);
    r.message("over", &BlackScreen::over);
}

void BlackScreen::show(int i, int b, const std::string& st1, float fl) {
    toScene = i;
    talkID = b;
    if (!imageBG) imageBG = gameObject().findChild("11");
    // Stored before the fade starts, and so ahead of the reload.
    if (!st1.empty()) eng::Prefs::setFloat(st1, fl);
    // All three branches end in this callback, so the sequence goes on even when there is no
    // picture to fade.
    auto done = eng::owned(this, [this] { darkened(); });
    eng::GameObject* bg = imageBG.get();
    if (auto* image = bg ? bg->getComponent<eng::Image>() : nullptr) {
        eng::Tweens::fade(*image, 1, kFadeTime).onComplete(done);
    } else if (auto* sprite = bg ? bg->getComponent<eng::SpriteRenderer>() : nullptr) {
        eng::Tweens::fade(*sprite, 1, kFadeTime).onComplete(done);
    } else {
        designerFault(*this, "黑屏缺少图片子物体11");
        done();
    }
}

void BlackScreen::darkened() {
    auto& gm = GameManager::GetInstance();
    // 0 keeps the current room; 3 records room 3 and the view "scene3".
    if (toScene != 0) {
        gm.SetCurScene(toScene);
        // Wake up in the room itself, not in the close-up where the death happened.
        gm.SetCurSceneTX("scene" + std::to_string(toScene));
    }
    if (talkID != 0 && !GameManager::talkPanelOBJ) {
        gm.showTalk(talkID, eng::owned(this, [this] { over(); }), "Canvas_ui/Root");
        // An open panel means the end of the talk will call over(); going on to the timer would
        // request a second reload.
        if (GameManager::talkPanelOBJ) return;
        eng::Log::debug("黑屏对话" + std::to_string(talkID) + "没有打开，" + std::to_string(kWaitWithoutTalk) +
                        "秒后重新载入");
    }
    timerManager::GetInstance().addTimer(kWaitWithoutTalk, eng::owned(this, [this](int, eng::GameObject*) { over(); }));
}

void BlackScreen::over() { eng::Engine::current().scenes().loadScene("loading"); }
