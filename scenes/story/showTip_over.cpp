/*
 * Fills in the game-over screen at each enabling: it ties the home button to its click, writes the
 * count and starts the delay after which the button is shown.
 */
#include "scenes/story/showTip_over.h"

#include <string>

#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/audio/audioManager.h"
#include "core/timers/timerManager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"

ENG_REGISTER(showTip_over);

namespace {

constexpr float kHomeButtonDelay = 4.0f;

} // namespace

void showTip_over::reflect(eng::Reflect<showTip_over>& r) {
    r.field("gotohome", &showTip_over::gotohome);
    r.message("click", &showTip_over::click);
}

void showTip_over::onEnable() {
    gotohome = gameObject().findChild("gotohome");
    if (gotohome)
        NewEventInterface::AddOnEvent(gotohome.get(), eng::owned(this, [this](eng::GameObject* node) { click(node); }),
                                      "onClick");
    // With no stored "deadTimer" the label reads 1000; a stored 7 gives 1007.
    if (eng::GameObject* label = gameObject().findChild("Text"))
        if (auto* text = label->getComponent<eng::Text>())
            text->setText(std::to_string(1000 + eng::Prefs::getInt("deadTimer", 0)));
    timerManager::GetInstance().addTimer(kHomeButtonDelay, eng::owned(this, [this](int, eng::GameObject*) {
                                             // The button may have been destroyed during the
                                             // delay, so the reference is tested again. Nothing
                                             // here hides the button beforehand, so its first
                                             // state is the one it was saved with.
                                             if (gotohome) gotohome->setActive(true);
                                         }));
}

void showTip_over::click(eng::GameObject*) {
    audioManager::PlayEffect("music/btnCommon");
    GameManager::GetInstance().goHome();
}
