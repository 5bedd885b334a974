/*
 * Shows one item label at a time by clearing the root and copying the template into it. start must
 * have found both children first; until then showText and heidText do nothing.
 */
#include "core/util/ShowText.h"

#include "core/texts/otherInfo.h"
#include "core/texts/readItemData.h"
#include "core/util/DesignerFault.h"
#include "engine/base/statics.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/ui/text.h"

eng::Ref<ShowText> ShowText::instance;

ENG_REGISTER(ShowText);
ENG_ON_RESET([] { ShowText::instance.reset(); });

void ShowText::start() {
    instance = this;
    itemNameShow = gameObject().findChild("item");
    root = gameObject().findChild("root");
    if (!itemNameShow || !root) designerFault(*this, "ShowText: needs the children \"item\" and \"root\"");
}

void ShowText::heidText() {
    eng::GameObject* r = root.get();
    if (!r) return;
    auto& world = eng::Engine::current().world();
    // Counts down so the remaining indexes stay valid even if a destroyed child leaves the list at
    // once.
    for (int i = r->childCount() - 1; i >= 0; --i) world.destroy(r->child(i));
}

void ShowText::showText(const std::string& itemName) {
    heidText();
    eng::GameObject* templ = itemNameShow.get();
    eng::GameObject* r = root.get();
    if (!templ || !r) return;
    eng::GameObject* label = eng::Resources::instantiate(*templ, r);
    if (!label) return;
    // The template is kept hidden, so its copy has to be switched on.
    label->setActive(true);
    if (auto* t = label->getComponent<eng::Text>()) t->setText(readItemData::getInfo(itemName));
}
