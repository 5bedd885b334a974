/*
 * Spins the prize wheel from the button tap to the paid prize and checks the saved state behind
 * it. That state lives in preferences: a spin count per calendar day, a flag for the first spin
 * ever and a flag that the next spin is unlocked. A test therefore sets the preferences and the
 * clock before it opens the panel, which picks its day key on opening. Prize and stop angle are
 * already drawn when the tap returns; the later tests feed odd frame lengths to show that the
 * wheel still ends on that angle.
 */
#include <gtest/gtest.h>

#include "core/tutorial/GuideManager.h"

#include <cmath>
#include <map>
#include <string>

#include "core/ads/PXADManager.h"
#include "core/state/GameManager.h"
#include "engine/base/random.h"
#include "engine/base/wall_clock.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "menus/wheel/WhellSurfPanel.h"
#include "menus/wheel/WheelSurfMutiLanguage.h"
#include "tests/support/game_harness.h"

using eng::Prefs;
using Award = WhellSurfPanel::Award;

namespace {

constexpr const char* kWheel = "Canvas_ui/Root/WhellSurfPanel(Clone)";
constexpr std::int64_t kDay = 24 * 3600;

std::string at(const std::string& node) { return std::string(kWheel) + "/root/" + node; }

// fmod keeps the sign of its input, so -390 becomes -30 and needs the extra turn to read 330. The
// result lies from 0 up to 360.
float rotationOf(float degrees) {
    float r = std::fmod(degrees, 360.f);
    return r < 0 ? r + 360.f : r;
}

// The prize a stop angle pays, read off the wheel's sectors.
Award sectorAt(float angle) {
    // Rounding comes before the remainder because 359.7 rounds to 360, which must count as 0. The
    // sectors are 60 degrees wide and the one for 10 gold straddles zero, covering 331 to 359 and
    // 0 to 30; it is what remains when no other range matches.
    const int a = static_cast<int>(std::lround(rotationOf(angle))) % 360;
    if (a >= 151 && a <= 210) return Award::GOLD_15;
    if (a >= 211 && a <= 270) return Award::THINK_YOU;
    if (a >= 91 && a <= 150) return Award::GOLD_5;
    if (a >= 271 && a <= 330) return Award::GOLD_2;
    if (a >= 31 && a <= 90) return Award::GOLD_1;
    return Award::GOLD_10;
}

struct Wheel : GameHarness {
    explicit Wheel(eng::testing::HarnessOptions o = {}) : GameHarness(o) { enterLevel(1); }

    // The reference returned is good only until the panel closes; after that, open again and take
    // a new one.
    WhellSurfPanel& open() {
        GameManager::GetInstance().ShowWhellSurfPanel();
        frames(1);
        return panel();
    }
    WhellSurfPanel& panel() { return *get(kWheel).getComponent<WhellSurfPanel>(); }
    bool shown(const std::string& node) { return get(at(node)).activeInHierarchy(); }
    std::string text(const std::string& node) { return get(at(node)).getComponent<eng::Text>()->text; }
    float wheelAngle() { return get(at("Root_WhellSurf/Image_WhellSurf")).transform().localRotationZ(); }
    // A day without a saved count reads as the full daily number, so this alone can't tell an
    // untouched day from one saved with 5. It also follows the clock, not the day the panel was
    // opened on.
    int todayCount() {
        const eng::LocalDateTime d = GameManager::nowTime();
        return Prefs::getInt(WhellSurfPanel::dayKey(d.year, d.month, d.day), WhellSurfPanel::kDailySpins);
    }
    // Runs whole frames until the spin has ended; fails the test after maxSeconds.
    void spinOut(double maxSeconds = 12) {
        // The loop counts game time in the same steps that frames(1) runs, so maxSeconds is
        // simulated time, not time on the wall.
        for (double t = 0; t < maxSeconds; t += options().frameTime) {
            if (!panel().isStartRun) return;
            frames(1);
        }
        // A non-fatal failure: the calling test goes on, and its later checks report as well.
        ADD_FAILURE() << "the spin never ended";
    }
    // A spin to its end, the prize message closed as a player closes it.
    void spin() {
        tap(at("Button_Surf"));
        // A fatal assertion in a helper leaves only the helper, so the calling test still runs its
        // own checks afterwards.
        ASSERT_TRUE(panel().isStartRun);
        spinOut();
        eng::GameObject* box = find("Canvas_ui/Root/messageBox(Clone)");
        // A spin that wins nothing brings up no message, so there may be no box to close, or only
        // an inactive one from before.
        if (!box || !box->activeSelf()) return;
        advance(0.5);
        tap("Canvas_ui/Root/messageBox(Clone)/root/ok");
        advance(0.5);
    }
    // Watches the video to unlock the next spin.
    void unlock() {
        // The video button must be there already: on a wheel that is unlocked or spent for the day
        // this assertion fails.
        ASSERT_TRUE(shown("Button_AD"));
        tap(at("Button_AD"));
        watchRewardVideo();
        frames(1); // the next video loads
    }
};

} // namespace

