/*
 * Draws one walkthrough page into nodes that the caller owns and keeps no state of its own. The
 * nodes may be null, and each missing one is skipped while the rest are still drawn.
 */
#include "menus/help/pageView.h"

#include "core/texts/readTipData.h"
#include "core/util/DesignerFault.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace pageView {

void setShown(eng::GameObject* node, bool on) {
    if (node) node->setActive(on);
}

void drawPage(eng::GameObject* jdRoot, eng::GameObject* item1, eng::Text* info, int level, int page, int position,
              int count) {
    // Written before the picture is looked up, so the counter moves on even when the page has
    // none: position 9 of 12 reads "9/12" either way.
    eng::GameObject* counter = jdRoot && jdRoot->childCount() > 0 ? jdRoot->child(0) : nullptr;
    if (auto* t = counter ? counter->getComponent<eng::Text>() : nullptr)
        t->setText(std::to_string(position) + "/" + std::to_string(count));
    const std::string sprite = "help/" + std::to_string(level) + "/" + std::to_string(page);
    if (!eng::Sprites::get(sprite).found) {
        // The walkthrough runs on past the pages of the level's story, which have neither hint nor picture.
        if (!readTipData::hasPage(level, page)) eng::Log::debug("没有找到资源 " + sprite);
        else if (item1) designerFault(*item1, "没有找到资源 " + sprite);
        return;
    }
    if (auto* image = item1 ? item1->getComponent<eng::Image>() : nullptr) image->setSprite(sprite);
    setShown(item1, true);
    if (info) info->setText(readTipData::getInfo(level, page));
}

} // namespace pageView
