/*
 * Drives the ending views, each from its start(). gameOver loads the dark panel and later the
 * ending picture, on which gameOverShow fades in the pages whose evidence is complete.
 * GameOver_loadPanel creates the same picture without the dark panel, while gameOverShow1 and
 * firstPathOver lead home through GameManager.
 */
#include "scenes/story/gameOver.h"

#include <string>

#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/audio/audioManager.h"
#include "core/timers/timerManager.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "scenes/story/showXiongShou.h"

ENG_REGISTER(gameOver);
ENG_REGISTER(gameOverShow);
ENG_REGISTER(gameOverShow1);
ENG_REGISTER(firstPathOver);
ENG_REGISTER(GameOver_loadPanel);

namespace {

constexpr const char* kEndingPicture = "Prefabs/public/gameOverShow";
constexpr float kEndingPictureDelay = 2.0f;
constexpr double kPageFadeIn = 6.0;

// Looked up at each call, so the delayed callback gets the root that exists when it runs.
eng::GameObject* uiRoot() { return eng::Engine::current().world().find("Canvas_ui/Root"); }

} // namespace

void gameOver::start() {
    GameManager::GetInstance().SetIsPassOver();
    PanelManager::GetInstance().LoadOther("Prefabs/public/heiping", uiRoot());
    // This timer is not bound to the component and captures nothing, so the picture still opens if
    // this object is destroyed during the delay.
    timerManager::GetInstance().addTimer(kEndingPictureDelay, [](int, eng::GameObject*) {
        PanelManager::GetInstance().LoadOther(kEndingPicture, uiRoot());
    });
}

void gameOverShow::reflect(eng::Reflect<gameOverShow>& r) {
    r.field("root", &gameOverShow::root);
    r.field("mask", &gameOverShow::mask);
}

void gameOverShow::start() {
    root = gameObject().findChild("player");
    eng::GameObject* player = root.get();
    if (!player) return;
    // The page number serves both as the argument of the evidence test and as the child's name,
    // "1" to "7".
    for (int page = 1; page <= 7; ++page) {
        if (!showXiongShou::pageIsOK(page)) continue;
        eng::GameObject* picture = player->findChild(std::to_string(page));
        if (!picture) continue;
        picture->setActive(true);
        auto* image = picture->getComponent<eng::Image>();
        if (!image) continue;
        // Starts from transparent whatever alpha the picture was saved with; all completed pages
        // fade in together.
        image->setAlpha(0);
        eng::Tweens::fade(*image, 1, kPageFadeIn);
    }
}

void gameOverShow1::reflect(eng::Reflect<gameOverShow1>& r) {
    r.field("pass", &gameOverShow1::pass);
    r.message("Click", &gameOverShow1::Click);
}

void gameOverShow1::start() {
    // Marked before the button is looked up, so the pass is recorded even when there is no "pass"
    // child.
    GameManager::GetInstance().SetIsPassOver();
    pass = gameObject().findChild("pass");
    if (!pass) return;
    NewEventInterface::AddOnEvent(pass.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
}

void gameOverShow1::Click(eng::GameObject*) {
    audioManager::PlayEffect("music/btnCommon");
    GameManager::GetInstance().goHome();
}

void firstPathOver::start() {
    GameManager::GetInstance().SetIsPassOver();
    GameManager::GetInstance().returnToHome();
}

void GameOver_loadPanel::start() { eng::Resources::instantiate(kEndingPicture, uiRoot()); }
