/*
 * Binds handlers to scene objects, either as a function or as a message name sent to a target.
 * Both AddOnEvent() versions wrap their arguments in a callback without parameters and give it to
 * bindSlot(), which tries the widget events first and otherwise fills a slot on the receiver,
 * adding that component if the object has none.
 */
#include "core/input/EventInterface.h"
#include "core/input/NewEventInterface.h"

ENG_REGISTER(NewEventInterface);
ENG_REGISTER(EventInterface);

namespace {
template <class R>
R* receiverOf(eng::GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->getComponent<R>()) return r;
    return go->addComponent<R>();
}

// Installs `fn` for the type name on go's receiver or widget; other names bind nothing.
template <class R>
void bindSlot(eng::GameObject* go, const std::string& nType, std::function<void()> fn) {
    if (!go) return;
    if (bindWidgetEvent(*go, nType, fn)) return;
    R* r = receiverOf<R>(go);
    if (auto* s = r->slot(nType)) *s = [fn](eng::GameObject*, const eng::PointerEvent*) { fn(); };
}
} // namespace

NewEventInterface* NewEventInterface::Get(eng::GameObject* go) { return receiverOf<NewEventInterface>(go); }

void NewEventInterface::AddOnEvent(eng::GameObject* go, callBC bc, const std::string& nType) {
    if (!go) return;
    // The handler is stored and runs later, so it holds a Ref to the node and not the raw pointer.
    eng::Ref<eng::GameObject> node(go);
    bindSlot<NewEventInterface>(go, nType, [node, bc] {
        if (bc) bc(node.get());
    });
}

EventInterface* EventInterface::Get(eng::GameObject* go) { return receiverOf<EventInterface>(go); }

void EventInterface::AddOnEvent(eng::GameObject* go, eng::GameObject* parent, const std::string& funcname,
                                const std::string& nType) {
    if (!go) return;
    eng::Ref<eng::GameObject> node(go), target(parent);
    bindSlot<EventInterface>(go, nType, [node, target, funcname] {
        // The target is resolved at the time of the event; if it is null or gone by then, no
        // message is sent.
        if (auto* t = target.get()) t->sendMessage(funcname, node.get());
    });
}