// WhellSurf takes the roll by reference and overwrites it with the stop angle, so a copy goes in
// and the loop counter stays intact. The angle is drawn at random within the prize's sector, hence
// twenty passes over every roll, with a fixed seed to make a failure repeatable. Rolls 0 and 101
// lie just outside 1 to 100 and must win nothing.
TEST(LuckyWheel, RollsMapToTheirPrizeAndAStopAngleInsideItsSector) {
    eng::Random::seed(7);
    std::map<Award, int> seen;
    bool wrappedTen = false;
    for (int pass = 0; pass < 20; ++pass) {
        for (int roll = 0; roll <= 101; ++roll) {
            int angle = roll;
            const Award a = WhellSurfPanel::WhellSurf(angle);
            ++seen[a];
            ASSERT_GE(angle, 0) << "roll " << roll;
            ASSERT_LT(angle, 360) << "roll " << roll;
            EXPECT_EQ(sectorAt(static_cast<float>(angle)), a) << "roll " << roll << " stops at " << angle;
            // Whatever no band below claims wins nothing: 3 to 5 inside the range, 0 and 101
            // outside it. The bands hold 2, 15, 50, 15 and 15 rolls, which leaves 3 of the 100
            // without a prize.
            Award want = Award::THINK_YOU;
            if (roll >= 1 && roll <= 2) want = Award::GOLD_15;
            else if (roll >= 6 && roll <= 20) want = Award::GOLD_10;
            else if (roll >= 21 && roll <= 70) want = Award::GOLD_5;
            else if (roll >= 71 && roll <= 85) want = Award::GOLD_2;
            else if (roll >= 86 && roll <= 100) want = Award::GOLD_1;
            EXPECT_EQ(a, want) << "roll " << roll;
            // The sector for 10 gold crosses zero, so a draw of -10 has to come out as 350. At
            // least one such case must turn up, or the range checks above would have proved
            // nothing about the wrap.
            wrappedTen |= a == Award::GOLD_10 && angle >= 331;
        }
    }
    EXPECT_TRUE(wrappedTen) << "a negative draw for 10 gold lands past 330";
    EXPECT_EQ(WhellSurfPanel::goldOf(Award::GOLD_15), 15);
    EXPECT_EQ(WhellSurfPanel::goldOf(Award::THINK_YOU), 0);
}

