/*
 * Keeps the picture number of each slot in numb and tests that layout against the parsed target.
 * awake sets the target and the start layout before it draws, because drawing reads numb. Later
 * taps run through the base class, which swaps entries by way of GetNumb and SetNumb, redraws both
 * slots and calls check. The 3 by 3 variant changes the start layout, the swap rule and the
 * opening test.
 */
#include "puzzles/jigsaw/pingtuOP.h"

#include <cstdlib>

#include "engine/base/log.h"

ENG_REGISTER(pingtuOP);
ENG_REGISTER(pingtuOP_1);

void pingtuOP::reflect(eng::Reflect<pingtuOP>& r) {
    r.base<swapJigsaw>();
    r.field("ansStr", &pingtuOP::ansStr);
}

void pingtuOP::setStartNumbers() {
    for (int k = 1; k <= 16; ++k) numb[static_cast<size_t>(k)] = k;
}

void pingtuOP::awake() {
    swapJigsaw::awake();
    ansArray = parseAnswer(*this, ansStr, static_cast<size_t>(maxBtn));
    setStartNumbers();
    for (int k = 1; k <= slotCount(); ++k) {
        btn[static_cast<size_t>(k)] = gameObject().findChild(std::to_string(k));
        bindSlot(btn[static_cast<size_t>(k)].get());
    }
    // A child whose name is not a slot number gets -1 from GetNumb, so its own children stay
    // hidden.
    for (int i = 0; i < gameObject().childCount(); ++i) {
        eng::GameObject* child = gameObject().child(i);
        init(child);
        if (GetNumb(slotNumber(*child)) > 0) showPicture(*child, GetNumb(slotNumber(*child)));
    }
}

int pingtuOP::GetNumb(int slot) const { return slot >= 1 && slot <= 16 ? numb[static_cast<size_t>(slot)] : -1; }

void pingtuOP::SetNumb(eng::GameObject* slot, int picture) {
    const int k = slot ? slotNumber(*slot) : -1;
    if (k >= 1 && k <= 16) numb[static_cast<size_t>(k)] = picture;
}

void pingtuOP::initBtnNumb(eng::GameObject* slot) {
    if (!slot) return;
    init(slot);
    const int picture = GetNumb(slotNumber(*slot));
    if (picture > 0) showPicture(*slot, picture);
}

// Nine target entries are enough for the 3 by 3 board: parseAnswer pads the rest with 0, so slots
// 10 to 16 cannot block the win.
bool pingtuOP::matchesAnswer() const {
    for (int k = 1; k <= 16; ++k) {
        const int want = ansArray[static_cast<size_t>(k - 1)];
        if (want != 0 && want != numb[static_cast<size_t>(k)]) return false;
    }
    return true;
}

void pingtuOP::check() {
    if (matchesAnswer() && GetCanOp()) onOpen();
}

void pingtuOP_1::setStartNumbers() {
    pingtuOP::setStartNumbers();
    const int start[9] = {9, 8, 5, 4, 1, 7, 6, 3, 2};
    for (int k = 1; k <= 9; ++k) numb[static_cast<size_t>(k)] = start[k - 1];
}

void pingtuOP_1::check() {
    if (matchesAnswer()) onOpen();
}

void pingtuOP_1::swapWithSelection(eng::GameObject* slot) {
    eng::GameObject* selected = seleOBJ.get();
    const int a = slotNumber(*slot), b = slotNumber(*selected);
    auto row = [](int n) { return n <= 3 ? 0 : n <= 6 ? 1 : 2; };
    const bool sameRow = row(a) == row(b);
    const int diff = std::abs(a - b);
    // Slots 2 and 5 lie in different rows and differ by 3, so they swap. Slots 3 and 4 differ by 1
    // but lie in different rows, so the selection moves to the tapped slot instead.
    if (diff == (sameRow ? 1 : 3)) return swapPictures(slot);
    hideOutLine(selected);
    select(slot);
    eng::Log::debug((sameRow ? "1111----" : "222----") + std::to_string(a) + "--" + std::to_string(b));
}
