/*
 * Routes pointer callbacks into replaceable handler slots and binds plain callbacks to UI widgets.
 * The pointer overrides pass their event through fire(), while update() polls the two per-frame
 * handlers, using the press flag that down, up and disable maintain. Binding by name goes through
 * slot() for pointer events and bindWidgetEvent() for widget events.
 */
#include "core/input/PointerReceiver.h"

#include "engine/time/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"

PointerReceiver::VoidDelegate* PointerReceiver::slot(const std::string& nType) {
    if (nType == "onClick") return &onClick;
    if (nType == "onDown") return &onDown;
    if (nType == "onEnter") return &onEnter;
    if (nType == "onExit") return &onExit;
    if (nType == "onUp") return &onUp;
    if (nType == "onSelect") return &onSelect;
    if (nType == "onUpdateSelect") return &onUpdateSelect;
    if (nType == "onDrag") return &onDrag;
    // Both names share one slot, so a handler bound as "OnPointerExit" runs every frame while
    // pressed, not when the pointer leaves, and replaces one bound as "onPress".
    if (nType == "onPress" || nType == "OnPointerExit") return &onPress;
    return nullptr;
}

void PointerReceiver::fire(const VoidDelegate& d, const eng::PointerEvent* e) {
    if (d) d(&gameObject(), e);
}

void PointerReceiver::onPointerDown(const eng::PointerEvent& e) {
    // Set before the handler runs, so the handler already sees the new press state.
    isPress = true;
    fire(onDown, &e);
}

void PointerReceiver::onPointerUp(const eng::PointerEvent& e) {
    isPress = false;
    fire(onUp, &e);
}

void PointerReceiver::update() {
    // The press handler may destroy this component, so self is tested before onUpdateSelect, a
    // member, is read.
    eng::Ref<PointerReceiver> self(this);
    if (isPress) fire(onPress, be);
    if (!self || !onUpdateSelect) return;
    if (auto* input = eng::Engine::current().tryExt<eng::PointerInput>(); input && input->selected() == &gameObject())
        fire(onUpdateSelect, nullptr);
}

eng::Vec2 PointerReceiver::GetInutPosition() { return eng::Engine::current().ext<eng::PointerInput>().position(); }

bool bindWidgetEvent(eng::GameObject& go, const std::string& nType, std::function<void()> fn) {
    if (nType == "ButtononClick") {
        if (auto* b = go.getComponent<eng::Button>()) {
            // Emptying both lists first leaves fn as the button's only handler, however often the
            // node is bound.
            b->onClick.calls.clear();
            b->onClick.removeAllListeners();
            b->onClick.addListener(std::move(fn));
        }
        // True even when the node has no such widget: the result says that the name is a widget
        // event, not that something was bound.
        return true;
    }
    if (nType == "onEditEnd") {
        if (auto* f = go.getComponent<eng::InputField>()) {
            f->onEndEdit.calls.clear();
            f->onEndEdit.removeAllListeners();
            f->onEndEdit.addListener([fn](const std::string&) { fn(); });
        }
        return true;
    }
    if (nType == "onSliderChang") {
        if (auto* s = go.getComponent<eng::Slider>()) {
            s->onValueChanged.calls.clear();
            s->onValueChanged.removeAllListeners();
            s->onValueChanged.addListener([fn](float) { fn(); });
        }
        return true;
    }
    return false;
}
