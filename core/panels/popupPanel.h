#pragma once
#include <initializer_list>

#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "engine/object/game_object.h"

// The shape the message-box-like popups share: the root scales in as the popup opens, its buttons
// send their taps to one handler, and a close that begins once scales the root out and destroys
// the popup.
class popupPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;

    bool closing() const { return closing_; }

protected:
    // Scales root in from 0, or from the scale the template gives.
    void openRoot(bool fromCurrent = false) {
        eng::GameObject* r = root.get();
        if (!r) return;
        if (fromCurrent) PopupAnim::scaleInFromCurrent(*r);
        else PopupAnim::scaleIn(*r);
    }
    // Each button's taps go to `fn` while the popup lives.
    template <class P>
    void bindTaps(std::initializer_list<eng::GameObject*> buttons, void (P::*fn)(eng::GameObject*)) {
        P* me = static_cast<P*>(this);
        for (eng::GameObject* b : buttons)
            NewEventInterface::AddOnEvent(b, eng::owned(me, [me, fn](eng::GameObject* node) { (me->*fn)(node); }),
                                          "onClick");
    }
    // True for the call that begins the close; false once it has begun.
    bool beginClose() {
        if (closing_) return false;
        closing_ = true;
        return true;
    }
    void scaleOutAndDestroy(double seconds) { PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), seconds); }

    bool closing_ = false;
};
