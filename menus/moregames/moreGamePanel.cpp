/*
 * Builds a row of game icons from what MoreGameManager already holds and opens a game's link on a
 * tap. awake() scales the panel in, binds the close button and fills the list once; nothing is
 * downloaded from here, so an icon that arrives later is not added. Each icon node is renamed to
 * its game index, and the tap handlers use that name to look up the link in urlList.
 */
#include "menus/moregames/moreGamePanel.h"

#include "engine/scene/resources.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "menus/moregames/MoreGameManager.h"
#include "menus/panels/PanelParts.h"

ENG_REGISTER(moreGamePanel);

void moreGamePanel::awake() {
    if (eng::GameObject* r = root.get()) PopupAnim::scaleInFromCurrent(*r);
    PanelParts::bind(close_btn1.get(), *this, &moreGamePanel::onClick);
    PanelParts::setRow(TitleText.get(), 12);
    initGameList();
}

void moreGamePanel::initGameList() {
    eng::GameObject* item = itemClone.get();
    eng::GameObject* content = Content.get();
    if (!item || !content) return;
    const MoreGameManager& games = MoreGameManager::GetInstance();
    eng::Vec2 size = content->transform().size();
    size.x = kItemWidth * static_cast<float>(games.urlList.size());
    content->transform().setSize(size);
    int placed = 0;
    // The keys are ints, so game 2 comes before game 10, which string keys would reverse.
    for (const auto& [index, sprite] : games.iconInfo) {
        // The list parser accepts index 0, but it gets no row here.
        if (index < 1) continue;
        eng::GameObject* row = eng::Resources::instantiate(*item, content);
        // placed grows only for a row that was really made, so a skipped one leaves no gap.
        if (!row) continue;
        eng::GameObject* icon = row->find("Image");
        eng::GameObject* go = row->find("Image/goto");
        PanelParts::setRow(row->find("Image/goto/Text"), 13);
        if (icon)
            if (auto* img = icon->getComponent<eng::Image>()) img->setSprite(sprite);
        PanelParts::bind(icon, *this, &moreGamePanel::Click, "ButtononClick");
        PanelParts::bind(go, *this, &moreGamePanel::Click1, "ButtononClick");
        // Renamed last, since the lookups above still need the path "Image".
        if (icon) icon->setName(std::to_string(index));
        eng::Vec3 at = item->transform().localPosition(); // rows side by side from the left end
        // With three games the content is 1860 wide, and the row centres land at -620, 0 and 620.
        at.x = (static_cast<float>(placed++) + 0.5f) * kItemWidth - size.x * 0.5f;
        row->transform().setLocalPosition(at);
        row->setActive(true);
    }
    // Content lies two levels below the scroll view, with the viewport between them.
    if (eng::GameObject* view = content->parent() ? content->parent()->parent() : nullptr)
        if (auto* scroll = view->getComponent<eng::ScrollRect>()) scroll->setNormalizedPosition({0, 0});
}

void moreGamePanel::open(const std::string& index) {
    const auto& list = MoreGameManager::GetInstance().urlList;
    auto it = list.find(index);
    if (it == list.end()) return;
    eng::Services::device().openUrl(it->second);
}

void moreGamePanel::Click(eng::GameObject* node) {
    if (node) open(node->name());
}

void moreGamePanel::Click1(eng::GameObject* node) {
    // The button is a child of the icon, and the icon carries the index as its name.
    if (node && node->parent()) open(node->parent()->name());
}

void moreGamePanel::onClick(eng::GameObject*) { PanelParts::close(gameObject(), root.get(), 0.4, closing_); }
