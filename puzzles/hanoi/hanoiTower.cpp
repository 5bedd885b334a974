/*
 * Keeps the whole state of the puzzle in the scene tree: a peg's children, in order, are its discs
 * from the bottom up. awake takes the start stacks from the derived class, lays them out and binds
 * the tap areas. A tap then goes through Click to choseItem, which either selects a top disc or
 * moves the selected one, and a completed move ends in afterMove, where the derived class tests
 * the pegs with checkOK.
 */
#include "puzzles/hanoi/hanoiTower.h"

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"

void hanoiTower::reflect(eng::Reflect<hanoiTower>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, childRoot, "child");
    ENG_CHILD(r, btn1, "btn/1");
    ENG_CHILD(r, btn2, "btn/2");
    ENG_CHILD(r, btn3, "btn/3");
    r.children("root", &hanoiTower::root, "root/", 1, 3, {}, 0);
    r.field("baicuoCloseOP", &hanoiTower::baicuoCloseOP);
    r.message("Click", &hanoiTower::Click);
}

int hanoiTower::discNumber(const eng::GameObject& disc) {
    const std::string& n = disc.name();
    // Nine digits at most keep stoi within an int; with digits only it cannot throw.
    if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(n);
}

void hanoiTower::place(eng::GameObject& disc, eng::GameObject& peg, int level) {
    if (disc.parent() != &peg) disc.setParent(&peg, false);
    // Each level is 10 units high: level 2 lies at -127 + 20 = -107.
    disc.transform().setLocalPosition({posX, startPosY + 10.f * static_cast<float>(level), 0});
}

eng::GameObject* hanoiTower::peg(int index) const {
    return index >= 0 && index < 3 ? root[static_cast<size_t>(index)].get() : nullptr;
}

void hanoiTower::awake() {
    baseGuizi::awake();
    startStacks();
    // Must follow startStacks, which fills child1 to child3, and precede intGame, which reads
    // child.
    child = {child1, child2, child3};
    intGame();
    for (eng::GameObject* area : {btn1.get(), btn2.get(), btn3.get()})
        NewEventInterface::AddOnEvent(area, eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
}

void hanoiTower::intGame() {
    eng::GameObject* discs = childRoot.get();
    for (int p = 0; p < 3; ++p) {
        eng::GameObject* target = peg(p);
        const auto& stack = child[static_cast<size_t>(p)];
        // Bottom first, so that each reparented disc lands above the one before it in the child
        // order too.
        for (size_t k = 0; k < stack.size(); ++k) {
            eng::GameObject* disc = discs ? discs->findChild(std::to_string(stack[k])) : nullptr;
            if (!disc || !target) {
                designerFault(*this,
                              "hanoi \"" + gameObject().name() + "\": no disc " + std::to_string(stack[k]) + " or peg " +
                                  std::to_string(p + 1));
                // The remaining discs keep their own level k, so a missing disc leaves a gap in
                // height.
                continue;
            }
            place(*disc, *target, static_cast<int>(k));
        }
    }
}

void hanoiTower::Click(eng::GameObject* node) {
    audioManager::PlayEffect("music/btnCommon");
    if (!node) return;
    if (node == btn1.get()) return choseItem(0);
    if (node == btn2.get()) return choseItem(1);
    if (node == btn3.get()) return choseItem(2);
}

eng::GameObject* hanoiTower::GetSeleItem(int index) const {
    eng::GameObject* p = peg(index);
    return p && p->childCount() > 0 ? p->child(p->childCount() - 1) : nullptr;
}

void hanoiTower::showSele(eng::GameObject* disc) {
    if (disc && disc->childCount() > 0) Util::SetActive(disc->child(0), true);
}

void hanoiTower::heidSele(eng::GameObject* disc) {
    if (disc && disc->childCount() > 0) Util::SetActive(disc->child(0), false);
}

void hanoiTower::dropSelection() {
    heidSele(seleDisc.get());
    seleDisc = nullptr;
    seleItemRootIndex = -1;
}

// An empty peg takes any disc; otherwise the moving one must be strictly smaller: 3 goes onto 5,
// but 5 does not go onto 3. A disc whose name is no number gives -1 and blocks the move.
bool hanoiTower::canPut(int source, int target) const {
    eng::GameObject* moving = GetSeleItem(source);
    eng::GameObject* top = GetSeleItem(target);
    if (!moving || !peg(target)) return false;
    if (!top) return true;
    const int a = discNumber(*moving), b = discNumber(*top);
    return a >= 0 && b >= 0 && a < b;
}

void hanoiTower::choseItem(int tapped) {
    // Read before dropSelection, which sets the index back to -1.
    const int source = seleItemRootIndex;
    eng::GameObject* moving = GetSeleItem(source);
    dropSelection(); // the old mark goes first, whatever happens next
    if (!moving) {
        eng::GameObject* top = GetSeleItem(tapped);
        if (!top) return;
        showSele(top);
        seleDisc = top;
        seleItemRootIndex = tapped;
        return;
    }
    // Tapping the same peg cancels the selection. A refused move also ends with nothing selected,
    // so the next tap selects afresh.
    if (tapped == source || !canPut(source, tapped)) return;
    eng::GameObject* target = peg(tapped);
    // The moving disc is not on the target yet, so the count is the level above its top: with two
    // discs there, level 2.
    place(*moving, *target, target->childCount());
    afterMove();
}

bool hanoiTower::checkOK(int index) const {
    eng::GameObject* p = peg(index);
    // Exactly six children, so a peg with fewer discs or an extra child is never finished.
    if (!p || p->childCount() != 6) return false;
    // From the bottom the names must run 6, 5, 4, 3, 2, 1.
    for (int k = 0; k < 6; ++k)
        if (discNumber(*p->child(k)) != 6 - k) return false;
    return true;
}
