/*
 * Plays a level's HUD as a player would and checks what it shows. The harness writes the tutorial
 * flag and the saved counters first and enters level 1 after that; the tests then tap nodes by
 * path, fire events, move simulated time on and read back visibility, positions and texts. Timed
 * behaviour is checked by reading the state shortly before and shortly after the expected moment,
 * so the amounts passed to advance add up along a test and changing one shifts the later checks.
 * HUD, managers and event bus are reached through static instances, so a test that enters the
 * level again talks to the new HUD.
 */
#include <gtest/gtest.h>

#include "core/events/EventCenterManager.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/tutorial/GuideManager.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/json_analytics.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "menus/store/rewardMessage.h"
#include "scenes/hud/showAdManager.h"
#include "scenes/hud/uiManager.h"
#include "tests/support/game_harness.h"

namespace {
constexpr const char* kHud = "Canvas_ui/Root/uiPanel/";

struct Hud : GameHarness {
    // The flag and both counters have to be written before enterLevel, because the tests expect
    // the HUD to show them from its first frame. With tutorialDone false the flag is simply left
    // unset.
    explicit Hud(bool tutorialDone = true, int tips = 0, int gold = 0) {
        if (tutorialDone) GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
        eng::Prefs::setInt("TipsCount", tips);
        eng::Prefs::setInt("goldCount", gold);
        enterLevel(1);
    }
    // Reads the static pointer at the call, so after another enterLevel it yields the new HUD. A
    // reference kept from before would point at the old one.
    uiManager& ui() { return *uiManager::instance; }
    // A node that does not exist counts as not shown, the same as an inactive one or one under an
    // inactive parent. A mistyped path therefore satisfies EXPECT_FALSE; pair such a check with
    // one that expects the node to be shown.
    bool shown(const std::string& node) {
        auto* o = find(kHud + node);
        return o && o->activeInHierarchy();
    }
    void tapHud(const std::string& node) { tap(kHud + node); }
    float barX() { return get(std::string(kHud) + "mask/root").transform().localPosition().x; }
    float bar2Y() { return get(std::string(kHud) + "mask/root2").transform().localPosition().y; }
    std::string text(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
    // True only if all four buttons agree with `on`. gatedShown(false) thus means that all four
    // are hidden, which is stricter than !gatedShown(true), where a single hidden button would do.
    bool gatedShown(bool on) {
        for (const char* b : {"Button_Gold", "mailBtn", "Button_setting", "Button_WheelSurf"})
            if (shown(b) != on) return false;
        return true;
    }
};
} // namespace

TEST(HudBars, SlideAwayOneAndAHalfSecondsAfterTheLevelOpens) {
    Hud game;
    const float x = game.barX(), y = game.bar2Y();
    EXPECT_TRUE(game.ui().isShowSetting);
    game.advance(1.3); // entering took a frame or two already
    EXPECT_TRUE(game.ui().isShowSetting);
    EXPECT_FLOAT_EQ(game.barX(), x);
    // 1.3 + 0.3 = 1.6 seconds, just past the 1.5 second mark. The positions are compared only
    // after another 0.6 seconds, to leave the slide time to finish.
    game.advance(0.3);
    EXPECT_FALSE(game.ui().isShowSetting);
    game.advance(0.6);
    EXPECT_FLOAT_EQ(game.barX(), uiManager::kBarAwayX);
    EXPECT_FLOAT_EQ(game.bar2Y(), uiManager::kBar2AwayY);
    // Shows that the second bar really moved; had it started at the away position, the check above
    // would pass without a slide.
    EXPECT_NE(y, uiManager::kBar2AwayY);
    EXPECT_TRUE(game.shown("Button_setting"));
    game.advance(20);
    EXPECT_FLOAT_EQ(game.barX(), uiManager::kBarAwayX) << "nothing brings them back";
}

TEST(HudBars, AGoldTapKeepsThemOutTenSecondsLongerAndCollapseSendsThemAtOnce) {
    Hud game;
    // Takes off the two frames spent on entering, at 30 frames a second, so that the tap falls at
    // 1.0 and still before the slide at 1.5.
    game.advance(1.0 - 2.0 / 30); // one second after the level opened
    game.tapHud("Button_Gold");
    EXPECT_TRUE(game.find(std::string(kHud) + "storePanel(Clone)")) << "the gold button's store goes under the HUD";
    // The ten seconds run from the tap and are not added to the first delay: tapped at 1.0, the
    // bars are still there at 10.8 and gone at 11.1. Counting from 1.5 would keep them until 11.5.
    game.advance(9.8);
    EXPECT_TRUE(game.ui().isShowSetting);
    game.advance(0.3);
    EXPECT_FALSE(game.ui().isShowSetting);

    Hud other;
    other.tapHud("mask/root/shouqi");
    EXPECT_FALSE(other.ui().isShowSetting);
}

TEST(HudBars, NeverLeaveOnTheHomeMenuNumbers) {
    for (int level : {0, 122}) {
        Hud game;
        // The level number changes after the HUD was built but before its 1.5 second delay is
        // over, so the number has to be looked at when the slide falls due. 122 is the value the
        // home scene leaves in cur_level.
        GameManager::cur_level = level;
        game.advance(3);
        EXPECT_TRUE(game.ui().isShowSetting) << level;
    }
}

TEST(HudGate, TheFourGatedButtonsAppearTogetherWhenTheTutorialEnds) {
    Hud game(false);
    EXPECT_TRUE(game.gatedShown(false));
    // Long enough for the slide at 1.5 seconds, which reveals the settings button once the
    // tutorial is done.
    game.advance(2.5);
    EXPECT_FALSE(game.shown("Button_setting")) << "the slide-away shows settings only after the tutorial";
    // The event must reveal the buttons in the running HUD: no frame passes and no level is
    // entered before the check.
    EventCenterManager::Instance().TriggerEvent(EventName::Guide_Aunt_GetFishingRod_Talk);
    EXPECT_TRUE(game.gatedShown(true));

    game.restartGame(); // the flag is kept: shown on the next entry at once
    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
    game.enterLevel(1);
    EXPECT_TRUE(game.gatedShown(true));
}

TEST(HudCounters, BothHintCountersShowTheTipCount) {
    Hud game(true, 7, 12);
    EXPECT_EQ(game.text(std::string(kHud) + "tipsCount"), "7");
    EXPECT_EQ(game.text(std::string(kHud) + "buyPageCount"), "7");
    EXPECT_EQ(game.text(std::string(kHud) + "Button_Gold/Text"), "12") << "plain digits";
    // The argument is a difference, 7 + 4 = 11. The second counter is refreshed by its own call
    // before it is read.
    GameManager::GetInstance().ChangeTipsCount(4);
    EXPECT_EQ(game.text(std::string(kHud) + "tipsCount"), "11");
    GameManager::GetInstance().SetbuyPageCount();
    EXPECT_EQ(game.text(std::string(kHud) + "buyPageCount"), "11");
}

TEST(HudButtons, EachButtonOpensItsPopup) {
    struct Case {
        const char* button;
        const char* opens;
    };
    // The button is given relative to the HUD and the popup by its full path, because the parents
    // differ: help and task panels hang under uiPanel, store and mail panels directly under Root.
    const Case cases[] = {
        {"Button_help", "Canvas_ui/Root/uiPanel/helpPanel(Clone)"},
        {"Button_buyhelp", "Canvas_ui/Root/uiPanel/helpPanel(Clone)"},
        {"storeBtn", "Canvas_ui/Root/storePanel(Clone)"},
        {"mask/root/Button_removeAD", "Canvas_ui/Root/storePanel(Clone)"},
        {"mailBtn", "Canvas_ui/Root/MailPanel(Clone)"},
        {"btn_task", "Canvas_ui/Root/uiPanel/taskPanel(Clone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh level per row keeps popups apart. Two rows expect the same helpPanel(Clone), and
        // one left open by the first would satisfy the second.
        Hud game;
        game.tapHud(c.button);
        EXPECT_TRUE(game.find(c.opens));
    }
    Hud game;
    EXPECT_FALSE(game.find(std::string(kHud) + "get100gold")) << "the tester's +100 is not shipped";
    game.tapHud("mask/root/Button_home");
    game.runUntilScene("home");
    EXPECT_EQ(GameManager::cur_level, 122);
}

TEST(HudButtons, TheVideoButtonPaysThreeGoldWithItsAnalytics) {
    Hud game;
    const int gold = GameManager::GetInstance().getGoldCount();
    game.tapHud("Button_vedio/Button");
    const std::string reward = eng::Services::settings().rewardId;
    // The fake ad service is stepped by hand: first the reward, then the end of the video. The
    // gold is read a frame later and compared with the amount held before the tap.
    game.ads().grantReward(reward);
    game.ads().finishVideo(reward);
    game.frames(1);
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + 3);
    EXPECT_EQ(game.analytics().of("game", "reward").size(), 1u);
    EXPECT_EQ(game.text("Canvas_ui/Root/messageBox(Clone)/root/message"), "恭喜获得3法郎！");

    // The amount normally takes the place of the "*"; without one it is appended, so the player
    // still sees the 3. The text table is shared, which is why the edit comes after the message
    // box was read.
    otherInfo::langhuageDire["516"]["中国"] = "获得法郎："; // a row without its "*"
    EXPECT_EQ(rewardMessage::text(3), "获得法郎：3");
}

TEST(HudArrows, FollowTheirEventsAndADeadHudsListenersDoNothing) {
    Hud game;
    auto& bus = EventCenterManager::Instance();
    bus.TriggerEvent(EventName::NEW_LEFTHAND_SHOW);
    bus.TriggerEvent(EventName::NEW_RIGHTHAND_SHOW);
    EXPECT_TRUE(game.shown("向左指"));
    EXPECT_TRUE(game.shown("向右指"));
    // Left and right have separate events, so hiding one must leave the other alone.
    bus.TriggerEvent(EventName::NEW_LEFTHAND_HIDE);
    EXPECT_FALSE(game.shown("向左指"));
    EXPECT_TRUE(game.shown("向右指"));

    game.enterLevel(1); // the old HUD is gone, its listeners stay registered
    // Both the old listeners and those of the new HUD receive these events. The old ones must
    // ignore them instead of touching destroyed nodes, while the new arrow still reacts.
    bus.TriggerEvent(EventName::NEW_RIGHTHAND_SHOW);
    bus.TriggerEvent(EventName::Guide_Aunt_GetFishingRod_Talk);
    EXPECT_TRUE(game.shown("向右指"));
    bus.TriggerEvent(EventName::NEW_RIGHTHAND_HIDE);
    EXPECT_FALSE(game.shown("向右指"));
}

TEST(MailPacing, TheMailButtonIsAwaySixtySecondsAfterEachUse) {
    Hud game;
    ASSERT_TRUE(game.shown("mailBtn"));
    game.advance(59);
    EXPECT_TRUE(game.shown("mailBtn"));
    // 59 + 1.5 = 60.5 seconds: the first pacing call has just hidden the button. Another 60
    // seconds lead to 120.5, just past its return.
    game.advance(1.5);
    EXPECT_FALSE(game.shown("mailBtn")) << "sixty seconds after the pacing starts";
    game.advance(60);
    EXPECT_TRUE(game.shown("mailBtn"));

    game.tapHud("mailBtn");
    game.advance(0.5);
    game.tap("Canvas_ui/Root/MailPanel(Clone)/root/close");
    game.advance(0.5);
    EXPECT_FALSE(game.shown("mailBtn"));
    // Counted from the close this is 0.5 + 59 = 59.5 seconds, still away; one second more makes
    // 60.5 and the button is back.
    game.advance(59);
    EXPECT_FALSE(game.shown("mailBtn"));
    game.advance(1);
    EXPECT_TRUE(game.shown("mailBtn"));
}

// However the panel's close, its reward and the pacing's own call fall, the button stays away for
// sixty seconds after the last close or reward.
TEST(MailPacing, TheButtonStaysAwaySixtySecondsAfterTheLastCloseOrReward) {
    const std::string panel = "Canvas_ui/Root/MailPanel(Clone)";
    const std::string reward = eng::Services::settings().rewardId;
    {
        SCOPED_TRACE("closed while its video plays, then the reward");
        Hud game;
        game.tapHud("mailBtn");
        game.advance(0.5);
        game.tap(panel + "/root/videoBtn");
        // The panel is destroyed while its video still runs, so the reward has to be paid without
        // it.
        game.tap(panel + "/root/close");
        game.advance(0.5);
        ASSERT_FALSE(game.find(panel));
        EXPECT_FALSE(game.shown("mailBtn"));
        game.advance(10);
        game.watchRewardVideo();
        EXPECT_EQ(GameManager::GetInstance().getTipsCount(), 1);
        EXPECT_FALSE(game.shown("mailBtn")) << "the reward does not bring it back";
        // The close lies about 10.5 + 59 = 69.5 seconds back, so a countdown from the close would
        // have ended already. That the button is still away shows that the reward started the
        // sixty seconds again.
        game.advance(59);
        EXPECT_FALSE(game.shown("mailBtn"));
        game.advance(1.5);
        EXPECT_TRUE(game.shown("mailBtn")) << "sixty seconds after the reward";
    }
    {
        SCOPED_TRACE("opened before the pacing's first call, closed after it");
        Hud game;
        game.advance(50);
        game.tapHud("mailBtn");
        // The panel is open from 50 to 70 seconds and the pacing's call at 60 falls in between.
        // Counting from that call would bring the button back at 120, only 50 seconds after the
        // close; the checks below expect about 130.
        game.advance(20);
        game.tap(panel + "/root/close");
        game.advance(0.5);
        EXPECT_FALSE(game.shown("mailBtn")) << "closing does not bring it back";
        game.advance(59);
        EXPECT_FALSE(game.shown("mailBtn"));
        game.advance(1);
        EXPECT_TRUE(game.shown("mailBtn"));
    }
}

TEST(MailPacing, ItDoesNotComeBackBeforeTheTutorialEnds) {
    Hud game(false);
    ASSERT_FALSE(game.shown("mailBtn"));
    // Called directly, without waiting for a timer: even then the tutorial gate has the last word
    // over the pacing.
    showAdManager::Instance->videoBtnControl();
    EXPECT_FALSE(game.shown("mailBtn"));
}

TEST(TaskAdPacing, EveryFifthTaskUpdateAsksForAFullScreenAd) {
    Hud game;
    auto& pacing = *showAdManager::Instance;
    for (int update = 1; update <= 10; ++update) {
        // Without clearing, the line logged at update 5 would still be found at 6 to 9.
        game.log().clear();
        pacing.updateTaskShowInter();
        EXPECT_EQ(game.log().contains("Developer ShowFullscreenVideo"), update % 5 == 0) << update;
    }
    // The count starts again after an ad instead of running on to 10.
    EXPECT_EQ(pacing.nowupdateTaskCount, 0);
}
