/*
 * Fills in the game-over view each time it is enabled: it binds the home button, writes the count
 * and starts the timer that reveals the button.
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
    eng::Ref<showTip_over> me(this);
    if (gotohome)
        NewEventInterface::AddOnEvent(gotohome.get(), [me](eng::GameObject* node) {
            if (me) me->click(node);
        }, "onClick");
    // A stored "deadTimer" of 7 shows as 1007, and a missing one as 1000.
    if (eng::GameObject* label = gameObject().findChild("Text"))
        if (auto* text = label->getComponent<eng::Text>())
            text->setText(std::to_string(1000 + eng::Prefs::getInt("deadTimer", 0)));
    // Nothing here hides the button first, so it has to be inactive in the view for the delay to
    // be seen. The callback tests both the component and the button, as either may be gone after 4
    // seconds.
    timerManager::GetInstance().addTimer(*this, kHomeButtonDelay, [me](int, eng::GameObject*) {
        if (me && me->gotohome) me->gotohome->setActive(true);
    });
}

void showTip_over::click(eng::GameObject*) {
    audioManager::PlayEffect("music/btnCommon");
    GameManager::GetInstance().goHome();
}
