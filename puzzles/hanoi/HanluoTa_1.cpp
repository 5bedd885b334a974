/*
 * Runs a tower that can be finished on either side peg, by hand or for gold. Moves by hand come
 * through the base class and afterMove; the two buttons go through moveTower, which charges,
 * rebuilds the pegs with change and then runs the same check. Either way, check records the state
 * of both sides.
 */
#include "puzzles/hanoi/HanluoTa_1.h"

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/messages/goldShort.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "core/texts/otherInfo.h"
#include "puzzles/frame/puzzleEvent.h"

ENG_REGISTER(HanluoTa_1);

namespace {

constexpr const char* kEvent = "酒馆房间-汉诺塔";
constexpr int kTavernLevel = 1, kTavernScene = 18;

// The state is written for an unfinished side too, so carrying the tower away again resets it. The
// event goes out only for a finished side.
void recordSide(bool finished, const char* op, const char* param, bool isSkip) {
    SQLManager::GetInstance().ChangeOPState(op, kTavernLevel, kTavernScene, finished);
    if (finished) sendPuzzleEvent(kEvent, {param}, {isSkip ? "使用法郎跳过" : "未使用法郎跳过"});
}

} // namespace

void HanluoTa_1::reflect(eng::Reflect<HanluoTa_1>& r) {
    r.base<hanoiTower>();
    r.field("allChild", &HanluoTa_1::allChild);
    r.field("Move_L", &HanluoTa_1::Move_L);
    r.field("Move_R", &HanluoTa_1::Move_R);
    r.message("Click_move", &HanluoTa_1::Click_move);
}

void HanluoTa_1::startStacks() {
    child1 = {};
    child2 = {6, 5, 4, 3, 2, 1};
    child3 = {};
}

void HanluoTa_1::awake() {
    hanoiTower::awake();
    for (eng::GameObject* button : {Move_L.get(), Move_R.get()})
        NewEventInterface::AddOnEvent(button, eng::owned(this, [this](eng::GameObject* node) { Click_move(node); }),
                                      "onClick");
}

void HanluoTa_1::check(bool isSkip) {
    recordSide(checkOK(0), "g1_s18_guizi1_1", "移到左边", isSkip);
    recordSide(checkOK(2), "g1_s18_guizi1_2", "移到右边", isSkip);
}

void HanluoTa_1::Click_move(eng::GameObject* node) {
    audioManager::PlayEffect("music/btnCommon");
    if (!node) return;
    if (node == Move_L.get()) return moveTower(0);
    if (node == Move_R.get()) return moveTower(2);
}

void HanluoTa_1::moveTower(int side) {
    auto& gm = GameManager::GetInstance();
    // Tested before the charge, so a tower already standing there costs nothing.
    if (checkOK(side)) return gm.showMessage(otherInfo::getInfo(26), otherInfo::getInfo(side == 0 ? 520 : 521));
    if (!gm.useGolds(kMovePrice)) return offerVideoForGold();
    // Emptying all three stacks first leaves the whole tower on one peg only: for side 2 they
    // become {}, {} and 6 to 1.
    child = {};
    child[static_cast<size_t>(side)] = aa;
    change();
    check(true);
}

void HanluoTa_1::change() {
    // The selection names a peg and a disc on it, and both go stale once the discs are moved.
    dropSelection();
    for (int p = 0; p < 3; ++p) {
        eng::GameObject* target = peg(p);
        const auto& stack = child[static_cast<size_t>(p)];
        for (size_t k = 0; k < stack.size() && k < allChild.size(); ++k) {
            eng::GameObject* disc = allChild[k].get();
            if (!disc || !target) continue;
            place(*disc, *target, static_cast<int>(k));
            // place leaves the child order alone when a disc is already on the peg. If "1" already
            // lay there it would stay at the bottom of the order, and checkOK, which reads discs
            // by child index, would fail.
            disc->transform().setSiblingIndex(static_cast<int>(k));
        }
    }
}
