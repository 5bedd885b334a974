/*
 * Two boards of numbered slots whose pictures are held in numb, slot k at entry k - 1. buildBoard
 * finds the slots, binds them and shows their pictures. GetNumb and SetNumb translate between slot
 * numbers and entries, and check decides when the board is done. changePosOP wants one fixed
 * answer; changePosOP_shudu reuses the board, shuffles it at the start and accepts any layout with
 * the right row and column sums.
 */
#include "puzzles/jigsaw/changePosOP.h"

#include <utility>

#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

ENG_REGISTER(changePosOP);
ENG_REGISTER(changePosOP_shudu);

void changePosOP::reflect(eng::Reflect<changePosOP>& r) {
    r.base<swapJigsaw>();
    r.field("numb", &changePosOP::numb);
    r.field("ansStr", &changePosOP::ansStr);
    r.field("hasSeleTransform", &changePosOP::hasSeleTransform);
}

void changePosOP::awake() {
    swapJigsaw::awake();
    // The answer is parsed against the size of numb, since check compares the two lists whole.
    ansArray = parseAnswer(*this, ansStr, numb.size());
    buildBoard();
}

void changePosOP::buildBoard() {
    btnRoot = gameObject().findChild("btn");
    eng::GameObject* root = btnRoot.get();
    if (!root) {
        designerFault(*this, "\"" + gameObject().name() + "\" has no slot holder \"btn\"");
        return;
    }
    // Looked up before the slots are drawn, because initBtnNumb clears the marks under it.
    if (hasSeleTransform) SeleTransform = gameObject().findChild("seleRoot");
    // Indexed by slot name, 1 to 16; entry 0 of btn is not filled here.
    for (int k = 1; k <= 16; ++k) {
        btn[static_cast<size_t>(k)] = root->findChild(std::to_string(k));
        bindSlot(btn[static_cast<size_t>(k)].get());
    }
    // Children beyond the entries of numb are not drawn: 16 slots with 12 entries draw the first
    // 12 children.
    const int shown = std::min(root->childCount(), static_cast<int>(numb.size()));
    for (int i = 0; i < shown; ++i) initBtnNumb(root->child(i));
}

int changePosOP::GetNumb(int slot) const {
    // Slot 5 reads numb[4]; a slot outside 1..size gives -1, which initBtnNumb reports.
    return slot >= 1 && slot <= static_cast<int>(numb.size()) ? numb[static_cast<size_t>(slot - 1)] : -1;
}

void changePosOP::SetNumb(eng::GameObject* slot, int picture) {
    const int k = slot ? slotNumber(*slot) : -1;
    // A null slot, or one without an entry, changes nothing.
    if (k >= 1 && k <= static_cast<int>(numb.size())) numb[static_cast<size_t>(k - 1)] = picture;
}

void changePosOP::initBtnNumb(eng::GameObject* slot) {
    if (!slot) return;
    hidePictures(*slot);
    if (hasSeleTransform) {
        // With a shared mark holder all marks are hidden, not only this slot's; otherwise each
        // slot has an outline of its own.
        if (eng::GameObject* marks = SeleTransform.get())
            for (int i = 0; i < marks->childCount(); ++i) Util::SetActive(marks->child(i), false);
    } else {
        setOutline(*slot, false);
    }
    const int picture = GetNumb(slotNumber(*slot));
    if (picture < 0) {
        designerFault(*this, "slot \"" + slot->name() + "\" has no entry in numb");
        return;
    }
    showPicture(*slot, picture);
}

void changePosOP::showOutLin(eng::GameObject* slot) {
    if (!slot) return;
    if (!hasSeleTransform) return setOutline(*slot, true);
    // The marks carry the same names as the slots, so slot "7" lights mark "7".
    if (eng::GameObject* marks = SeleTransform.get()) Util::SetActive(marks->findChild(slot->name()), true);
}

void changePosOP::hideOutLine(eng::GameObject* slot) {
    if (!slot) return;
    if (!hasSeleTransform) return setOutline(*slot, false);
    if (eng::GameObject* marks = SeleTransform.get()) Util::SetActive(marks->findChild(slot->name()), false);
}

void changePosOP::check() {
    // Vectors are equal only with the same length and the same entry in every place.
    if (numb == ansArray && GetCanOp()) OtherCheck();
}

void changePosOP_shudu::reflect(eng::Reflect<changePosOP_shudu>& r) {
    using S = changePosOP_shudu;
    r.base<swapJigsaw>();
    // numb is inherited, so the cast turns its member pointer into one of this class, as field
    // expects.
    r.field("numb", static_cast<std::vector<int> S::*>(&changePosOP::numb));
    r.field("ansNumb", &S::ansNumb);
}

// Swaps in place and returns the same list, so the set of numbers stays as the designer gave it.
std::vector<int>& changePosOP_shudu::ListRandom(std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const int j = eng::Random::range(0, n);
        if (i != j) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
    return list;
}

void changePosOP_shudu::awake() {
    swapJigsaw::awake();
    // Set before buildBoard, which reads it to decide whether to look up "seleRoot".
    hasSeleTransform = true;
    // Keeps the designer's order, which the shuffle on the next line would lose.
    numbAns = numb;
    ListRandom(numb);
    buildBoard();
}

void changePosOP_shudu::check() {
    int grid[4][4] = {};
    for (size_t i = 0; i < numb.size() && i < 16; ++i) {
        // Row by row: entry 6 goes to row 1, column 2. Places without an entry stay 0 and count as
        // such in the sums.
        grid[i / 4][i % 4] = numb[i];
        eng::Log::debug(std::to_string(i / 4) + "-" + std::to_string(i));
    }
    // One pass tests row j and column j together. Only the sums count, so a layout other than
    // numbAns completes as well: with ansNumb 10, a row 1 4 2 3 is as good as 4 1 3 2, provided
    // the columns also give 10.
    for (int j = 0; j < 4; ++j) {
        int row = 0, column = 0;
        for (int k = 0; k < 4; ++k) {
            row += grid[j][k];
            column += grid[k][j];
        }
        if (row != ansNumb || column != ansNumb) return;
    }
    if (GetCanOp()) OtherCheck();
}
