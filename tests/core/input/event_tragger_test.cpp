#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_harness.h"
#include "core/events/EventCenterManager.h"
#include "core/input/EventTragger.h"
#include "tests/core/scene_data.h"

namespace {

struct MomentCase {
    int moment;
    int expected; // triggers over the life below
};

} // namespace

// One life: created, two frames, disabled for three frames, enabled for one frame, destroyed.
TEST(EventTragger, FiresAtItsConfiguredMomentOnly) {
    const MomentCase cases[] = {
        {0, 1}, // Awake
        {1, 1}, // Start
        {2, 2}, // OnEnable: on creation and when enabled again
        {3, 3}, // Update: each enabled frame, none of the three disabled ones
        {4, 3}, // LateUpdate: likewise
        {5, 2}, // OnDisable: when disabled and before destruction
        {6, 1}, // OnDestory
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("moment " + std::to_string(c.moment));
        GameHarness game;
        int fired = 0;
        int other = 0;
        EventCenterManager::Instance().RegisterEvent(EventName::Dot_第一次到达甲板的, [&] { ++fired; });
        EventCenterManager::Instance().RegisterEvent(EventName::Move_Stop, [&] { ++other; });
        eng::GameObject* obj = placeFromData(game,
                                             R"({"name": "deck", "components": [{"type": "EventTragger",
            "myEventLiftCycle": )" + std::to_string(c.moment) +
                                                 R"(, "myEventName": 18}]})");
        ASSERT_NE(obj, nullptr);
        auto* tragger = obj->getComponent<EventTragger>();
        game.frames(2);
        tragger->setEnabled(false);
        const int whileEnabled = fired;
        game.frames(3);
        if (c.moment == 3 || c.moment == 4) {
            EXPECT_EQ(fired, whileEnabled) << "never while disabled";
        }
        tragger->setEnabled(true);
        game.frames(1);
        game.world().destroyImmediate(obj);
        game.frames(1);
        EXPECT_EQ(fired, c.expected);
        EXPECT_EQ(other, 0) << "only its own event";
    }
}

TEST(EventTragger, AnUnknownMomentNeverFiresAndIsReported) {
    GameHarness game;
    game.allowContentWarnings(); // faulty on purpose
    int fired = 0;
    EventCenterManager::Instance().RegisterEvent(EventName::Move_Start, [&] { ++fired; });
    eng::GameObject* obj = placeFromData(game, R"({"name": "odd", "components": [{"type": "EventTragger",
        "myEventLiftCycle": 9, "myEventName": 7}]})");
    game.frames(3);
    game.world().destroyImmediate(obj);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(game.log().contains("EventTragger on odd"));
}
