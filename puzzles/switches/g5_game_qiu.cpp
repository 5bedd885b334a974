/*
 * The order of the two vectors is the puzzle's state: a button reorders or exchanges their
 * entries, the balls then slide to the anchors of their new slots, and check compares names with
 * slots. ringsUsable has to hold before a press is handled, because change2 indexes both vectors
 * directly. init only sets the balls down at their current slots without a slide, so enabling the
 * object again keeps the order reached so far.
 */
#include "puzzles/switches/g5_game_qiu.h"

#include <algorithm>

#include "core/util/DesignerFault.h"
#include "core/input/NewEventInterface.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"

ENG_REGISTER(g5_game_qiu);

void g5_game_qiu::reflect(eng::Reflect<g5_game_qiu>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, posRoot, "pos");
    r.children("btn", &g5_game_qiu::btn, "btn/", 1, 3);
    r.field("zuoTrRoot", &g5_game_qiu::zuoTrRoot);
    r.field("youTrRoot", &g5_game_qiu::youTrRoot);
}

void g5_game_qiu::awake() {
    baseGuizi::awake();
    for (int k = 1; k <= 3; ++k) {
        if (auto* b = btn[static_cast<size_t>(k)].get())
            NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    }
    if (!ringsUsable())
        designerFault(*this,
                      "\"" + gameObject().name() + "\": the left ring needs " + std::to_string(kLeftMin) + " to " +
                          std::to_string(kLeftMax) + " balls and the right ring one at least; the rings stay still");
    init();
    isInit = true;
}

void g5_game_qiu::onEnable() {
    baseGuizi::onEnable();
    if (isInit) init();
}

bool g5_game_qiu::ringsUsable() const {
    const auto n = static_cast<int>(zuoTrRoot.size());
    // With fewer than four balls, left slot 4 would not exist; a seventh would be sent to anchor
    // "7", which is right slot 0.
    return n >= kLeftMin && n <= kLeftMax && !youTrRoot.empty();
}

// Left slots count from 1 and right slots from 0, so right slot 2 is anchor "9".
eng::GameObject* g5_game_qiu::anchor(bool left, int slot) const {
    const int name = left ? slot : slot + 7;
    return posRoot ? posRoot->findChild(std::to_string(name)) : nullptr;
}

void g5_game_qiu::place(eng::GameObject* ball, eng::GameObject* at, bool animate) {
    if (!ball || !at) return;
    eng::Tweens::kill(*ball);
    eng::Vec3 to = at->transform().position();
    // Ball and anchor can have different parents, so the anchor's world position is converted into
    // the space of the ball's parent. The ball keeps its own local z, and with it its depth.
    if (eng::GameObject* p = ball->parent()) {
        const eng::Vec2 local = p->transform().toLocal(to.xy());
        to = {local.x, local.y, ball->transform().localPosition().z};
    }
    if (animate) {
        eng::Tweens::moveLocal(*ball, to, kMoveTime);
    } else {
        ball->transform().setLocalPosition(to);
    }
}

void g5_game_qiu::placeRing(const std::vector<eng::Ref<eng::GameObject>>& ring, bool left, bool animate) {
    for (size_t i = 0; i < ring.size(); ++i)
        place(ring[i].get(), anchor(left, left ? static_cast<int>(i) + 1 : static_cast<int>(i)), animate);
}

void g5_game_qiu::init() {
    placeRing(zuoTrRoot, true, false);
    placeRing(youTrRoot, false, false);
}

// The first entry goes to the end: A, B, C becomes B, C, A, so every other ball moves one slot
// down.
void g5_game_qiu::change(std::vector<eng::Ref<eng::GameObject>>& ring) {
    if (!ring.empty()) std::rotate(ring.begin(), ring.begin() + 1, ring.end());
}

void g5_game_qiu::change2() {
    // These are references to the vector entries, not to balls: after the swap, left is the ball
    // that came from the right ring, and it is sent to the left anchor.
    auto& left = zuoTrRoot[kLeftMin - 1];
    auto& right = youTrRoot[0];
    std::swap(left, right);
    place(left.get(), anchor(true, kLeftMin), true);
    place(right.get(), anchor(false, 0), true);
}

void g5_game_qiu::Click(eng::GameObject* button) {
    if (isOver || !button) return;
    if (!ringsUsable()) return eng::Log::debug("\"" + gameObject().name() + "\": the rings cannot turn");
    if (button == btn[1].get()) {
        change(zuoTrRoot);
        placeRing(zuoTrRoot, true, true);
    } else if (button == btn[3].get()) {
        change(youTrRoot);
        placeRing(youTrRoot, false, true);
    } else if (button == btn[2].get()) {
        change2();
    } else {
        return;
    }
    // The new order is judged at once, while the balls are still sliding.
    check();
}

// Left index 0 must hold "1" and right index 0 "7"; an empty entry counts as unsolved. When
// GetCanOp refuses, isOver stays false and a later press can still complete the puzzle.
void g5_game_qiu::check() {
    for (size_t i = 0; i < zuoTrRoot.size(); ++i)
        if (!zuoTrRoot[i] || zuoTrRoot[i]->name() != std::to_string(i + 1)) return;
    for (size_t j = 0; j < youTrRoot.size(); ++j)
        if (!youTrRoot[j] || youTrRoot[j]->name() != std::to_string(j + 7)) return;
    if (!GetCanOp()) return;
    eng::Ref<g5_game_qiu> self(this);
    onOpen();
    if (self) isOver = true;
}
