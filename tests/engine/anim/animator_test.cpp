/*
 * Steps animators built from JSON through fixed frames and checks which state they are in, how far
 * it has run and what was reported. Text goes through the loader into a harness world, and the
 * test then works on the component found there. Parameters and triggers are only read when a frame
 * runs, so the tests set a value, step, and then look. A direct play takes hold at once, without a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/loader.h"
#include "engine/testing/harness.h"

using eng::Animator;
using eng::testing::Harness;

namespace {

// With 0.1 s a frame, frame counts read as tenths of a second: 15 frames are 1.5 s.
eng::testing::HarnessOptions tenthFrames() {
    eng::testing::HarnessOptions o;
    o.frameTime = 0.1;
    return o;
}

// A door: idles, opens on a trigger, then stays open; a "broken" value of 2 jumps from anywhere.
const char* kDoor = R"({
  "name": "door",
  "components": [{
    "type": "Animator",
    "defaultState": "idle",
    "states": [
      {"name": "closed", "length": 1},
      {"name": "idle", "length": 1, "loop": true},
      {"name": "open", "length": 0.5},
      {"name": "opened", "length": 2, "loop": true},
      {"name": "broken", "length": 0.3}
    ],
    "transitions": [
      {"from": "idle", "to": "open", "parameter": "Open", "trigger": true},
      {"from": "open", "to": "opened"},
      {"from": "*", "to": "broken", "parameter": "state", "equals": 2}
    ]
  }]
})";

// Returns null when the loader refuses the data, with the reason in error if the caller asked for
// it. The world takes over the tree, so the pointer is good only while the harness lives. Only a
// component on the root node is found.
Animator* build(Harness& h, const char* json, std::string* error = nullptr) {
    std::string err;
    auto tree = eng::Loader::buildTemplate(nlohmann::json::parse(json), "door.json", err);
    if (error) *error = err;
    if (!tree) return nullptr;
    return h.world().adopt(std::move(tree), nullptr)->getComponent<Animator>();
}

} // namespace

TEST(Animator, TriggerMovesOnAndTheEndOfAStateIsToldOnce) {
    Harness h(tenthFrames());
    Animator* a = build(h, kDoor);
    ASSERT_NE(a, nullptr);
    std::vector<std::string> ended;
    a->addStateEndListener([&](const std::string& s) { ended.push_back(s); });
    EXPECT_EQ(a->currentState(), "idle");
    h.frames(15);
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-4) << "a looping state counts its repeats";
    EXPECT_TRUE(ended.empty());

    a->setTrigger("Open");
    // The frame that takes the transition adds no time to the new state. Four more frames give 0.4
    // s of 0.5, hence 0.8, and the fifth ends the state and moves on within that same frame.
    h.frames(1);
    EXPECT_EQ(a->currentState(), "open");
    EXPECT_FALSE(a->triggerSet("Open")) << "the transition used the trigger up";
    h.frames(4);
    EXPECT_NEAR(a->normalizedTime(), 0.8f, 1e-4);
    EXPECT_TRUE(ended.empty());
    h.frames(1);
    EXPECT_EQ(ended, std::vector<std::string>{"open"});
    EXPECT_EQ(a->currentState(), "opened") << "the end transition follows the end";
    // Three seconds carry the looping 2 s state past its own length, yet no further end is told.
    h.frames(30);
    EXPECT_EQ(ended.size(), 1u);
}

TEST(Animator, IntegerParameterTakesTheAnyStateTransitionOnce) {
    Harness h(tenthFrames());
    Animator* a = build(h, kDoor);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getInteger("state"), 0);
    a->setInteger("state", 1);
    h.frames(2);
    EXPECT_EQ(a->currentState(), "idle");
    a->setInteger("state", 2);
    EXPECT_EQ(a->getInteger("state"), 2);
    // This frame enters the state at time 0 and the next two bring it to 0.2. The parameter stays
    // at 2, so the transition from any state keeps matching; entering again each frame would hold
    // the time at 0.
    h.frames(1);
    EXPECT_EQ(a->currentState(), "broken");
    h.frames(2);
    EXPECT_NEAR(a->stateTime(), 0.2f, 1e-4) << "not started over while the value holds";
    // Seven frames in all pass the 0.3 s length. No transition leads out, so the time is held at
    // the end and can be compared exactly.
    h.frames(5);
    EXPECT_EQ(a->currentState(), "broken");
    EXPECT_EQ(a->normalizedTime(), 1.f) << "a finished state rests at its end";
}

TEST(Animator, StatesItsDataLacksWarnOnceNamingTheFileAndTheNode) {
    Harness h(tenthFrames());
    Animator* a = build(h, R"({"name": "door", "components": [{"type": "Animator", "defaultState": "gone",
        "states": [{"name": "closed", "length": 0.1}, {"name": "open", "length": 1}],
        "transitions": [{"from": "closed", "to": "lost"}, {"from": "closed", "to": "open"}]}]})");
    ASSERT_NE(a, nullptr);
    // The missing default falls back to the first state listed, which ends after 0.1 s. Of its two
    // transitions the first leads nowhere, so the second is taken.
    h.frames(3);
    EXPECT_EQ(a->currentState(), "open") << "an unknown state is passed over";
    a->play("nowhere");
    a->play("nowhere");
    // Enabling again starts over in the default state, which meets the missing name a second time;
    // the list below shows that it is not reported again.
    a->gameObject().setActive(false);
    a->gameObject().setActive(true);
    std::vector<std::string> warnings;
    for (const auto& l : h.log().lines())
        if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "door.json: node \"door\": animator: no default state \"gone\"; using \"closed\"",
                  "door.json: node \"door\": animator: transition to unknown state \"lost\"",
                  "door.json: node \"door\": animator: no state \"nowhere\"",
              }));
}

TEST(Animator, PlayStartsAStateAndUnknownNamesAreReported) {
    Harness h(tenthFrames());
    Animator* a = build(h, kDoor);
    ASSERT_NE(a, nullptr);
    int ends = 0;
    const int id = a->addStateEndListener([&](const std::string&) { ++ends; });
    h.frames(3);
    // Leaving a looping state early is not an end, so the listener hears nothing here.
    a->play("closed");
    EXPECT_EQ(a->currentState(), "closed");
    EXPECT_EQ(a->stateTime(), 0.f);
    a->play("nowhere");
    EXPECT_EQ(a->currentState(), "closed");
    EXPECT_TRUE(h.log().contains("no state \"nowhere\""));
    // The message reaches play by name, with the state as its argument.
    a->gameObject().sendMessage("Play", std::string("open"));
    EXPECT_EQ(a->currentState(), "open");
    // Removed before the 0.5 s state can end. The ten frames that follow do end it, so a listener
    // still attached would have counted one.
    a->removeStateEndListener(id);
    h.frames(10);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(a->currentState(), "opened");

    a->gameObject().setActive(false);
    a->gameObject().setActive(true);
    EXPECT_EQ(a->currentState(), "idle") << "enabling starts over in the default state";
}

TEST(Animator, BadStateDataIsRejectedByTheLoader) {
    Harness h;
    std::string error;
    // The key is misspelt on purpose: an unknown key refuses the whole tree, and the error must
    // name both the key and the file.
    EXPECT_EQ(build(h, R"({"name": "door", "components": [{"type": "Animator", "states": [{"name": "a", "lenght": 1}]}]})",
                    &error),
              nullptr);
    EXPECT_NE(error.find("lenght"), std::string::npos) << error;
    EXPECT_NE(error.find("door.json"), std::string::npos) << error;
}

// Frames run without any state to advance, and the readings stay at an empty name and 0.
TEST(Animator, NoStatesMeansNoState) {
    Harness h;
    auto* a = h.world().create("empty")->addComponent<Animator>();
    h.frames(2);
    EXPECT_EQ(a->currentState(), "");
    EXPECT_EQ(a->normalizedTime(), 0.f);
}

TEST(Animator, ATriggerForThePlayingStateIsUsedUpWithoutStartingItOver) {
    Harness h(tenthFrames());
    Animator* a = build(h, R"({"name": "walker", "components": [{"type": "Animator",
        "states": [{"name": "idle", "loop": true}, {"name": "walk", "loop": true}],
        "transitions": [{"from": "*", "to": "idle", "parameter": "idle", "trigger": true},
                        {"from": "*", "to": "walk", "parameter": "walk", "trigger": true}]}]})");
    ASSERT_NE(a, nullptr);
    h.frames(3);
    a->setTrigger("idle");
    // The time goes from 0.3 to 0.4, so the frame counted as usual; a restart would have put it
    // back to 0.
    h.frames(1);
    EXPECT_FALSE(a->triggerSet("idle"));
    EXPECT_NEAR(a->stateTime(), 0.4f, 1e-4) << "idle goes on";
    a->setTrigger("walk");
    // The first frame moves to walk and the second gives a leftover trigger its chance. The idle
    // transition is listed first and matches from any state, so an unused trigger would win there.
    h.frames(2);
    EXPECT_EQ(a->currentState(), "walk") << "no idle left over to pull it back";
}