TEST(LuckyWheel, TheFirstSpinEverIsFreeStopsOnTheDrawnSectorAndPaysIt) {
    Wheel game;
    WhellSurfPanel& wheel = game.open();
    // Five daily spins plus the one added on the very first opening. Most other tests set
    // AD_FirstWhellSurfRun to 0 before opening to keep this extra spin out of their counts.
    EXPECT_EQ(game.todayCount(), 6) << "the first opening adds a spin";
    EXPECT_EQ(Prefs::getInt("AD_FirstWhellSurfRun"), 0);
    EXPECT_TRUE(game.shown("Button_Surf"));
    EXPECT_FALSE(game.shown("Button_AD"));
    EXPECT_TRUE(game.shown("Root_WhellSurf/frame_left/light_indicator_green"));
    EXPECT_EQ(game.text("Text_left"), "今日剩余次数：6");
    EXPECT_EQ(game.text("Root_WhellSurf/Image_WhellSurf/Text_1"), "10个金币");
    EXPECT_TRUE(game.ads().bannerVisible());

    // Gold is read before the tap, so the comparison after the spin holds whichever prize was
    // drawn.
    const int gold = GameManager::GetInstance().getGoldCount();
    game.tap(at("Button_Surf"));
    // Both values are fixed by the tap. Copying them now lets the end of the spin be compared with
    // what was drawn at its start.
    const Award award = wheel.award;
    const float stop = wheel.radians;
    EXPECT_EQ(sectorAt(stop), award);
    game.tap(at("Button_Back"));
    EXPECT_NE(game.find(kWheel), nullptr) << "no closing while it spins";
    game.spinOut();
    EXPECT_NEAR(rotationOf(game.wheelAngle()), stop, 1.0f) << "stops on the drawn angle";
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + WhellSurfPanel::goldOf(award));
    eng::GameObject* box = game.find("Canvas_ui/Root/messageBox(Clone)");
    if (award == Award::THINK_YOU) EXPECT_TRUE(!box || !box->activeSelf());
    else
        EXPECT_EQ(box->find("root/message")->getComponent<eng::Text>()->text,
                  "已获得" + std::to_string(WhellSurfPanel::goldOf(award)) + "个法郎！");
    // The spin takes one from 6 and uses up the unlock, so the panel swaps the spin button for the
    // video button and the green light for the red one.
    EXPECT_EQ(game.todayCount(), 5);
    EXPECT_EQ(game.text("Text_left"), "剩余抽奖次数：5");
    EXPECT_TRUE(game.shown("Button_AD"));
    EXPECT_FALSE(game.shown("Button_Surf"));
    EXPECT_TRUE(game.shown("Root_WhellSurf/frame_left/light_indicator_red"));
    EXPECT_EQ(Prefs::getInt("AD_CanWhellSurfRun"), 0);
}

TEST(LuckyWheel, FiveSpinsADayTheSixthIsRefusedAndTheNextDayStartsAgain) {
    Wheel game;
    // Must be written before the panel opens, since opening is what hands out the free first spin
    // and its extra count.
    Prefs::setInt("AD_FirstWhellSurfRun", 0);
    game.open();
    EXPECT_TRUE(game.shown("Button_AD")) << "every spin after the first ever needs a video";
    for (int i = 0; i < WhellSurfPanel::kDailySpins; ++i) {
        // unlock insists on the video button, so each round also proves that the spin before it
        // locked the wheel again.
        game.unlock();
        game.spin();
    }
    EXPECT_EQ(game.todayCount(), 0);
    EXPECT_FALSE(game.shown("Button_AD"));
    EXPECT_FALSE(game.shown("Button_Surf"));
    EXPECT_EQ(game.text("Text_left"), "今日次数已用完，明天还有，再来呦!");
    // The spin button is hidden by now, so its handler is called directly with the button: the
    // refusal must not depend on the button being out of reach.
    game.panel().Click(game.find(at("Button_Surf")));
    EXPECT_FALSE(game.panel().isStartRun) << "the sixth spin is refused";

    game.tap(at("Button_Back"));
    game.advance(0.5);
    ASSERT_EQ(game.find(kWheel), nullptr);
    game.open();
    EXPECT_FALSE(game.shown("Button_AD"));
    EXPECT_FALSE(game.shown("Button_Surf"));
    game.tap(at("Button_Back"));
    game.advance(0.5);

    // Moves the calendar on by one day, which gives the next opening a key with no saved count and
    // so five spins again.
    eng::WallClock::advance(kDay);
    game.open();
    EXPECT_EQ(game.todayCount(), 5);
    EXPECT_TRUE(game.shown("Button_Surf")) << "the last spin of yesterday left the unlock";
    game.spin();
    EXPECT_EQ(game.todayCount(), 4);
    EXPECT_TRUE(game.shown("Button_AD"));
}

