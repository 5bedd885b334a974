/*
 * Drives the game state through a running GameHarness and checks what it leaves behind in scenes,
 * preferences, HUD texts, callbacks and the log. The LevelFlow tests request a level, step time
 * through a transit scene and look at where the game lands; the GameState tests cover counts,
 * progress keys, the update configuration and what a quit wipes or keeps. A harness has to exist
 * before the state singleton is used, and scene changes need frames() or advance() before they can
 * be observed. Note that cur_level is the level held in memory while "curLevel" is the saved one,
 * and several tests depend on the two differing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/store/SQLManager.h"
#include "engine/base/wall_clock.h"
#include "engine/services/fake_http_client.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

using eng::Prefs;

TEST(LevelFlow, EnteringLevelOneGoesThroughLoadingAfterItsOneSecondWait) {
    GameHarness game;
    ASSERT_EQ(game.scene(), "home");
    // Held as a bare address for the last check: finding the same object in the level scene shows
    // that it was carried over and not built again.
    const eng::GameObject* state = &GameManager::GetInstance().gameObject();
    GameManager::GetInstance().loadLevel(1); // before the game state's first frame
    game.frames(1);
    EXPECT_EQ(game.scene(), "loading");
    EXPECT_NE(game.find("resoursesPool"), nullptr) << "the transit scene creates the pool";
    // 0.9 s falls short of the one-second wait and the 0.2 s below brings the total to 1.1 s, so a
    // wait that is clearly shorter or longer fails on one side.
    game.advance(0.9);
    EXPECT_EQ(game.scene(), "loading");
    game.advance(0.2);
    game.frames(1);
    EXPECT_EQ(game.scene(), "gameScene");
    EXPECT_EQ(GameManager::cur_level, 1);
    EXPECT_EQ(Prefs::getInt("curLevel"), 1);
    EXPECT_NE(game.find("Canvas_scene/PanelRoot"), nullptr);
    EXPECT_EQ(game.find("GameManager"), state) << "kept across scene loads";
}

// Max_level starts at 1, so 2 is the smallest level past the end. The request is still saved as
// curLevel 2 although the player lands at home.
TEST(LevelFlow, ALevelAboveTheLastRecordsTheEndingAndLeadsHome) {
    GameHarness game;
    game.enterLevel(2);
    EXPECT_EQ(game.scene(), "home");
    EXPECT_EQ(Prefs::getInt("IsPassOver"), 1);
    EXPECT_EQ(Prefs::getInt("curLevel"), 2);
}

// Going home changes cur_level in memory to 122 while the saved level stays 1. The room is stored
// under the saved level, which is why room 3 can still be read back afterwards.
TEST(LevelFlow, GoingHomeSets122AndKeepsTheSavedLevel) {
    GameHarness game;
    game.enterLevel(1);
    GameManager::GetInstance().SetCurScene(3);
    GameManager::GetInstance().goHome();
    EXPECT_EQ(GameManager::cur_level, 122);
    game.runUntilScene("home");
    EXPECT_EQ(Prefs::getInt("curLevel"), 1);
    EXPECT_EQ(GameManager::GetInstance().GetCurScene(), 3);
}

// Level 1 is the last one while Max_level is 1, so passing it both unlocks level 2 and records the
// ending.
TEST(LevelFlow, PassingALevelUnlocksTheNextOne) {
    GameHarness game;
    game.enterLevel(1);
    GameManager::passLevel(2);
    game.runUntilScene("home");
    EXPECT_EQ(GameManager::GetLevelState(2), 1);
    EXPECT_EQ(Prefs::getInt("IsPassOver"), 1);
}

// The unlocked level is the current one plus one: 2 when starting from 1, and 123 when starting
// from 122. The 5 passed to passLevel_sly3 shows up in none of the results.
TEST(LevelFlow, TheSecondTransitSceneKeepsTheLevelAndGoesOnWithoutThePool) {
    for (auto [level, next] : {std::pair{1, "gameScene"}, std::pair{122, "home"}}) {
        // A new harness for each pair starts with empty preferences; the check below that curLevel
        // was never written needs that.
        GameHarness game;
        GameManager::cur_level = level;
        GameManager::passLevel_sly3(5);
        game.frames(1);
        EXPECT_EQ(game.scene(), "Passloading");
        EXPECT_EQ(GameManager::GetLevelState(level + 1), 1);
        // The fallback -7 is a value the game would not save, so getting it back proves the key is
        // absent and not merely set to a usual default.
        EXPECT_EQ(Prefs::getInt("curLevel", -7), -7) << "the saved level is not touched";
        game.advance(0.9);
        EXPECT_EQ(game.scene(), "Passloading");
        EXPECT_EQ(game.find("resoursesPool"), nullptr) << "only the first transit scene creates the pool";
        game.advance(0.2);
        game.frames(1);
        EXPECT_EQ(game.scene(), next) << level;
        EXPECT_EQ(GameManager::cur_level, level);
    }
}

// The count runs 0 + 2 = 2 at home, then 2 + 5 = 7 in the level; spending 8 is refused and
// spending 3 leaves 4. No frame runs between a spend and its check, so the HUD text has to be
// written during the call itself.
TEST(GameState, GoldChangesReachTheHudAndCloseTheSpinner) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    gm.AddGold(2); // at home: no HUD to write, nothing breaks
    game.enterLevel(1);
    // The reference is taken after entering the level and must not outlive that scene, because the
    // Text belongs to the level's HUD.
    auto& goldText = *game.get("Canvas_ui/Root/uiPanel/Button_Gold/Text").getComponent<eng::Text>();
    gm.showWaiting(0);
    ASSERT_NE(game.find("Canvas_ui/Root/waiting(Clone)"), nullptr);
    gm.AddGold(5);
    game.frames(1);
    EXPECT_EQ(goldText.text, "X7");
    EXPECT_EQ(game.find("Canvas_ui/Root/waiting(Clone)"), nullptr);
    EXPECT_FALSE(gm.useGolds(8));
    EXPECT_EQ(goldText.text, "X7") << "a refused spend changes nothing";
    EXPECT_TRUE(gm.useGolds(3));
    EXPECT_EQ(goldText.text, "X4");
}

// The cases share one game and their order matters. The first body sets the address from its
// second line, with the spaces and the carriage return trimmed off; the one-line body and the
// failed transfer must then leave that address as it was.
TEST(GameState, UpdateConfigurationTakesTheSecondLineAsThePackageAddress) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    eng::WallClock::setFixed(1772725327); // 2026-03-05 15:42:07
    // The v value is built from the fixed clock as year, minutes, day, twelve-hour hour, minutes,
    // seconds: 2026 42 05 03 42 07. The 42 after the year is the minutes, not the month, and 15
    // o'clock appears as 03.
    const std::string url = "https://update.example.com/001.txt?v=20264205034207";
    struct Case {
        std::optional<std::string> body; // nullopt: the transfer fails
        std::string apkUrl;
    };
    const Case cases[] = {
        {"1.2\n  https://example.com/game.apk \r\nnotes", "https://example.com/game.apk"},
        {"only one line", "https://example.com/game.apk"},
        {std::nullopt, "https://example.com/game.apk"},
    };
    for (const auto& c : cases) {
        if (c.body) game.http().respondText(url, *c.body);
        else game.http().respond(url, {false, 503, "service unavailable", {}, {}});
        gm.UploadConfig();
        game.frames(1);
        EXPECT_EQ(game.http().requested().back(), url);
        EXPECT_EQ(GameManager::updata_apkURL, c.apkUrl) << c.body.value_or("(failed)");
    }
    EXPECT_TRUE(game.log().contains("service unavailable"));
}

// Trace of the gold calls: 5 gives a5 and b, plus 4 gives a9 and b, the refused 10 gives nothing,
// then with b removed plus 1 gives a10 and spending 10 gives a0. Listeners run in the order they
// were added.
TEST(GameState, GoldAndTipsNotifyInOrderAndRefusedSpendsChangeNothing) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    std::vector<std::string> seen;
    // The callback reads the count itself, so the new value must be stored before listeners are
    // told; notifying first would record the old number.
    gm.AddEvent_gold([&] { seen.push_back("a" + std::to_string(gm.getGoldCount())); });
    // The returned id is the handle DeleEvent_gold needs to remove this listener and leave the
    // other in place.
    const int b = gm.AddEvent_gold([&] { seen.push_back("b"); });
    gm.AddEvent_tip([&] { seen.push_back("tip" + std::to_string(gm.getTipsCount())); });

    gm.setGoldCount(5); // absent counts start at 0
    EXPECT_EQ(Prefs::getInt("goldCount"), 5);
    gm.AddGold(4);
    EXPECT_FALSE(gm.useGolds(10));
    EXPECT_EQ(gm.getGoldCount(), 9);
    gm.DeleEvent_gold(b);
    gm.AddGold(1);
    EXPECT_TRUE(gm.useGolds(10));
    EXPECT_EQ(gm.getGoldCount(), 0);
    gm.ChangeTipsCount(2);
    gm.ChangeTipsCount(-3); // no bound
    EXPECT_EQ(gm.getTipsCount(), -1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a5", "b", "a9", "b", "a10", "a0", "tip2", "tip-1"}));
}

TEST(GameState, ProgressKeysReadTheirDefaults) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    // The home screen needs this frame to unlock chapter 1, which the level-state check below
    // relies on.
    game.frames(1);
    EXPECT_EQ(gm.getGoldCount(), 0);
    EXPECT_EQ(gm.getTipsCount(), 0);
    EXPECT_EQ(gm.GetCurLevel(), 1);
    EXPECT_EQ(gm.GetCurScene(), 1);
    EXPECT_EQ(gm.GetCurSceneTX(), "");
    EXPECT_EQ(GameManager::GetLevelState(1), 1) << "the home screen's chapter select unlocks chapter 1";
    EXPECT_EQ(GameManager::GetLevelState(2), 0);
    EXPECT_FALSE(GameManager::GetPassLevel(1));
    EXPECT_EQ(gm.GetIsPassOver(), 0);
    EXPECT_EQ(gm.GetIsPassOver_7(), 0);
    EXPECT_FALSE(gm.GetEventIsOk("证据A"));
    EXPECT_FALSE(gm.IsReData());
    EXPECT_EQ(GameManager::GetStep(2), 1);
    EXPECT_FALSE(GameManager::GetPJState());
    EXPECT_FALSE(GameManager::CanShowFirstTip());
    // Earlier tests set cur_level to 1, 2 or 122. When the whole binary runs in one process,
    // reading the defaults here also requires that a new harness resets these statics.
    EXPECT_EQ(GameManager::cur_level, 1);
    EXPECT_EQ(GameManager::Max_level, 1);
    EXPECT_EQ(GameManager::reward, 3);
    EXPECT_FLOAT_EQ(GameManager::sceneAnimTime, 0.6f);
    EXPECT_EQ(GameManager::AnalyticsAppID, "3E1B0C7D52F8A6E4D9071BC3F5A28E60");
    EXPECT_EQ(eng::Time::targetFrameRate(), 30);
}

// The level number is appended to the room keys when they are written, so SetCurLevel has to come
// first: after level 7 is saved, room 4 goes to curScene_7.
TEST(GameState, RoomKeysFollowTheSavedLevel) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    gm.SetCurLevel(7);
    gm.SetCurScene(4);
    gm.SetCurSceneTX("s1_guizi2");
    EXPECT_EQ(Prefs::getInt("curScene_7"), 4);
    EXPECT_EQ(Prefs::getString("curSceneTX_7"), "s1_guizi2");
}

// An event is kept twice: as a key bearing its own name and as an element of the comma-joined
// allEvent. Deleting must clear both places, or an event would still read as done.
TEST(GameState, StoryEventsAreListedAndDeletedTogether) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    gm.setEventIsOk("a");
    gm.setEventIsOk("b");
    EXPECT_EQ(Prefs::getString("allEvent"), "a,b");
    EXPECT_TRUE(gm.GetEventIsOk("a"));
    gm.deleAllEvent();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_FALSE(Prefs::hasKey("allEvent"));
}

TEST(GameState, WalkthroughPageLists) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    EXPECT_EQ(gm.setHelpMaxPage(2), 0);
    // Pages count from 1 in the key and from 0 in the vector, so page 3 shows up as
    // hasOverPage[2].
    Prefs::setInt("PageOpOver1_3", 1);
    gm.setHaveOverPage();
    ASSERT_EQ(gm.hasOverPage.size(), 162u);
    EXPECT_FALSE(gm.hasOverPage[1]);
    EXPECT_TRUE(gm.hasOverPage[2]);
    int notified = 0;
    gm.AddEvent_buyPage([&] { ++notified; });
    gm.SetbuyPageCount();
    ASSERT_EQ(gm.buyPageCount.size(), 162u);
    EXPECT_EQ(gm.buyPageCount.front(), 1);
    EXPECT_EQ(gm.buyPageCount.back(), 162);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(game.log().contains("已经买的页数为---162"));
}

// The tutorial is unfinished in the first half, so the quit inside restartGame wipes the unlock
// and the store but carries the 12 gold over. Once the tutorial has been passed, the same restart
// leaves the unlock alone.
TEST(GameState, QuittingDuringTheTutorialWipesProgressButKeepsGoldAndTips) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    gm.setGoldCount(12);
    Prefs::setInt("levelUnlock2", 1);
    SQLManager::GetInstance().SaveOverGuiZi(1, 3, 12, 1);
    game.restartGame();
    EXPECT_EQ(Prefs::getInt("goldCount"), 12);
    // Reading 0 instead of the fallback -5 shows that the tips count was written back after the
    // wipe and not just left absent.
    EXPECT_EQ(Prefs::getInt("TipsCount", -5), 0);
    EXPECT_FALSE(Prefs::hasKey("levelUnlock2"));
    EXPECT_EQ(Prefs::getInt("GameManager_IsReData"), 0);
    EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 3, 12), -1);

    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
    Prefs::setInt("levelUnlock2", 1);
    game.restartGame();
    EXPECT_EQ(Prefs::getInt("levelUnlock2"), 1) << "after the tutorial, quitting changes nothing";
}

// The tutorial is finished first so that the quit itself wipes nothing. The flag set by hand is
// then the one reason for the store to be emptied at the next start, after which it returns to 0
// and the gold is still 3.
TEST(GameState, AWipeCutOffBeforeItsEndIsFinishedAtTheNextStart) {
    GameHarness game;
    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
    GameManager::GetInstance().setGoldCount(3);
    SQLManager::GetInstance().SaveOverGuiZi(1, 1, 1, 1);
    // As if the last wipe had deleted the preferences but stopped before the store.
    Prefs::setInt("GameManager_IsReData", 1);
    game.restartGame();
    GameManager::GetInstance(); // the home menu's first use
    game.frames(1);
    EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 1, 1), -1);
    EXPECT_EQ(Prefs::getInt("GameManager_IsReData"), 0);
    EXPECT_EQ(Prefs::getInt("goldCount"), 3);
}

TEST(GameState, LanguageIsChineseOnlyForChineseDevices) {
    for (auto [lang, expected] : {std::pair{"zh", GameLanguage::Chinese}, std::pair{"en", GameLanguage::English}}) {
        eng::testing::HarnessOptions o;
        o.language = lang;
        GameHarness game(o);
        EXPECT_EQ(GameManager::Language(), expected) << lang;
    }
}
