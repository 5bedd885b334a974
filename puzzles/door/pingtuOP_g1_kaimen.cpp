/*
 * Runs a placing puzzle on slots that each own a hidden piece picture. Taps on tray pieces set a
 * selection, clickSlot() turns a selection into a placed or moved piece, and checkOver() then
 * trades completed patterns for finished pictures. No piece object travels: placing and moving
 * only hide one picture and show another. Small and large pieces share the code but keep separate
 * selections. Progress lives in the active state of the scene's objects, not in counters.
 */
#include "puzzles/door/pingtuOP_g1_kaimen.h"

#include <vector>

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "puzzles/jigsaw/swapJigsaw.h"

ENG_REGISTER(pingtuOP_g1_kaimen);

namespace {

// Index counts from 1, and large chooses daBtn over btn: pattern 2, {true, 4} and {false, 10},
// needs daBtn[4] and btn[10]. No slot belongs to two patterns, so they can finish in any order.
// Together they use 4 large and 6 small pieces, as many as the tray lists hold.
struct PatternSlot {
    bool large;
    int index;
};

// The slots each pattern needs, in test order; pattern k shows the finished picture "ok/k".
const std::vector<PatternSlot> kPatterns[7] = {
    {},
    {{true, 1}},
    {{true, 4}, {false, 10}},
    {{true, 7}, {false, 12}},
    {{false, 8}, {false, 13}},
    {{false, 6}},
    {{true, 3}, {false, 11}},
};

} // namespace

void pingtuOP_g1_kaimen::reflect(eng::Reflect<pingtuOP_g1_kaimen>& r) {
    using P = pingtuOP_g1_kaimen;
    r.base<baseGuizi>();
    r.message("Click", &P::Click);
    r.message("Click_da", &P::Click_da);
    r.message("Clicknewgzi_xiao", &P::Clicknewgzi_xiao);
    r.message("Clicknewguanzi_da", &P::Clicknewguanzi_da);
    r.message("checkOver", &P::checkOver);
}

bool pingtuOP_g1_kaimen::filled(const eng::GameObject* slot) {
    // The shown child is the whole state of a slot; a slot that is missing or has no child counts
    // as empty.
    return slot && slot->childCount() > 0 && slot->child(0)->activeSelf();
}

eng::GameObject* pingtuOP_g1_kaimen::findPart(const std::string& path) {
    eng::GameObject* o = gameObject().find(path);
    if (!o) designerFault(*this, "door puzzle \"" + gameObject().name() + "\" has no \"" + path + "\"; skipped");
    return o;
}

void pingtuOP_g1_kaimen::findParts() {
    for (size_t k = 1; k < btn.size(); ++k) btn[k] = findPart("put/" + std::to_string(k));
    for (size_t k = 1; k < daBtn.size(); ++k) daBtn[k] = findPart("put_da/" + std::to_string(k));
    for (size_t k = 1; k < newgzi_xiao.size(); ++k) newgzi_xiao[k] = findPart("gzi/1_" + std::to_string(k));
    for (size_t k = 1; k < newguanzi_da.size(); ++k) newguanzi_da[k] = findPart("gzi/2_" + std::to_string(k));
    okRoot = findPart("ok");
    // findPart() is called here just for its report. A missing picture keeps finishPattern() false
    // for that pattern, so the count in checkOver() cannot reach 6.
    if (eng::GameObject* ok = okRoot.get())
        for (int k = 1; k <= 6; ++k)
            if (!ok->findChild(std::to_string(k))) findPart("ok/" + std::to_string(k));
}

void pingtuOP_g1_kaimen::awake() {
    baseGuizi::awake();
    findParts();
    auto bind = [this](auto& list, void (pingtuOP_g1_kaimen::*handler)(eng::GameObject*)) {
        // Entry 0 of these lists is never set, and a part the view lacks is null; both are passed
        // over.
        for (auto& ref : list)
            if (eng::GameObject* o = ref.get())
                NewEventInterface::AddOnEvent(o,
                                              eng::owned(this,
                                                         [this, handler](eng::GameObject* tr) { (this->*handler)(tr); }),
                                              "onClick");
    };
    bind(btn, &pingtuOP_g1_kaimen::Click);
    bind(daBtn, &pingtuOP_g1_kaimen::Click_da);
    bind(newgzi_xiao, &pingtuOP_g1_kaimen::Clicknewgzi_xiao);
    bind(newguanzi_da, &pingtuOP_g1_kaimen::Clicknewguanzi_da);
}

void pingtuOP_g1_kaimen::markTray(eng::GameObject* piece, bool on) {
    if (piece) swapJigsaw::setPictureOutline(*piece, on);
}

void pingtuOP_g1_kaimen::markSlot(eng::GameObject* slot, bool on) {
    if (slot && slot->childCount() > 0) swapJigsaw::setPictureOutline(*slot->child(0), on);
}

