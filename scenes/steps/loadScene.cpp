/*
 * Completes the step a tenth of a second after it is shown, then asks the scene manager for the
 * next view.
 */
#include "scenes/steps/loadScene.h"

#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(loadScene);

void loadScene::reflect(eng::Reflect<loadScene>& r) {
    r.base<baseGuizi>();
    r.field("sceneName", &loadScene::sceneName);
}

void loadScene::onEnable() {
    baseGuizi::onEnable();
    eng::Ref<loadScene> me(this);
    // The timer takes onOpen and showPanel out of the enabling call, since either may hide the
    // step that is just being shown.
    timerManager::GetInstance().addTimer(*this, 0.1f, [me](int, eng::GameObject*) {
        if (!me) return;
        const std::string view = me->sceneName; // the completion may hide or destroy the step
        me->onOpen();
        auto* gsm = gameSceneManager::instance.get();
        if (!gsm) return eng::Log::debug("no level scene service: the view " + view + " is not opened");
        gsm->showPanel(view, true, true);
    });
}
