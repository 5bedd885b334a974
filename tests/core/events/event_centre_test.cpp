/*
 * Checks the order in which the event centre runs its listeners, what it does with those that
 * throw or have lost their owner, and which tutorial listeners the game state registers. Listeners
 * write to a local list, and its content after a trigger shows who ran and when.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/events/EventCenterManager.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"

TEST(EventCentre, ListenersRunInRegistrationOrderAndLateOnesJoinTheDispatch) {
    GameHarness game;
    auto& bus = EventCenterManager::Instance();
    std::vector<std::string> ran;
    bus.TriggerEvent(EventName::Move_Start); // nobody registered: nothing happens
    bus.RegisterEvent(EventName::Move_Start, [&] { ran.push_back("A"); });
    bool added = false;
    bus.RegisterEvent(EventName::Move_Start, [&] {
        ran.push_back("B");
        // The flag lets B register C only once; without it the second trigger would add another C
        // and give A, B, C, C. C runs in the same dispatch, so the list of listeners may grow
        // while it is being walked.
        if (!std::exchange(added, true)) bus.RegisterEvent(EventName::Move_Start, [&] { ran.push_back("C"); });
    });
    bus.TriggerEvent(EventName::Move_Start);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));
    ran.clear();
    bus.TriggerEvent(EventName::Move_Start);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(EventCentre, AListenerWhoseOwnerIsGoneIsSkippedAndTheOthersStillRun) {
    GameHarness game;
    auto& bus = EventCenterManager::Instance();
    std::vector<std::string> ran;
    auto* owner = game.world().create("listener");
    // The owner is passed along with the listener, which reads the owner's name and must therefore
    // not be called once the object is gone.
    bus.RegisterEvent(
        EventName::NEW_LEFTHAND_SHOW, [&ran, owner] { ran.push_back("dead:" + owner->name()); }, *owner);
    // Registered ahead of the last listener to show that an exception is logged and does not end
    // the dispatch.
    bus.RegisterEvent(EventName::NEW_LEFTHAND_SHOW, [&] { throw std::runtime_error("broken listener"); });
    bus.RegisterEvent(EventName::NEW_LEFTHAND_SHOW, [&] { ran.push_back("alive"); });
    game.world().destroy(owner);
    game.loadScene("loading"); // the owner's scene is gone
    bus.TriggerEvent(EventName::NEW_LEFTHAND_SHOW);
    EXPECT_EQ(ran, (std::vector<std::string>{"alive"}));
    EXPECT_TRUE(game.log().contains("broken listener"));
}

TEST(EventCentre, TheGameStateRegistersTheTutorialSteps) {
    GameHarness game;
    GameManager::GetInstance();
    auto& bus = EventCenterManager::Instance();
    bus.TriggerEvent(EventName::Guide_GuideAunt);
    bus.TriggerEvent(EventName::Guide_Aunt_GetFishingRod_Talk);
    EXPECT_TRUE(GuideManager::Instance().IsPassGuideAunt());
    EXPECT_TRUE(GuideManager::Instance().IsPassGuideAuntGetFishingRodTalkFinish());
    EXPECT_FALSE(GuideManager::Instance().IsPassGuideKohlSelect());
    game.restartGame();
    // Listeners carried over from the first run would make this 2 and run the step twice.
    EXPECT_EQ(EventCenterManager::Instance().listenerCount(EventName::Guide_GuideAunt), 1u)
        << "a new run, a new bus: only the listener of the home menu's new game state";
}
