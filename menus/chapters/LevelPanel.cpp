/*
 * Binds a panel's buttons to nodes found by name, then turns clicks into level loads, progress
 * wipes, shop visits or a return to the home panel. start() has to run first, since it fills the
 * references that the click handlers compare against. Level and return buttons arrive at Click by
 * its message name, while the clear and add-gold buttons arrive at Click1 through a callback.
 * Labels and gold are pushed to the screen by explicit calls, so code that changes either must ask
 * for a refresh.
 */
#include "menus/chapters/LevelPanel.h"

#include <string>

#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/panels/PopupAnim.h"
#include "core/state/GameManager.h"
#include "core/store/GameInfoDataManager.h"
#include "core/texts/otherInfo.h"
#include "core/util/DesignerFault.h"
#include "engine/base/statics.h"
#include "engine/ui/text.h"
#include "menus/home/homePanel.h"

ENG_REGISTER(LevelPanel);

eng::Ref<LevelPanel> LevelPanel::instance;

// The static outlives any one panel, so the reference is dropped on reset instead of being carried
// into the next set-up.
ENG_ON_RESET([] { LevelPanel::instance.reset(); });

namespace {
// A null node, or one without a Text component, is skipped, so callers pass optional labels
// unchecked.
void setTextOf(eng::GameObject* node, const std::string& text) {
    if (auto* t = node ? node->getComponent<eng::Text>() : nullptr) t->setText(text);
}
} // namespace

// Numbers are 1-based: 7 reads all[6], while 0 or 8 gives null. A button not yet bound gives null
// too.
eng::GameObject* LevelPanel::levelButton(int n) const {
    const eng::Ref<eng::GameObject>* all[kLevels] = {&level_btn1, &level_btn2, &level_btn3, &level_btn4,
                                                     &level_btn5, &level_btn6, &level_btn7};
    return n >= 1 && n <= kLevels ? all[n - 1]->get() : nullptr;
}

eng::GameObject* LevelPanel::clearButton(int n) const {
    const eng::Ref<eng::GameObject>* all[kClearButtons] = {&clearData_btn1, &clearData_btn2, &clearData_btn3,
                                                           &clearData_btn4, &clearData_btn5, &clearData_btn6};
    return n >= 1 && n <= kClearButtons ? all[n - 1]->get() : nullptr;
}

void LevelPanel::start() {
    instance = eng::Ref<LevelPanel>(this);
    GameManager::GetInstance();
    eng::GameObject& me = gameObject();
    root = me.findChild("root");
    eng::GameObject* r = root.get();
    if (!r) {
        designerFault(*this, "LevelPanel: no root");
        return;
    }
    // Pointers to the members, so the loop below fills the fields themselves; button 3 is the
    // child named "3".
    eng::Ref<eng::GameObject>* levels[kLevels] = {&level_btn1, &level_btn2, &level_btn3, &level_btn4,
                                                  &level_btn5, &level_btn6, &level_btn7};
    for (int n = 1; n <= kLevels; ++n) *levels[n - 1] = r->findChild(std::to_string(n));
    eng::Ref<eng::GameObject>* clears[kClearButtons] = {&clearData_btn1, &clearData_btn2, &clearData_btn3,
                                                        &clearData_btn4, &clearData_btn5, &clearData_btn6};
    for (int n = 1; n <= kClearButtons; ++n) *clears[n - 1] = r->find("ClearData/" + std::to_string(n));
    return_btn = r->findChild("return");
    tidhi = r->findChild("tishi");
    addGold_btn = r->find("gold/add");
    goldText = r->find("gold/Text");

    PopupAnim::scaleInFromCurrent(*r);
    EventInterface::AddOnEvent(return_btn.get(), &me, "Click", "onClick");
    for (int n = 1; n <= kLevels; ++n) EventInterface::AddOnEvent(levelButton(n), &me, "Click", "ButtononClick");
    auto click1 = eng::owned(this, [this](eng::GameObject* node) { Click1(node); });
    for (int n = 1; n <= kClearButtons; ++n) NewEventInterface::AddOnEvent(clearButton(n), click1, "onClick");
    NewEventInterface::AddOnEvent(addGold_btn.get(), click1, "onClick");
    // Must stay ahead of init(), which has the last word on buttons 2 and 3: with level 2 passed
    // but its state not 1, button 2 goes on here and off again there.
    for (int n = 1; n <= kClearButtons; ++n)
        if (eng::GameObject* b = clearButton(n); b && GameManager::GetPassLevel(n)) b->setActive(true);
    setTextOf(tidhi.get(), otherInfo::getInfo(1));
    updataGold();
    init();
}

