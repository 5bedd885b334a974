/*
 * Turns taps into picture swaps for the jigsaws derived from it. Click holds the first slot in
 * seleOBJ and passes a second, different slot to swapWithSelection, which a subclass can restrict.
 * swapPictures then exchanges the two numbers through the subclass's GetNumb and SetNumb, redraws
 * both slots, drops the selection and runs check. The board itself lives in the subclass; only the
 * selection is kept here.
 */
#include "puzzles/jigsaw/swapJigsaw.h"

#include "core/util/DesignerFault.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "core/audio/audioManager.h"
#include "engine/ui/image.h"

void swapJigsaw::reflect(eng::Reflect<swapJigsaw>& r) {
    r.base<baseGuizi>();
    r.message("Click", &swapJigsaw::Click);
    r.message("check", &swapJigsaw::check);
    r.message("OpenBox", &swapJigsaw::OpenBox);
}

int swapJigsaw::slotNumber(const eng::GameObject& slot) {
    const std::string& n = slot.name();
    // At most nine digits are accepted, so the largest value, 999999999, fits an int and stoi
    // cannot throw here.
    if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(n);
}

// The result has exactly count entries whatever the text holds, so callers can index it by slot.
// With count 4, "3,x" gives 3, 0, 0, 0 and reports "x"; a number too large for int is reported the
// same way.
std::vector<int> swapJigsaw::parseAnswer(const eng::Component& who, const std::string& ansStr, size_t count) {
    const auto parts = Util::Split(ansStr);
    std::vector<int> out(count, 0);
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        try {
            out[i] = std::stoi(parts[i]);
        } catch (const std::exception&) {
            designerFault(who, "bad answer entry \"" + parts[i] + "\" in \"" + ansStr + "\"; read as 0");
        }
    }
    return out;
}

void swapJigsaw::hidePictures(eng::GameObject& slot) {
    for (int i = 0; i < slot.childCount(); ++i) Util::SetActive(slot.child(i), false);
}

void swapJigsaw::setPictureOutline(eng::GameObject& picture, bool on) {
    if (auto* image = picture.getComponent<eng::Image>()) image->setOutline(on);
    if (auto* sprite = picture.getComponent<eng::SpriteRenderer>()) sprite->outline = on;
}

void swapJigsaw::setOutline(eng::GameObject& slot, bool on) {
    for (int i = 0; i < slot.childCount(); ++i) setPictureOutline(*slot.child(i), on);
}

// Only switches a picture on. The slot's other pictures must already be hidden, which init does,
// or two would show at once.
void swapJigsaw::showPicture(eng::GameObject& slot, int picture) {
    eng::GameObject* p = slot.findChild(std::to_string(picture));
    if (!p) {
        designerFault(slot, "no picture " + std::to_string(picture));
        return;
    }
    Util::SetActive(p, true);
}

void swapJigsaw::init(eng::GameObject* slot) {
    if (!slot) return;
    hidePictures(*slot);
    // Goes through the virtual call, so a subclass with its own kind of selection mark clears that
    // one.
    hideOutLine(slot);
}

void swapJigsaw::showOutLin(eng::GameObject* slot) {
    if (slot) setOutline(*slot, true);
}

void swapJigsaw::hideOutLine(eng::GameObject* slot) {
    if (slot) setOutline(*slot, false);
}

void swapJigsaw::bindSlot(eng::GameObject* slot) {
    if (!slot) return;
    NewEventInterface::AddOnEvent(slot, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
}

void swapJigsaw::select(eng::GameObject* slot) {
    seleOBJ = slot;
    showOutLin(slot);
}

// A second tap on the selected slot cancels the selection and leaves the board as it was.
void swapJigsaw::Click(eng::GameObject* slot) {
    if (!slot) return;
    audioManager::PlayEffect("music/btnCommon");
    eng::GameObject* selected = seleOBJ.get();
    if (selected == slot) {
        seleOBJ = nullptr;
        hideOutLine(slot);
        return;
    }
    if (!selected) return select(slot);
    swapWithSelection(slot);
}

void swapJigsaw::swapWithSelection(eng::GameObject* slot) { swapPictures(slot); }

// Needs a live selection, which Click has checked. If either slot has no picture number, the fault
// is reported and both the board and the selection stay unchanged.
void swapJigsaw::swapPictures(eng::GameObject* slot) {
    eng::GameObject* selected = seleOBJ.get();
    const int a = slotNumber(*slot), b = slotNumber(*selected);
    // Both numbers are read before either is written. If selected slot 2 shows 5 and tapped slot 3
    // shows 7, slot 2 ends with 7 and slot 3 with 5.
    const int pa = a < 0 ? -1 : GetNumb(a), pb = b < 0 ? -1 : GetNumb(b);
    if (pa < 0 || pb < 0) {
        designerFault(*this,
                      "slots \"" + slot->name() + "\" and \"" + selected->name() + "\" cannot swap: not on the board");
        return;
    }
    SetNumb(selected, pa);
    SetNumb(slot, pb);
    initBtnNumb(slot);
    initBtnNumb(selected);
    seleOBJ = nullptr;
    check();
}

void swapJigsaw::OpenBox() {
    eng::GameObject* parent = gameObject().parent();
    if (eng::GameObject* grand = parent ? parent->parent() : nullptr) grand->sendMessage("open");
}
