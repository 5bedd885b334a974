/*
 * Completes the step a tenth of a second after it is enabled, then asks the level scene service to
 * open the view named in the step's data. The timer callback is bound to the component, so a step
 * destroyed during the wait opens nothing.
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
    timerManager::GetInstance().addTimer(0.1f, eng::owned(this, [this](int, eng::GameObject*) {
                                             const std::string view =
                                                 sceneName; // the completion may hide or destroy the step
                                             onOpen();
                                             // Fetched only after onOpen(), so the null test
                                             // reflects whatever the completion did to the
                                             // service.
                                             auto* gsm = gameSceneManager::instance.get();
                                             if (!gsm)
                                                 return eng::Log::debug("no level scene service: the view " + view +
                                                                        " is not opened");
                                             gsm->showPanel(view, true, true);
                                         }));
}