TEST(LuckyWheel, TheLastSpinOfADayKeepsTheUnlockForTheNextDay) {
    Wheel game;
    Prefs::setInt("AD_FirstWhellSurfRun", 0);
    const eng::LocalDateTime d = GameManager::nowTime();
    // One spin left and already unlocked: the next spin is the last of the day. An ordinary spin
    // sets the unlock back to 0, but this one has to leave it at 1 even though both buttons
    // disappear.
    Prefs::setInt(WhellSurfPanel::dayKey(d.year, d.month, d.day), 1);
    Prefs::setInt("AD_CanWhellSurfRun", 1);
    game.open();
    game.spin();
    EXPECT_FALSE(game.shown("Button_Surf"));
    EXPECT_FALSE(game.shown("Button_AD"));
    EXPECT_EQ(Prefs::getInt("AD_CanWhellSurfRun"), 1) << "the exhausted wheel leaves the unlock";
    game.tap(at("Button_Back"));
    game.advance(0.5);
    eng::WallClock::advance(kDay);
    game.open();
    EXPECT_TRUE(game.shown("Button_Surf")) << "the next day's first spin needs no video";
}

// Joined without padding, 2026-1-11 and 2026-11-1 would both read 2026111 and share one count.
// With two digits for month and day the keys are 20260111 and 20261101, so the spin used in
// January leaves November at 5.
TEST(LuckyWheel, DaysKeepApartCountsThatShareTheirDigits) {
    // 11 January and 1 November of the same year.
    eng::testing::HarnessOptions o;
    o.wallClock = 1768089600 + 12 * 3600; // 2026-01-11 12:00 UTC
    Wheel game(o);
    Prefs::setInt("AD_FirstWhellSurfRun", 0);
    Prefs::setInt("AD_CanWhellSurfRun", 1);
    game.open();
    EXPECT_EQ(game.panel().KEY_GetWhellSurfCount, "AD_GetWhellSurfCount20260111");
    game.spin();
    EXPECT_EQ(game.todayCount(), 4);
    game.tap(at("Button_Back"));
    game.advance(0.5);
    eng::WallClock::setFixed(1793534400); // 2026-11-01 12:00 UTC
    game.open();
    EXPECT_EQ(game.panel().KEY_GetWhellSurfCount, "AD_GetWhellSurfCount20261101");
    EXPECT_EQ(game.todayCount(), 5);
}

// The panel keeps the day it was opened on: spins after midnight spend that day's count, the new
// day's count stays whole until a panel is opened on it.
TEST(LuckyWheel, APanelLeftOpenOverMidnightSpendsOnTheDayItWasOpened) {
    eng::testing::HarnessOptions o;
    o.wallClock = 1767225600 + kDay - 60; // 2026-01-01 23:59 UTC
    Wheel game(o);
    // Both keys are built by hand, because todayCount follows the clock and would switch to the
    // new day halfway through.
    const std::string opened = WhellSurfPanel::dayKey(2026, 1, 1), next = WhellSurfPanel::dayKey(2026, 1, 2);
    Prefs::setInt("AD_FirstWhellSurfRun", 0);
    Prefs::setInt("AD_CanWhellSurfRun", 1);
    Prefs::setInt(opened, 2);
    game.open();
    ASSERT_EQ(game.panel().KEY_GetWhellSurfCount, opened) << "opened before midnight";
    // 23:59 plus 120 seconds is 00:01 on the 2nd, while the panel stays open with the key of the
    // 1st.
    eng::WallClock::advance(120);
    ASSERT_EQ(GameManager::nowTime().day, 2);

    game.spin();
    // The fallback of -1 keeps a count that was never saved apart from one that has reached 0,
    // which matters for the check after the second spin.
    EXPECT_EQ(Prefs::getInt(opened, -1), 1);
    EXPECT_EQ(game.text("Text_left"), "剩余抽奖次数：1");
    game.unlock();
    game.spin();
    EXPECT_EQ(Prefs::getInt(opened, -1), 0);
    EXPECT_FALSE(game.shown("Button_Surf")) << "the day it was opened on is spent";
    EXPECT_FALSE(game.shown("Button_AD"));
    // Not even a full count may be stored for the new day; the key must not exist before a panel
    // opens on that day.
    EXPECT_FALSE(Prefs::hasKey(next));

    game.tap(at("Button_Back"));
    game.advance(0.5);
    game.open();
    EXPECT_EQ(game.panel().KEY_GetWhellSurfCount, next);
    EXPECT_EQ(game.todayCount(), 5);
    // The second spin emptied the old day's count and so kept its unlock, which carries over to
    // the new day.
    EXPECT_TRUE(game.shown("Button_Surf"));
}

