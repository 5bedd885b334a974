/*
 * Types five dots into the object's text; each finished tween clears it and starts the next round.
 */
#include "core/state/loadingText.h"

ENG_REGISTER(loadingText);

void loadingText::start() {
    tt = gameObject().getComponent<eng::Text>();
    typeDots();
}

void loadingText::typeDots() {
    eng::Text* t = tt.get();
    if (!t) return;
    t->setText("");
    dt = eng::Tweens::typeText(*t, ".....", 1).ease(eng::Ease::Linear).onComplete(eng::owned(this, [this] { typeDots(); }));
}
