#pragma once
#include <functional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/pointer.h"

// The shared shape of the two tap binders: one handler slot per pointer event, the press state,
// and the press handler called every frame while pressed.
class PointerReceiver : public eng::Component,
                        public eng::IPointerClickHandler,
                        public eng::IPointerDownHandler,
                        public eng::IPointerUpHandler,
                        public eng::IPointerEnterHandler,
                        public eng::IPointerExitHandler,
                        public eng::ISelectHandler,
                        public eng::IDragHandler {
public:
    // Takes the receiving scene object and the event data (none for the press handler).
    using VoidDelegate = std::function<void(eng::GameObject*, const eng::PointerEvent*)>;

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onDrag, onPress;
    bool isPress = false;
    const eng::PointerEvent* be = nullptr; // never set: the press handler receives none

    // The slot an event type name binds, or null for a name outside the vocabulary.
    VoidDelegate* slot(const std::string& nType);

    void onPointerClick(const eng::PointerEvent& e) override { fire(onClick, &e); }
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
    void onPointerEnter(const eng::PointerEvent& e) override { fire(onEnter, &e); }
    void onPointerExit(const eng::PointerEvent& e) override { fire(onExit, &e); }
    void onPointerSelect(const eng::PointerEvent& e) override { fire(onSelect, &e); }
    void onPointerDrag(const eng::PointerEvent& e) override { fire(onDrag, &e); }
    void update() override;
    // A node hidden while pressed stops counting as pressed.
    void onDisable() override { isPress = false; }

    static eng::Vec2 GetInutPosition();

protected:
    void fire(const VoidDelegate& d, const eng::PointerEvent* e);
};

// Binds the widget events of a node ("ButtononClick", "onEditEnd", "onSliderChang"); true when the
// name is one of those (bound or not).
bool bindWidgetEvent(eng::GameObject& go, const std::string& nType, std::function<void()> fn);
