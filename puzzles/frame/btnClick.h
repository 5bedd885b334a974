#pragma once
#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"

// Forwarders on the parts of a puzzle: each passes the part's tap on to the puzzle as a "Click1"
// message. They play no sound and test nothing; the receiver does both.

// A tap on the part's own node goes to its grandparent with the part's scene object.
class btnClick : public eng::Component {
public:
    static void reflect(eng::Reflect<btnClick>&) {}
    void awake() override;
};

// A press that began on the part's collider and is released goes to its grandparent with the
// part's scene object.
class btnClick_c : public eng::Component, public eng::MouseHandler {
public:
    static void reflect(eng::Reflect<btnClick_c>&) {}
    void onMouseUp() override;
};

// As btnClick_c, but to the part's parent with the part's node.
class btnClick_one : public eng::Component, public eng::MouseHandler {
public:
    static void reflect(eng::Reflect<btnClick_one>&) {}
    void onMouseUp() override;
};

// Sends "Click1" to `receiver`; a message that reaches no handler is reported as an error.
void sendClick1(eng::GameObject* receiver, const eng::MessageArg& arg);
