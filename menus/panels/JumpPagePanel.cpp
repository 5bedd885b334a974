/*
 * Scales a prompt in and connects its two buttons. Confirming opens the configured page and leaves
 * the prompt standing; cancelling scales it out and destroys it afterwards.
 */
#include "menus/panels/JumpPagePanel.h"

#include "core/panels/PopupAnim.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"
#include "engine/ui/button.h"

ENG_REGISTER(JumpPagePanel);

namespace {
bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a shorter
    // string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

void JumpPagePanel::awake() {
    eng::GameObject& self = gameObject();
    PopupAnim::scaleIn(self);
    if (eng::GameObject* ok = self.find("确定"))
        if (auto* b = ok->getComponent<eng::Button>()) b->onClick.addListener(eng::owned(this, [this] { onOk(); }));
    if (eng::GameObject* no = self.find("取消"))
        if (auto* b = no->getComponent<eng::Button>()) b->onClick.addListener(eng::owned(this, [this] { onCancel(); }));
}

void JumpPagePanel::onOk() { eng::Services::device().openUrl(eng::Services::settings().gamePage); }

eng::GameObject& JumpPagePanel::wrapper() {
    eng::GameObject* parent = gameObject().parent();
    // Only a parent whose name ends in "(Clone)" counts as the prompt's own instance. Any other
    // parent may hold unrelated children, so only the prompt goes.
    if (parent && endsWith(parent->name(), "(Clone)")) return *parent;
    return gameObject();
}

void JumpPagePanel::onCancel() {
    // A second tap must not start another scale-out.
    if (closing_) return;
    closing_ = true;
    eng::Ref<eng::GameObject> target(&wrapper());
    PopupAnim::scaleOut(gameObject(), 0.4, [target] {
        // The object may already be gone when the animation ends, so the reference is checked
        // again.
        if (eng::GameObject* o = target.get()) eng::Engine::current().world().destroy(o);
    });
}
