/*
 * Steps each tile through its numbered pictures and opens when all of them match the target.
 * lockList holds the current picture per tile, at the same index as item_btn, start and ans. awake
 * copies start into it and init draws it; each tap then advances one entry, redraws that tile and
 * runs check, with success doing the opening. start itself is never changed here, so an unsolved
 * board can be reset from it.
 */
#include "puzzles/rotation/Change_picture_op.h"

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "puzzles/frame/puzzleEvent.h"

ENG_REGISTER(Change_picture_op);

void Change_picture_op::reflect(eng::Reflect<Change_picture_op>& r) {
    using P = Change_picture_op;
    r.base<baseGuizi>();
    r.field("item_btn", &P::item_btn);
    r.field("start", &P::start);
    r.field("ans", &P::ans);
    r.field("EventName", &P::EventName);
    r.field("key", &P::key);
    r.field("value", &P::value);
    r.message("Click1", &P::Click1);
}

void Change_picture_op::awake() {
    baseGuizi::awake();
    lockList = start;
    eng::GameObject* first = item_btn.empty() ? nullptr : item_btn.front().get();
    // The first tile sets the count for all of them, so a tile with fewer pictures shows nothing
    // at the numbers it lacks.
    MAXImage = first ? first->childCount() : 0;
    init();
}

void Change_picture_op::onEnable() {
    baseGuizi::onEnable();
    if (isInit && !isOpen) {
        lockList = start;
        init();
    }
    initXiaoYouxiByOnEnable();
}

void Change_picture_op::init() {
    for (size_t i = 0; i < item_btn.size(); ++i) {
        eng::GameObject* tile = item_btn[i].get();
        if (!tile) continue;
        NewEventInterface::AddOnEvent(tile, eng::owned(this, [this](eng::GameObject* tr) { Click1(tr); }), "onClick");
        // A tile without a start entry is drawn with number 0, which lies outside the tap cycle of
        // 1 to MAXImage.
        changePassWord(tile, i < lockList.size() ? lockList[i] : 0, true);
    }
    isInit = true;
}

void Change_picture_op::changePassWord(eng::GameObject* tile, int picture, bool) {
    if (!tile) return;
    for (int i = 0; i < tile->childCount(); ++i) Util::SetActive(tile->child(i), false);
    Util::SetActive(tile->findChild(std::to_string(picture)), true);
}

void Change_picture_op::Click1(eng::GameObject* tile) {
    if (isOpen || !tile) return;
    // The tile is found by identity, since its index is what links it to lockList.
    for (size_t i = 0; i < item_btn.size(); ++i) {
        if (item_btn[i].get() != tile) continue;
        if (i >= lockList.size()) {
            designerFault(*this, "picture tile " + std::to_string(i) + " of \"" + gameObject().name() + "\" has no start");
            return;
        }
        // Wraps to 1, not 0, because pictures are numbered from 1. With MAXImage 4, picture 3
        // becomes 4 and picture 4 becomes 1.
        lockList[i] = lockList[i] + 1 > MAXImage ? 1 : lockList[i] + 1;
        changePassWord(tile, lockList[i], false);
        audioManager::PlayEffect("music/btnCommon");
        if (check()) success();
        return;
    }
}

// A current entry without a target counts as a mismatch, while targets beyond the end of lockList
// are ignored.
bool Change_picture_op::check() const {
    for (size_t i = 0; i < lockList.size(); ++i)
        if (i >= ans.size() || lockList[i] != ans[i]) return false;
    return true;
}

void Change_picture_op::success() {
    // When refused, isOpen stays false and the tiles keep turning, so success can be reached again
    // later.
    if (!GetCanOp()) return;
    eng::Ref<Change_picture_op> self(this);
    onOpen();
    // onOpen may destroy this component; the event fields and isOpen must not be touched after
    // that.
    if (!self) return;
    sendPuzzleEvent(EventName, key, value);
    isOpen = true;
}
