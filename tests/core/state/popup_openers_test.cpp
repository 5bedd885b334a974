/*
 * Calls the game manager's popup openers and checks three things about each popup: whether it may
 * open now, which parent it lands under, and when it goes away. Most checks count children of the
 * UI root by name, so a refused opening shows up as an unchanged count. Timed popups are stepped
 * to just before and just after their limit. Some openers also depend on state set beforehand,
 * such as network reachability, saved settings or the language, so that state must be in place
 * before the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/content_copy.h"
#include "tests/support/popup_level.h"
#include "core/state/GameManager.h"
#include "core/texts/GameTIshi.h"
#include "core/texts/otherInfo.h"
#include "engine/services/device_service.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
constexpr const char* kUi = "Canvas_ui/Root";
constexpr const char* kTip = "Canvas_ui/Root/tipPanel(Clone)";
// The opener that takes a time and a callback uses this panel. The one that takes only a row uses
// the panel above.
constexpr const char* kTipNew = "Canvas_ui/Root/tipPanel_new(Clone)";

// The shipped content plus stand-ins for the popups of the menus and the death screen.
std::filesystem::path contentWithMenuPopups() {
    return contentCopy("opener", [](const std::filesystem::path& d) {
        // Opening a file for writing does not create its folder, so this one must exist before the
        // loop.
        std::filesystem::create_directories(d / "help");
        const char* const templates[] = {"help/helpPanel",
                                         "Prefabs/public/PJPanel",
                                         "Prefabs/public/MailPanel",
                                         "Prefabs/public/WhellSurfPanel",
                                         "Prefabs/public/sleepPanel",
                                         "Prefabs/public/gotoChina",
                                         "Prefabs/public/BlackScreen"};
        for (const char* t : templates) {
            // The node is named after the last part of the path: "help/helpPanel" becomes
            // help/helpPanel.json with the name "helpPanel". The openers then add "(Clone)", which
            // the tests look for.
            const std::string name = std::filesystem::path(t).filename().string();
            std::ofstream(d / (std::string(t) + ".json")) << "{\"name\": \"" << name << "\"}";
        }
    });
}

struct Level : PopupLevel {
    explicit Level(const std::string& lang = "zh") : PopupLevel(contentWithMenuPopups(), lang) {}
    // Looks only at children of the UI root itself, so a popup placed deeper, for example under
    // the HUD, is not counted.
    int count(const std::string& name) { return childrenNamed(kUi, name); }
};
} // namespace

TEST(TipToast, ShowsItsRowTwoSecondsThenFadesTheFirstTimerEndsIt) {
    Level game;
    game.gm().showTip(22);
    eng::Ref<eng::GameObject> toast(game.find(kTip));
    ASSERT_TRUE(toast);
    EXPECT_EQ(game.text(std::string(kTip) + "/info/Text"), GameTIshi::getInfo(22));
    eng::Image* image = game.get(std::string(kTip) + "/info").getComponent<eng::Image>();
    game.advance(0.5);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);

    game.advance(0.5);
    // The toast is 1 s old here. A repeated row must not extend it.
    game.gm().showTip(22); // the same row is not restarted
    game.advance(0.5);
    // Shown at 1.5 s. If this row restarted the timer, the toast would stay fully visible until
    // 3.5 s.
    game.gm().showTip(3); // a new row replaces the text, yet the first timer still ends the toast
    EXPECT_EQ(game.find(kTip), toast.get());
    EXPECT_EQ(game.text(std::string(kTip) + "/info/Text"), GameTIshi::getInfo(3));
    game.advance(0.5 + 0.25); // 2.25 s: fading
    ASSERT_TRUE(toast);
    EXPECT_LT(image->alpha(), 1.0f);
    game.advance(0.3); // 2.55 s
    EXPECT_FALSE(toast);
    // Brings the time to 3.55 s, just past the 3.5 s at which the second row's own timer would
    // end.
    game.advance(1.0); // the second row's timer finds nothing
    game.gm().showTip(22);
    EXPECT_TRUE(game.find(kTip)) << "a new toast after the old one ended";
    EXPECT_EQ(game.count("tipPanel(Clone)"), 1);
}

TEST(TipToast, TheTimedToastRunsAReplacedCallbackAtOnceAndGivesTheNewRowItsFullTime) {
    Level game("en");
    std::vector<std::string> ran;
    game.gm().showTip(1, 3.0f, [&] { ran.push_back("first"); });
    game.advance(1.0);
    // Row 1 is still showing, so this call is ignored and its callback is dropped: "same row" must
    // never appear in the list.
    game.gm().showTip(1, 3.0f, [&] { ran.push_back("same row"); });
    // A different row takes over. The callback of the replaced row runs at once instead of being
    // lost, and the new row starts its own 2 s.
    game.gm().showTip(2, 2.0f, [&] { ran.push_back("second"); });
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_EQ(game.text(std::string(kTipNew) + "/info/Text"), "Select an item, then tap where to use it.");
    // Counted from the second row: at 2.5 s it is halfway through the fade, and at 3.1 s it is
    // gone and its callback has run.
    game.advance(2.5); // 2 s shown, then a 1 s fade
    EXPECT_TRUE(game.find(kTipNew));
    game.advance(0.6);
    EXPECT_FALSE(game.find(kTipNew));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST(PopupOpeners, SingleInstanceRules) {
    Level game;
    int talkEnded = 0;
    game.gm().showTalk(
        1, [&] { ++talkEnded; }, kUi);
    game.gm().showTalk(
        2, [&] { ++talkEnded; }, kUi);
    EXPECT_EQ(game.count("talkPanel(Clone)"), 1) << "a talk is refused while the panel exists";
    // Destroying the panel directly stands for its closing. It does not run the end callback, so
    // talkEnded stays 0, and the refused talk's callback does not run either.
    game.world().destroy(game.find("Canvas_ui/Root/talkPanel(Clone)"));
    game.frames(1);
    game.gm().showTalk(
        3, [] {}, kUi);
    EXPECT_EQ(game.count("talkPanel(Clone)"), 1) << "after it closed the next talk opens";
    EXPECT_EQ(talkEnded, 0);

    // Unlike talks, choices have no guard against a second panel.
    game.gm().showSele(
        1, [](int) {}, 2);
    game.gm().showSele(
        2, [](int) {}, 2);
    EXPECT_EQ(game.count("selePanel(Clone)"), 2) << "every choice opens a panel";

    game.gm().showUpdataSJ();
    game.gm().showUpdataSJ();
    EXPECT_EQ(game.count("UpdataSJ(Clone)"), 1);

    game.gm().showMessageFirst();
    eng::Ref<eng::GameObject> box(game.find("Canvas_ui/Root/messageBox(Clone)"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->activeSelf()) << "made ready, hidden";
    // Preparing the box again and then showing a message must both find the existing one. The
    // reference taken above turns active, which proves it is the same object.
    game.gm().showMessageFirst();
    game.gm().showMessage("提示", "内容", 0);
    EXPECT_EQ(game.count("messageBox(Clone)"), 1);
    EXPECT_TRUE(box->activeSelf());

    // Kept references die with their scene: the next level gets fresh popups.
    game.enterLevel(1);
    game.gm().showTalk(
        4, [] {}, kUi);
    game.gm().showMessage("提示", "新场景", 0);
    EXPECT_EQ(game.count("talkPanel(Clone)"), 1);
    EXPECT_EQ(game.count("messageBox(Clone)"), 1);
}

TEST(PopupOpeners, NoNetworkPanelOnlyForItsTimerWithoutNetworkAndItQuits) {
    Level game("en");
    // The panel opens only if the id passed in equals this one and the network is unreachable. The
    // first two calls each break one of these conditions.
    game.gm().NetTimeId = 7;
    game.gm().showNoNetPanel(7, nullptr);
    EXPECT_EQ(game.count("NoNetPanel(Clone)"), 0) << "the network is there";
    game.device().setReachable(false);
    game.gm().showNoNetPanel(8, nullptr);
    EXPECT_EQ(game.count("NoNetPanel(Clone)"), 0) << "another timer";
    // Both conditions hold now, and calling twice still gives a single panel.
    game.gm().showNoNetPanel(7, nullptr);
    game.gm().showNoNetPanel(7, nullptr);
    EXPECT_EQ(game.count("NoNetPanel(Clone)"), 1);
    const std::string root = "Canvas_ui/Root/NoNetPanel(Clone)/root";
    EXPECT_EQ(game.text(root + "/taitl"), otherInfo::getInfo(14));
    EXPECT_EQ(game.text(root + "/miaoshu"), otherInfo::getInfo(15));
    EXPECT_EQ(game.text(root + "/121"), otherInfo::getInfo(16));
    EXPECT_EQ(game.text(root + "/leaveGame/Text"), "Leave game");
    game.advance(0.4);
    game.tap(root + "/leaveGame");
    EXPECT_TRUE(game.device().quitRequested());
}

TEST(PopupOpeners, NoVideoNoticeShowsItsLanguageAndClosesInFourTenths) {
    Level game("en");
    game.gm().showNoAdsPanel();
    const std::string root = "Canvas_ui/Root/NoAdsPanel(Clone)/root";
    eng::Ref<eng::GameObject> panel(game.find("Canvas_ui/Root/NoAdsPanel(Clone)"));
    ASSERT_TRUE(panel);
    // The panel carries both languages as child nodes and shows only the one that matches.
    EXPECT_TRUE(game.get(root + "/message/en").activeSelf());
    EXPECT_FALSE(game.get(root + "/message/cn").activeSelf());
    game.advance(0.4);
    game.tap(root + "/close");
    // After the tap on close, the panel is still there at 0.3 s and gone at 0.45 s.
    game.advance(0.3);
    EXPECT_TRUE(panel) << "still closing";
    game.advance(0.15);
    EXPECT_FALSE(panel);
}

TEST(PopupOpeners, EachPopupGoesUnderItsParent) {
    Level game;
    const std::string hud = "Canvas_ui/Root/uiPanel";
    game.gm().reqHelp();
    EXPECT_TRUE(game.find(hud + "/helpPanel(Clone)")) << "the walkthrough goes under the HUD";
    game.gm().reqHelp12();
    // The first walkthrough sits under the HUD, where count does not look. Zero here means
    // reqHelp12 added none under the UI root.
    EXPECT_EQ(game.count("helpPanel(Clone)"), 0) << "a live walkthrough is not opened twice";
    game.gm().showPJPanel();
    EXPECT_TRUE(game.find(hud + "/PJPanel(Clone)"));
    game.gm().showMailPanel();
    game.gm().ShowWhellSurfPanel();
    EXPECT_EQ(game.count("MailPanel(Clone)"), 1) << "beside the HUD, under its parent";
    EXPECT_EQ(game.count("WhellSurfPanel(Clone)"), 1);
    game.gm().showDead(1, 2, "", 0.5f);
    // The death screen belongs to the scene canvas, not to the UI root like the other popups.
    EXPECT_TRUE(game.find("Canvas_scene/PanelRoot/BlackScreen(Clone)"));

    game.world().destroy(game.find(hud + "/helpPanel(Clone)"));
    game.frames(1);
    game.gm().reqHelp12();
    EXPECT_EQ(game.count("helpPanel(Clone)"), 1) << "once the first is gone it opens under the UI root";
}

TEST(PopupOpeners, SleepPanelShowsItsTipWhenItsTimeIsUp) {
    Level game;
    game.gm().showSelep(22, 1.5f);
    EXPECT_EQ(game.count("sleepPanel(Clone)"), 1);
    // The sleep time is 1.5 s, so the tip must be missing at 1.4 s and present at 1.6 s.
    game.advance(1.4);
    EXPECT_FALSE(game.find(kTip));
    game.advance(0.2);
    ASSERT_TRUE(game.find(kTip));
    EXPECT_EQ(game.text(std::string(kTip) + "/info/Text"), GameTIshi::getInfo(22));
}

TEST(PopupOpeners, ChinaNoticeOnlyForAChineseFirstStart) {
    struct Case {
        const char* lang;
        int hasInit;
        int isInChina;
    };
    // Only the first case meets both conditions, Chinese and not yet initialised. isInChina is the
    // expected saved value and also the expected number of notices.
    for (Case c : {Case{"zh", 0, 1}, Case{"zh", 1, 0}, Case{"en", 0, 0}}) {
        SCOPED_TRACE(std::string(c.lang) + " hasInit " + std::to_string(c.hasInit));
        Level game(c.lang);
        eng::Prefs::setInt("hasInit", c.hasInit);
        game.gm().showChinaPanel(1, nullptr);
        // The default of -1 tells a setting that was never written from one written as 0, so the
        // refusing cases must store their 0 as well.
        EXPECT_EQ(eng::Prefs::getInt("isInChina", -1), c.isInChina);
        EXPECT_EQ(game.count("gotoChina(Clone)"), c.isInChina);
    }
}

TEST(PopupOpeners, WaitingSpinnerTimesAndReplacement) {
    Level game;
    constexpr const char* kSpinner = "Canvas_ui/Root/waiting(Clone)";
    game.gm().showWaiting(0);
    eng::Ref<eng::GameObject> first(game.find(kSpinner));
    ASSERT_TRUE(first) << "in a level the spinner goes under the UI root";
    game.advance(10);
    EXPECT_TRUE(first) << "no time: it stays";
    game.gm().setGoldCount(1);
    game.frames(1);
    EXPECT_FALSE(first) << "a gold change closes it";

    game.gm().showWaiting(5);
    eng::Ref<eng::GameObject> timed(game.find(kSpinner));
    // The first wait runs out at 5 s. Replacing the spinner at 3 s does not stop it, so the new
    // one is still there at 4.9 s and gone by 5.1 s, although it was opened without a time.
    game.advance(3);
    game.gm().showWaiting(0); // replaces it; the first wait still closes whichever is kept
    game.frames(1);
    eng::Ref<eng::GameObject> second(game.find(kSpinner));
    EXPECT_FALSE(timed);
    ASSERT_TRUE(second);
    game.advance(1.9);
    EXPECT_TRUE(second);
    game.advance(0.2);
    EXPECT_FALSE(second);
    // The manager's own reference must be empty too, not only the one held by this test.
    EXPECT_FALSE(GameManager::waitingPanel);
}