// Only state 1 counts as unlocked. The clear button follows it both ways, so a repeat call can
// also hide a button.
void LevelPanel::markChapter(int level, eng::GameObject* label, eng::GameObject* clear) {
    const bool unlocked = GameManager::GetLevelState(level) == 1;
    setTextOf(label, unlocked ? "已解锁" : "未解锁");
    if (clear) clear->setActive(unlocked);
}

// text2 and text3 are reflected fields that start() does not look up. Unlock() runs this again to
// refresh both chapters.
void LevelPanel::init() {
    markChapter(2, text2.get(), clearData_btn2.get());
    markChapter(3, text3.get(), clearData_btn3.get());
}

void LevelPanel::updataGold() { setTextOf(goldText.get(), std::to_string(GameManager::GetInstance().getGoldCount())); }

void LevelPanel::Click(eng::GameObject* obj) {
    audioManager::PlayEffect("music/btnCommon");
    // Unbound buttons are null, so a null sender would match the first of them and load its level.
    if (!obj) return;
    for (int n = 1; n <= kLevels; ++n)
        if (obj == levelButton(n)) return GameManager::GetInstance().loadLevel(n);
    if (obj != return_btn.get() || closing_) return;
    // Set before the animation starts, so a second return click cannot start another close.
    closing_ = true;
    obj->setActive(false);
    if (eng::GameObject* r = root.get())
        PopupAnim::scaleOut(*r, PopupAnim::kOutTime, eng::owned(this, [this] { destory(); }));
}

// Handed to scaleOut by Click as its completion callback.
void LevelPanel::destory() {
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), 0.4);
    if (homePanel* menu = homePanel::instance.get()) menu->show();
}

// Buttons 1 to 3 only open the confirmation panel. For 4 to 6 payment comes first: button 5 asks
// for 20 gold, and only on success wipes level 5 and hides itself. Otherwise the shop opens and
// the button stays.
void LevelPanel::Click1(eng::GameObject* tr) {
    audioManager::PlayEffect("music/btnCommon");
    if (!tr) return;
    for (int n = 1; n <= kClearButtons; ++n) {
        if (tr != clearButton(n)) continue;
        if (n <= 3) {
            PanelManager::GetInstance().LoadOther("Prefabs/public/reData", &gameObject());
        } else if (buyClearData()) {
            GameInfoDataManager::GetInstance().deleLevelData(n);
            tr->setActive(false);
        } else {
            showBay();
        }
    }
    if (tr == addGold_btn.get()) PanelManager::GetInstance().LoadOther("Prefabs/public/shopPanel", &gameObject());
    // Reached after every non-null sender, so gold just spent shows at once.
    updataGold();
}

// True is taken by Click1 as paid, with the wipe following directly, so call it once per wipe and
// not as a mere price check.
bool LevelPanel::buyClearData() { return GameManager::GetInstance().useGolds(kClearPrice); }

void LevelPanel::showBay() {
    PanelManager::GetInstance().LoadOther("Prefabs/public/shopPanel", &gameObject());
    GameManager::GetInstance().showTip(8);
}

void LevelPanel::showReturn() {
    if (eng::GameObject* b = return_btn.get()) b->setActive(true);
}

void LevelPanel::openmessageBox() { PanelManager::GetInstance().LoadOther("Prefabs/public/messageBoxPanel", &gameObject()); }