TEST(LuckyWheel, AVideoRewardAfterTheWheelClosedStillUnlocksTheNextSpin) {
    Wheel game;
    Prefs::setInt("AD_FirstWhellSurfRun", 0);
    game.open();
    game.tap(at("Button_AD"));
    EXPECT_FALSE(game.panel().isShowReward);
    game.tap(at("Button_Back"));
    game.advance(0.5);
    ASSERT_EQ(game.find(kWheel), nullptr);
    // The panel is gone when the video ends, so the reward can't rely on it and has to reach the
    // saved flag. The next opening reads that flag and shows the spin button.
    game.ads().finishVideo(eng::Services::settings().rewardId);
    EXPECT_EQ(Prefs::getInt("AD_CanWhellSurfRun"), 1);
    game.frames(1);
    game.open();
    EXPECT_TRUE(game.shown("Button_Surf"));
    EXPECT_FALSE(game.shown("Button_AD"));
}

TEST(LuckyWheel, ClosingWithoutWatchingAsksForAFullScreenVideoAndHidesTheBanner) {
    Wheel game;
    game.open();
    game.log().clear();
    game.tap(at("Button_Back"));
    EXPECT_TRUE(game.log().contains("进来了不看广告，就想白嫖，没门"));
    game.advance(0.5);
    EXPECT_EQ(game.find(kWheel), nullptr);
    EXPECT_FALSE(game.ads().bannerVisible());
    EXPECT_EQ(Prefs::getInt("AD_CanWhellSurfRun"), 1) << "closing keeps the unlock";
}

namespace {
// Frames of the harness length until the spin's clock is just short of its turning phase.
void runToJustBeforeSettling(Wheel& game) {
    // Stops while one more normal frame would reach or pass kSpinSeconds, so the caller decides
    // how long the frame is that crosses the border.
    const double dt = game.options().frameTime;
    while (game.panel().timeAnimation + dt < WhellSurfPanel::kSpinSeconds) game.frames(1);
}
} // namespace

TEST(LuckyWheel, ATinyLastTurningFrameDoesNotMakeTheWheelCrawl) {
    Wheel game;
    WhellSurfPanel& wheel = game.open();
    game.tap(at("Button_Surf"));
    runToJustBeforeSettling(game);
    constexpr double kTiny = 1e-4;
    // This frame ends half of kTiny before the border and the next one, kTiny long, ends half of
    // it beyond. The turning phase thus closes on a frame of 0.0001 seconds.
    game.engine().frame(WhellSurfPanel::kSpinSeconds - wheel.timeAnimation - kTiny / 2);
    game.engine().frame(kTiny); // the last frame of the turning phase
    ASSERT_GE(wheel.timeAnimation, WhellSurfPanel::kSpinSeconds);
    // So short a frame leaves a very small sppedLast. The wheel must still come to rest within 8
    // seconds, so its settling can't hang on that value alone.
    ASSERT_LT(wheel.sppedLast, 0.1f);
    ASSERT_TRUE(wheel.isStartRun);
    game.spinOut(8);
    EXPECT_NEAR(rotationOf(game.wheelAngle()), wheel.radians, 1.0f);
}

