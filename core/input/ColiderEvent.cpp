/*
 * Turns mouse callbacks and a check on each frame into click, press and drag events. onMouseDown
 * notes the pointer position, and update compares against it while the press lasts: onPress at the
 * same place, onBeginDrag on first moving away, then onDrag. onMouseUpAsButton decides on the
 * click, and update ends a drag.
 */
#include "core/input/ColiderEvent.h"

#include "core/util/DesignerFault.h"
#include "engine/time/engine.h"
#include "engine/time/time.h"
#include "engine/ui/pointer.h"

ENG_REGISTER(ColiderEvent);

namespace {
constexpr float kSamePlace = 1e-5f;
}

eng::Vec2 ColiderEvent::pointer() { return eng::Engine::current().ext<eng::PointerInput>().position(); }

void ColiderEvent::fire(const VoidDelegate& d, eng::GameObject* o) {
    if (d) d(o);
}

ColiderEvent::VoidDelegate* ColiderEvent::slot(const std::string& nType) {
    if (nType == "onClick") return &onClick;
    if (nType == "onEndDrag") return &onEndDrag;
    if (nType == "onDrag") return &onDrag;
    if (nType == "onPress") return &onPress;
    if (nType == "onBeginDrag") return &onBeginDrag;
    return nullptr;
}

void ColiderEvent::AddOnEvent(eng::GameObject* tr, callBC bc, const std::string& nType) {
    if (!tr) return;
    if (!tr->getComponent<eng::BoxCollider2D>()) {
        designerFault(*tr, "请添加BoxCollider 或 BoxCollider2D");
        return;
    }
    auto* receiver = tr->getComponent<ColiderEvent>();
    if (!receiver) receiver = tr->addComponent<ColiderEvent>();
    VoidDelegate* s = receiver->slot(nType);
    if (!s) return;
    // Held as a Ref, so the callback does not get a dangling pointer if the object is destroyed.
    eng::Ref<eng::GameObject> node(tr);
    *s = [node, bc](eng::GameObject*) {
        if (bc) bc(node.get());
    };
}

void ColiderEvent::onMouseDown() {
    curClickTime = 0;
    canClick = true;
    isPres = true;
    oldPos = pointer();
}

void ColiderEvent::onMouseUpAsButton() {
    const bool stayed = (pointer() - oldPos).length() < kSamePlace;
    // With clickTime 0.3, a release after 0.2 seconds clicks even if the pointer moved; after 0.5
    // seconds it must not have moved.
    if (canClick && (stayed || clickTime >= curClickTime)) fire(onClick, &gameObject());
    canClick = false;
    isPres = false;
    // isDrage is left set, since update needs it to fire onEndDrag.
    isBeginDrag = false;
}

void ColiderEvent::onMouseEnter() {
    // Coming back with the press still held restores the click that leaving took away.
    if (isPres) canClick = true;
}

void ColiderEvent::onMouseExit() { canClick = false; }

void ColiderEvent::update() {
    curClickTime += eng::Time::deltaTime();
    auto& input = eng::Engine::current().ext<eng::PointerInput>();
    const bool releasedNow = wasDown_ && !input.isPressed();
    wasDown_ = input.isPressed();
    // A listener may destroy this component, so self is tested before members are used again.
    eng::Ref<ColiderEvent> self(this);
    if (isPres) {
        if ((pointer() - oldPos).length() < kSamePlace) {
            fire(onPress, &gameObject());
        } else if (!isBeginDrag) {
            isBeginDrag = true;
            fire(onBeginDrag, &gameObject());
        } else {
            isDrage = true;
            fire(onDrag, &gameObject());
        }
        if (!self) return;
    }
    if (releasedNow && isDrage) {
        isPres = isDrage = isBeginDrag = false;
        fire(onEndDrag, &gameObject());
    }
}
