/*
 * Sends messages by name to the components of one object and checks both the number of handlers
 * that accepted them and what the handlers recorded. A handler is chosen by its registered name
 * and by whether the argument can be converted to its parameter.
 */
#include <gtest/gtest.h>

#include "../probe.h"
#include "engine/testing/harness.h"

using eng::testing::Harness;

TEST(Messages, DispatchByNameAndArgumentKind) {
    Harness h;
    auto* o = h.world().create("o");
    auto* part = h.world().create("part", o);
    auto* r = o->addComponent<probe::Receiver>();
    // The argument may be converted on the way: an int reaches a float handler, and an object and
    // its transform stand in for each other.
    struct Case {
        const char* method;
        eng::MessageArg arg;
        int handled;
        const char* got;
    };
    const Case cases[] = {
        {"Ping", {}, 1, "ping;"},
        {"Ping", 5, 1, "ping;"}, // a handler without an argument takes any
        {"SetInt", 3, 1, "int:3;"},
        {"SetInt", {}, 0, ""}, // a handler wanting an int does not take nothing
        {"SetFloat", 2.5f, 1, "float:25;"},
        {"SetFloat", 2, 1, "float:20;"},
        {"SetText", std::string("证据"), 1, "text:证据;"},
        {"SetText", 1, 0, ""},
        {"Click1", part, 1, "obj:part;"},
        {"Click1", &part->transform(), 1, "obj:part;"},
        {"Node", part, 1, "node:part;"},
        {"NoSuchMethod", {}, 0, ""},
    };
    for (const auto& c : cases) {
        // One receiver serves the whole table, so its text is cleared before each case.
        r->got.clear();
        EXPECT_EQ(o->sendMessage(c.method, c.arg), c.handled) << c.method;
        EXPECT_EQ(r->got, c.got) << c.method;
    }
}

TEST(Messages, ReachEveryComponentAndOverridesWin) {
    Harness h;
    auto* o = h.world().create("o");
    auto* a = o->addComponent<probe::Receiver>();
    auto* b = o->addComponent<probe::DerivedReceiver>();
    EXPECT_EQ(o->sendMessage("Ping"), 2);
    EXPECT_EQ(a->got, "ping;");
    // The derived handler replaces the base one of the same name, so it runs once and "ping;" is
    // not recorded as well.
    EXPECT_EQ(b->got, "derived-ping;");
    EXPECT_EQ(o->sendMessage("SetInt", 1), 2); // inherited from the base
    // A lookup by base type also finds the derived component.
    EXPECT_EQ(o->getComponents<probe::Receiver>().size(), 2u);
    EXPECT_EQ(o->getComponent<probe::DerivedReceiver>(), b);
}

TEST(Messages, ComponentsByRegisteredName) {
    Harness h;
    auto* o = h.world().create("o");
    EXPECT_NE(o->addComponent("Receiver"), nullptr);
    EXPECT_EQ(o->addComponent("Nope"), nullptr);
    EXPECT_TRUE(h.log().contains("Nope"));
}
