/*
 * Finds the seven chapter slots, marks them passed or playable from the unlock states, and answers
 * clicks on them. start() resolves the slots before init() draws, because init() reaches them
 * through slot(n). A click goes the other way: chapterOf() turns the clicked node into its number,
 * and enterGame() goes on only if the slot's "Now" child is active. The drawn state is therefore
 * also the rule for entering, so a change to isPassPlay() or isNowPlay() changes what can be
 * opened.
 */
#include "menus/chapters/seleLevelPanel.h"

#include <string>

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/util/DesignerFault.h"
#include "engine/base/statics.h"
#include "engine/tween/tween.h"

ENG_REGISTER(seleLevelPanel);

eng::Ref<seleLevelPanel> seleLevelPanel::instance;

ENG_ON_RESET([] { seleLevelPanel::instance.reset(); });

namespace {
void showChild(eng::GameObject* slot, const char* name, bool on) {
    if (eng::GameObject* c = slot ? slot->findChild(name) : nullptr) c->setActive(on);
}
} // namespace

void seleLevelPanel::start() {
    instance = eng::Ref<seleLevelPanel>(this);
    GameManager::UnlockLevel(1);

    eng::GameObject* row = Content.get();
    eng::Ref<eng::GameObject>* rowSlots[kRowSlots] = {&level1Root, &level2Root, &level3Root,
                                                      &level4Root, &level5Root, &level6Root};
    // Children are named from "1", so index 0 looks up "1" and index 5 looks up "6". Without a row
    // the slots stay empty, and the drawing helpers skip an empty slot.
    for (int i = 0; i < kRowSlots; ++i) *rowSlots[i] = row ? row->findChild(std::to_string(i + 1)) : nullptr;
    level7Root = gameObject().findChild("7");
    homeBtn = gameObject().findChild("homeBtn");
    if (!row) designerFault(*this, "seleLevelPanel: no Content row");

    auto onClick = eng::owned(this, [this](eng::GameObject* node) { click(node); });
    for (int i = 0; i < kRowSlots; ++i) NewEventInterface::AddOnEvent(rowSlots[i]->get(), onClick, "ButtononClick");
    NewEventInterface::AddOnEvent(level7Root.get(), onClick, "onClick");
    NewEventInterface::AddOnEvent(homeBtn.get(), eng::owned(this, [this](eng::GameObject* node) { GotoHome(node); }),
                                  "onClick");
    init();
}

eng::GameObject* seleLevelPanel::slot(int n) const {
    switch (n) {
    case 1: return level1Root.get();
    case 2: return level2Root.get();
    case 3: return level3Root.get();
    case 4: return level4Root.get();
    case 5: return level5Root.get();
    case 6: return level6Root.get();
    case 7: return level7Root.get();
    default: return nullptr;
    }
}

int seleLevelPanel::chapterOf(const eng::GameObject* tr) const {
    // Needed before the loop: a null node would equal the first slot that was not found and pass
    // for its chapter.
    if (!tr) return 0;
    for (int n = 1; n <= 7; ++n)
        if (slot(n) == tr) return n;
    return 0;
}

bool seleLevelPanel::isUnlokc(int level) { return GameManager::GetLevelState(level) == 1; }

void seleLevelPanel::init() {
    int highest = 1;
    // Scans down from 6, so the first hit is the furthest unlocked chapter and gaps below it do
    // not count. With 1 and 4 unlocked, slots 1 to 3 are drawn passed and 4 playable.
    for (int n = kRowSlots; n >= 1; --n) {
        if (!isUnlokc(n)) continue;
        highest = n;
        break;
    }
    if (highest >= 5)
        if (eng::GameObject* row = Content.get()) eng::Tweens::moveLocalX(*row, kScrolledX, 1.0);
    for (int n = 1; n < highest; ++n) isPassPlay(slot(n));
    isNowPlay(slot(highest));
    if (isUnlokc(7) || isUnlokc(2)) showLevel7();
    // Has to follow isNowPlay(): when chapter 6 is the highest, its slot was just drawn playable
    // and this turns it to passed.
    if (GameManager::GetInstance().GetIsPassOver() == 1) isPassPlay(slot(6));
}

void seleLevelPanel::showLevel7() {
    eng::GameObject* seven = level7Root.get();
    if (!seven) return;
    seven->setActive(true);
    if (GameManager::GetInstance().GetIsPassOver_7() == 1) isPassPlay(seven);
    else isNowPlay(seven);
}

void seleLevelPanel::isPassPlay(eng::GameObject* slot) {
    if (!slot) return;
    slot->setActive(true);
    showChild(slot, "Now", false);
    showChild(slot, "pass", true);
    showChild(slot, "sele", false);
}

void seleLevelPanel::isNowPlay(eng::GameObject* slot) {
    if (!slot) return;
    slot->setActive(true);
    showChild(slot, "Now", true);
    showChild(slot, "pass", false);
    showChild(slot, "sele", true);
}

void seleLevelPanel::click(eng::GameObject* tr) {
    audioManager::PlayEffect("music/btnCommon");
    enterGame(tr);
}

void seleLevelPanel::enterGame(eng::GameObject* tr) {
    const int chapter = chapterOf(tr);
    if (chapter == 0) return;
    eng::GameObject* now = tr->findChild("Now");
    if (!now || !now->activeSelf()) {
        GameManager::GetInstance().showMessage(otherInfo::getInfo(26), otherInfo::getInfo(kLockedRow));
        return;
    }
    // Slot 7 can be drawn playable as soon as chapter 2 is unlocked, so its own unlock state is
    // tested here; until that is 1, a message box opens instead of the level.
    if (chapter < 7 || isUnlokc(7)) return GameManager::GetInstance().loadLevel(chapter);
    PanelManager::GetInstance().LoadOther("Prefabs/public/messageBoxPanel", &gameObject());
}

void seleLevelPanel::GotoHome(eng::GameObject*) { GameManager::GetInstance().goHome(); }
