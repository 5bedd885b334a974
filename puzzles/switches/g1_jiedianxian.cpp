/*
 * Terminal taps enter through Click1: one on the left side becomes the selection, one on the right
 * side draws a wire from that selection and then clears it. No list of wires is kept; the active
 * flags of the objects under linkRoot and linkBool are the board's state, and isOver reads the
 * result back from them. Every new wire is judged at once, and a solved board goes through the
 * base's onOpen before Over shuts the terminals off.
 */
#include "puzzles/switches/g1_jiedianxian.h"

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"

ENG_REGISTER(g1_jiedianxian);

namespace {

eng::GameObject* childOf(const eng::Ref<eng::GameObject>& root, const std::string& name) {
    return root ? root->findChild(name) : nullptr;
}

void hideChildren(eng::GameObject* o) {
    if (!o) return;
    for (int i = 0; i < o->childCount(); ++i) Util::SetActive(o->child(i), false);
}

} // namespace

void g1_jiedianxian::reflect(eng::Reflect<g1_jiedianxian>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, btnRoot, "btn");
    ENG_CHILD(r, btn2Root, "btn2");
    ENG_CHILD(r, seleRoot, "sele");
    ENG_CHILD(r, linkRoot, "link");
    ENG_CHILD(r, linkBool, "linkBool");
    ENG_CHILD(r, reStart, "reStart");
    r.message("Click1", &g1_jiedianxian::Click1);
}

void g1_jiedianxian::awake() {
    baseGuizi::awake();
    if (auto* b = reStart.get())
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
}

void g1_jiedianxian::Click(eng::GameObject* button) {
    if (button && button == reStart.get()) init();
}

void g1_jiedianxian::init() {
    clearSelection();
    if (eng::GameObject* links = linkRoot.get())
        for (int i = 0; i < links->childCount(); ++i) hideChildren(links->child(i));
    hideChildren(linkBool.get());
}

void g1_jiedianxian::clearSelection() {
    // The mark is found by the selected terminal's name, so it has to be hidden before cur_seleTr
    // is dropped.
    if (eng::GameObject* sel = cur_seleTr.get()) Util::SetActive(childOf(seleRoot, sel->name()), false);
    cur_seleTr = nullptr;
}

void g1_jiedianxian::select(eng::GameObject* left) {
    clearSelection();
    cur_seleTr = left;
    Util::SetActive(childOf(seleRoot, left->name()), true);
}

void g1_jiedianxian::Click1(eng::GameObject* terminal) {
    if (Over || !terminal) return;
    audioManager::PlayEffect("music/btnCommon");
    eng::GameObject* holder = terminal->parent();
    if (holder && holder == btnRoot.get()) return select(terminal);
    if (!holder || holder != btn2Root.get() || !cur_seleTr) return;
    // A right terminal holds one wire at most: when its mark is already on, the tap only drops the
    // selection. A left terminal has no such limit, so 1-2 and 1-3 can both be drawn, and isOver
    // then refuses the board.
    eng::GameObject* mark = childOf(linkBool, terminal->name());
    if (mark && mark->activeSelf()) return clearSelection();
    wire(*terminal);
}

void g1_jiedianxian::wire(eng::GameObject& right) {
    const std::string left = cur_seleTr->name();
    eng::GameObject* from = childOf(linkRoot, left);
    eng::GameObject* line = from ? from->findChild(right.name()) : nullptr;
    if (!line) designerFault(*this, "\"" + gameObject().name() + "\" has no wire link/" + left + "/" + right.name());
    Util::SetActive(line, true);
    Util::SetActive(childOf(linkBool, right.name()), true);
    clearSelection();
    if (!isOver() || !GetCanOp()) return;
    // The Ref shows whether this component outlived onOpen; Over may be written only if it did.
    eng::Ref<g1_jiedianxian> self(this);
    onOpen();
    if (self) Over = true;
}

// Each wire must be active exactly when it is the expected one: under left 1, wire 2 has to be on
// and every other child off, so one extra wire is enough to fail.
bool g1_jiedianxian::isOver() const {
    static const std::pair<const char*, const char*> kWires[] = {{"1", "2"}, {"2", "3"}, {"3", "1"}, {"4", "4"}};
    for (const auto& [left, right] : kWires) {
        const eng::GameObject* from = childOf(linkRoot, left);
        if (!from) return false;
        for (int i = 0; i < from->childCount(); ++i) {
            const eng::GameObject* w = from->child(i);
            if (w->activeSelf() != (w->name() == right)) return false;
        }
        // The loop also passes when the expected wire object does not exist, hence this separate
        // test.
        if (!from->findChild(right)) return false;
    }
    return true;
}
