/*
 * Gives press-in-order puzzles their own feedback, while the shared base tracks the expected
 * digit. Two of them pair a part with its marker by name: pressing part "3" shows the child "3" of
 * the lamp root or of the hand. Another moves the pressed part itself.
 */
#include "puzzles/sequence/click_by_one_by.h"

#include "core/util/Util.h"
#include "engine/tween/tween.h"
#include "puzzles/frame/puzzleEvent.h"

ENG_REGISTER(click_by_one_by);
ENG_REGISTER(click_by_one_by1);
ENG_REGISTER(click_by_one_by_g25);
ENG_REGISTER(click_by_one_by_move);

void click_by_one_by1::reflect(eng::Reflect<click_by_one_by1>& r) {
    r.base<pressSequence>();
    r.field("isInit", &click_by_one_by1::isInit);
    r.field("EventName", &click_by_one_by1::EventName);
    r.field("key", &click_by_one_by1::key);
    r.field("value", &click_by_one_by1::value);
}

void click_by_one_by1::findParts() {
    light = gameObject().findChild("lightRoot");
    isInit = true;
}

void click_by_one_by1::showPress(eng::GameObject& part) {
    if (eng::GameObject* lamps = light.get()) Util::SetActive(lamps->findChild(part.name()), true);
}

// index is cleared before the lamp test, so a run starts over even when "lightRoot" is absent.
void click_by_one_by1::init() {
    index = 0;
    eng::GameObject* lamps = light.get();
    if (!lamps) return;
    for (int i = 0; i < lamps->childCount(); ++i) Util::SetActive(lamps->child(i), false);
}

void click_by_one_by1::afterComplete() { sendPuzzleEvent(EventName, key, value); }

// The reset depends on isInit, which findParts sets once it has looked up the lamps.
void click_by_one_by1::enableReset() {
    if (isInit) init();
}

void click_by_one_by_g25::showPress(eng::GameObject& part) {
    eng::GameObject* h = hand.get();
    if (!h) return;
    Util::SetActive(h, true);
    Util::SetActive(h->findChild(part.name()), true);
}

void click_by_one_by_move::showPress(eng::GameObject& part) {
    // Both heights are absolute local Y values. The return to -21 starts from the first tween's
    // completion, so the two moves never compete.
    eng::Tweens::moveLocalY(part, 98, 0.2).onComplete(eng::owned(part, [k = &part] {
        eng::Tweens::moveLocalY(*k, -21, 0.2);
    }));
}
