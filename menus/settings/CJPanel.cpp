/*
 * Builds the achievements list once, on waking, then only waits for the close button. Each child
 * of Content is matched by its index to an achievement and to a description in the text table.
 */
#include "menus/settings/CJPanel.h"

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "core/store/WRText.h"
#include "core/texts/otherInfo.h"
#include "core/util/DesignerFault.h"
#include "engine/ui/text.h"

ENG_REGISTER(CJPanel);

namespace {
void setTextOf(eng::GameObject* node, const std::string& text) {
    if (auto* t = node ? node->getComponent<eng::Text>() : nullptr) t->setText(text);
}
} // namespace

void CJPanel::awake() {
    eng::GameObject* r = root.get();
    // Without a root nothing is bound or filled in.
    if (!r) return;
    PopupAnim::scaleInFromCurrent(*r);
    NewEventInterface::AddOnEvent(close_btn1.get(), eng::owned(this, [this](eng::GameObject* node) { onClick(node); }),
                                  "onClick");
    setTextOf(TitleText.get(), otherInfo::getInfo(kTitleRow));
    initChild();
}

void CJPanel::initChild() {
    eng::GameObject* rows = Content.get();
    if (!rows) return designerFault(*this, "CJPanel: no row list at root/Scroll View/Viewport/Content");
    // Child 0 takes text row 28 and child 6 row 34; row 35 is already the title, so the range
    // holds seven descriptions.
    for (int i = 0; i < rows->childCount(); ++i) {
        eng::GameObject* row = rows->child(i);
        const char* icon = WRText::GetInfo(i) ? "icon/1" : "icon/2";
        // Only the chosen icon is switched on; the other keeps the state it was loaded with.
        if (eng::GameObject* shown = row->find(icon)) shown->setActive(true);
        setTextOf(row->findChild("miaoshu"), otherInfo::getInfo(kFirstDescriptionRow + i));
    }
}

void CJPanel::onClick(eng::GameObject* tr) {
    audioManager::PlayEffect("music/btnCommon");
    if (!tr || tr != close_btn1.get() || closing_) return;
    closing_ = true;
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), 0.4);
}