void pingtuOP_g1_kaimen::setPiece(eng::GameObject* slot, bool shown) {
    if (slot && slot->childCount() > 0) Util::SetActive(slot->child(0), shown);
}

// The tray flag tells where the outline sits: on the selected object itself for a tray piece, on
// its first child for a slot. The outline goes first, because the Ref is needed to reach it.
void pingtuOP_g1_kaimen::clearSelection(eng::Ref<eng::GameObject>& sele, bool tray) {
    if (tray) {
        markTray(sele.get(), false);
    } else {
        markSlot(sele.get(), false);
    }
    sele = nullptr;
}

void pingtuOP_g1_kaimen::Clicknewgzi_xiao(eng::GameObject* piece) {
    clearSelection(seleNewXiao, true);
    // A small tray piece and a small slot are not selected together, so the next slot tap has one
    // source.
    clearSelection(seleXiao, false);
    audioManager::PlayEffect("music/btnCommon");
    seleNewXiao = piece;
    markTray(piece, true);
}

void pingtuOP_g1_kaimen::Clicknewguanzi_da(eng::GameObject* piece) {
    audioManager::PlayEffect("music/btnCommon");
    clearSelection(seleNewDA, true);
    seleNewDA = piece;
    markTray(piece, true);
}

void pingtuOP_g1_kaimen::Click(eng::GameObject* slot) { clickSlot(slot, seleXiao, seleNewXiao); }

void pingtuOP_g1_kaimen::Click_da(eng::GameObject* slot) { clickSlot(slot, seleDA, seleNewDA); }

void pingtuOP_g1_kaimen::clickSlot(eng::GameObject* slot, eng::Ref<eng::GameObject>& seleSlot,
                                   eng::Ref<eng::GameObject>& seleTray) {
    if (!slot) return;
    audioManager::PlayEffect("music/btnCommon");
    const bool full = filled(slot);
    // A tray piece cannot go into a filled slot, so such a tap gives up the tray selection and
    // goes on as a tap on the slot.
    if (full && seleTray) clearSelection(seleTray, true);
    eng::GameObject* selected = seleSlot.get();
    // A second tap on the selected slot only deselects it; nothing on the board changed, so no
    // check is needed.
    if (selected == slot) return clearSelection(seleSlot, false);
    if (selected) {
        clearSelection(seleSlot, false);
        // Onto a filled slot nothing moves: the old selection is dropped, and the tapped slot
        // needs another tap to be selected.
        if (!full) {
            setPiece(selected, false);
            setPiece(slot, true);
        }
    } else if (eng::GameObject* piece = seleTray.get()) {
        // The slot is empty here, since a full one has already cleared seleTray above. The tray
        // piece stays hidden from now on, as its place is taken by the slot's picture.
        clearSelection(seleTray, true);
        Util::SetActive(piece, false);
        setPiece(slot, true);
    } else if (full) {
        seleSlot = slot;
        markSlot(slot, true);
    }
    checkOver();
}

bool pingtuOP_g1_kaimen::finishPattern(int k) {
    eng::GameObject* ok = okRoot.get();
    eng::GameObject* picture = ok ? ok->findChild(std::to_string(k)) : nullptr;
    if (!picture) return false;
    // The shown picture doubles as the finished mark, so a pattern done earlier still counts
    // although its slots are empty again.
    if (picture->activeSelf()) return true;
    std::vector<eng::GameObject*> slots;
    for (const auto& s : kPatterns[k]) {
        eng::GameObject* slot =
            s.large ? daBtn[static_cast<size_t>(s.index)].get() : btn[static_cast<size_t>(s.index)].get();
        // The slots are gathered before one is emptied, so a half-filled pattern leaves the board
        // untouched.
        if (!filled(slot)) return false;
        slots.push_back(slot);
    }
    for (auto* slot : slots) {
        markSlot(slot, false);
        setPiece(slot, false);
    }
    Util::SetActive(picture, true);
    return true;
}

// A selected slot whose piece a finished pattern took is no longer a selection.
void pingtuOP_g1_kaimen::dropEmptiedSelection(eng::Ref<eng::GameObject>& seleSlot) {
    if (seleSlot && !filled(seleSlot.get())) clearSelection(seleSlot, false);
}

void pingtuOP_g1_kaimen::checkOver() {
    int done = 0;
    for (int k = 1; k <= 6; ++k)
        if (finishPattern(k)) ++done;
    // This must follow the patterns. If large slot 4 is selected and a small piece in slot 10
    // finishes pattern 2, slot 4 is emptied; left selected, it would let the next tap show a piece
    // that no longer exists.
    dropEmptiedSelection(seleXiao);
    dropEmptiedSelection(seleDA);
    // If GetCanOp() refuses, the pictures stay, and a later checkOver() can still open the door.
    if (done == 6 && GetCanOp()) onOpen();
}
