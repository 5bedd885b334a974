/*
 * Asks the player to confirm a restart and carries out the choice. start() finds the nodes, sends
 * all three buttons to Click and fills the captions from text rows 8 to 11. Click acts on yes by
 * wiping the save and loading a level; on the other two it scales the popup away and shows the
 * menu again.
 */
#include "menus/home/restartPanel.h"

#include "core/audio/audioManager.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/store/reData.h"
#include "core/util/DesignerFault.h"
#include "engine/ui/text.h"
#include "menus/home/homePanel.h"

ENG_REGISTER(restartPanel);

namespace {
void setTextOf(eng::GameObject* node, int row) {
    // The two text nodes are not part of the check in start(), so either may be absent and is then
    // passed over.
    if (!node) return;
    if (auto* t = node->getComponent<eng::Text>()) t->setText(otherInfo::getInfo(row));
}
} // namespace

void restartPanel::start() {
    root = gameObject().find("root");
    close_btn = gameObject().find("root/close");
    cancel_btn = gameObject().find("root/quxiao");
    YES_btn = gameObject().find("root/yes");
    te1 = gameObject().find("root/Text");
    te2 = gameObject().find("root/Text1");
    if (!root || !close_btn || !cancel_btn || !YES_btn)
        designerFault(*this, "restartPanel: the popup misses root/close, root/quxiao or root/yes");
    openRoot();
    bindTaps({cancel_btn.get(), close_btn.get(), YES_btn.get()}, &restartPanel::Click);
    setTextOf(te1.get(), 8);
    setTextOf(te2.get(), 9);
    if (eng::GameObject* yes = YES_btn.get()) setTextOf(yes->find("Text"), 10);
    if (eng::GameObject* no = cancel_btn.get()) setTextOf(no->find("Text"), 11);
}

void restartPanel::Click(eng::GameObject* tr) {
    // beginClose() is asked before the buttons are told apart, so yes also depends on it. A null
    // node returns first and does not start a close.
    if (!tr || !beginClose()) return;
    if (tr == YES_btn.get()) {
        // The wipe comes before the load, so that level 1 starts on cleared data.
        reData::clearAllData();
        GameManager::GetInstance().loadLevel(1);
        return;
    }
    audioManager::PlayEffect("music/btnCommon");
    scaleOutAndDestroy(0.4);
    // Without a live menu the popup just closes.
    if (homePanel* menu = homePanel::instance.get()) menu->show();
}