TEST(LuckyWheel, AHugeFrameWhileSettlingAddsNoTurn) {
    Wheel game;
    WhellSurfPanel& wheel = game.open();
    game.tap(at("Button_Surf"));
    runToJustBeforeSettling(game);
    // Degrees still to turn forward, from 0 up to 360. With the stop at 10 and the wheel at 350,
    // 10 - 350 = -340 wraps to 20. A wheel one degree past its stop would read 359, so
    // overshooting never looks like being close.
    auto left = [&] { return rotationOf(wheel.radians - rotationOf(game.wheelAngle())); };
    // Close enough that one capped step would carry the wheel past its stop.
    while (wheel.isStartRun && left() >= wheel.sppedLast * 0.5f) game.frames(1);
    ASSERT_TRUE(wheel.isStartRun);
    const float before = game.wheelAngle();
    const float remaining = left();
    game.engine().frame(30);
    game.spinOut(2);
    EXPECT_NEAR(rotationOf(game.wheelAngle()), wheel.radians, 1.0f);
    // An end near the stop could also be reached by going once more around. Bounding the turn by
    // the distance left before the long frame rules that out; 0.01 allows for float rounding.
    EXPECT_LE(game.wheelAngle() - before, remaining + 0.01f) << "the wheel never passed its stop";
}

TEST(LuckyWheel, AHugeFrameWhileTurningStillSettlesOnTheStop) {
    Wheel game;
    WhellSurfPanel& wheel = game.open();
    game.tap(at("Button_Surf"));
    game.frames(10);
    // Thirty seconds in one frame would take the speed far below its end value if the slow-down
    // were applied unchecked; it must halt exactly at kEndSpeed and leave the wheel able to
    // settle.
    game.engine().frame(30);
    EXPECT_FLOAT_EQ(wheel.speed, WhellSurfPanel::kEndSpeed) << "the slow-down does not overshoot";
    game.spinOut(12);
    EXPECT_NEAR(rotationOf(game.wheelAngle()), wheel.radians, 1.0f);
}

TEST(LuckyWheel, TheHudWheelButtonLabelFollowsTheDeviceLanguage) {
    for (const char* lang : {"zh", "en"}) {
        eng::testing::HarnessOptions o;
        o.language = lang;
        GameHarness game(o);
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // the HUD shows the wheel button
        game.enterLevel(1);
        auto* label = game.get("Canvas_ui/Root/uiPanel/Button_WheelSurf/Text").getComponent<eng::Text>();
        if (std::string(lang) == "zh") {
            EXPECT_EQ(label->text, "免费提示");
        } else {
            EXPECT_EQ(label->text, "Free tip");
            EXPECT_EQ(label->fontSize, WheelSurfMutiLanguage::kOtherFontSize);
        }
    }
}

// The prize message and the spins-left line after a spin show only the player's language.
TEST(LuckyWheel, AfterASpinTheMessageAndTheSpinsLeftReadInThePlayersLanguage) {
    struct Want {
        const char* lang;
        std::string title, won, left;
    };
    for (const Want& w : {Want{"zh", "提示", "已获得15个法郎！", "剩余抽奖次数：5"},
                          Want{"en", "Notice", "You won 15 gold!", "Spins left: 5"}}) {
        SCOPED_TRACE(w.lang);
        eng::testing::HarnessOptions o;
        o.language = w.lang;
        Wheel game(o);
        WhellSurfPanel& wheel = game.open();
        // Seeded after opening and right before the tap, so the draw made by the tap is the same
        // in both languages.
        eng::Random::seed(1);
        game.tap(at("Button_Surf"));
        // The prize is paid from this field when the spin ends, so setting it after the tap
        // decides the message. A drawn blank would show no box and leave nothing to read.
        wheel.award = Award::GOLD_15; // the stop angle stays as drawn; only the prize is fixed
        game.spinOut();
        eng::GameObject* box = game.find("Canvas_ui/Root/messageBox(Clone)");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->find("root/message")->getComponent<eng::Text>()->text, w.won);
        EXPECT_EQ(box->find("root/message1")->getComponent<eng::Text>()->text, w.title);
        EXPECT_EQ(game.text("Text_left"), w.left);
    }
}
