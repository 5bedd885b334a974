/*
 * Plays the home menu through taps and checks its pop-ups, the daily reward, the consent, the
 * restart after a finished game and the ways into and out of a level. State passes between starts
 * through Prefs: a test writes the keys, then reopenHome() or restartGame() builds a new menu that
 * reads them. Player::FirstStart brings up reward and consent at once, while the default player
 * has a free menu and zero gold. Pop-ups are children of Canvas_ui/Root, so layer() tells both
 * whether one exists and which of two lies on top. Animations and delays pass only through
 * advance().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/store/SQLManager.h"
#include "core/store/reData.h"
#include "engine/audio/audio_system.h"
#include "engine/base/wall_clock.h"
#include "engine/scene/resources.h"
#include "engine/services/device_service.h"
#include "engine/services/fake_http_client.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "menus/home/homePanel.h"
#include "menus/home/showGX.h"
#include "menus/home/toStartScene.h"

using eng::Prefs;
using Player = GameHarness::Player;

namespace {

// homePanel belongs to the scene, so its path has no "(Clone)", unlike the pop-ups instantiated
// under kUi.
constexpr const char* kMenu = "Canvas_ui/Root/homePanel/root/";
constexpr const char* kUi = "Canvas_ui/Root/";

std::string menu(const std::string& node) { return kMenu + node; }
std::string popup(const std::string& node) { return kUi + node; }

// Returns a readable marker when the object or its text is missing, so a comparison fails with the
// path in its message and does not crash on a null pointer.
std::string textOf(GameHarness& game, const std::string& path) {
    eng::GameObject* o = game.find(path);
    if (!o) return "<missing " + path + ">";
    auto* t = o->getComponent<eng::Text>();
    return t ? t->text : "<no text>";
}

// The recorder lists what was played since the harness started, so counts add up over a whole
// test.
eng::AudioRecorder& sounds(GameHarness& game) { return game.engine().ext<eng::AudioSystem>().recorder(); }

// The index of a child of the popup root, -1 when it is not there.
int layer(GameHarness& game, const std::string& name) {
    // Later children are drawn over earlier ones, so the greater index is the one on top.
    eng::GameObject& ui = game.get("Canvas_ui/Root");
    for (int i = 0; i < ui.childCount(); ++i)
        if (ui.child(i)->name() == name) return i;
    return -1;
}

// Starts the home scene again in the same run, as going home does.
void reopenHome(GameHarness& game) {
    game.loadScene("home");
    game.frames(1);
}

} // namespace

TEST(HomeMenu, FirstStartGrantsTheDailyRewardThenAsksForConsent) {
    GameHarness game({}, Player::FirstStart);
    // The reward is already in: the harness has started the home scene by the time its constructor
    // returns.
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 5);
    EXPECT_EQ(GameManager::GetInstance().getTipsCount(), 2);
    // The date is stored without leading zeros, a form that the reward cases further down rely on.
    EXPECT_EQ(Prefs::getString("LastLoginTime"), "2026/1/1");
    EXPECT_EQ(textOf(game, menu("Gold/Text")), "5");
    ASSERT_GE(layer(game, "LoginEveryday(Clone)"), 0);
    EXPECT_GT(layer(game, "clausePanel(Clone)"), layer(game, "LoginEveryday(Clone)")) << "consent lies above";
    EXPECT_FALSE(game.canTap(menu("start_btn"))) << "the consent covers the menu";
    EXPECT_FALSE(game.find(menu("MoreGame_btn"))->activeSelf());
    EXPECT_TRUE(game.find(menu("exit_btn"))->activeSelf());
    EXPECT_EQ(textOf(game, menu("sport_btn/Text")), "支持我们");
}

TEST(HomeMenu, AcceptingTheConsentKeepsItAwayAndTheRewardComesOncePerDay) {
    GameHarness game({}, Player::FirstStart);
    game.advance(0.5);
    // The consent has to go first, because it lies above the reward panel and would catch the tap
    // on its close button.
    game.tap(popup("clausePanel(Clone)/root/agree"));
    EXPECT_EQ(Prefs::getInt("ClauseAgree"), 1);
    game.advance(0.35);
    EXPECT_EQ(game.find(popup("clausePanel(Clone)")), nullptr);
    game.tap(popup("LoginEveryday(Clone)/root/close"));
    game.advance(0.5);
    EXPECT_EQ(game.find(popup("LoginEveryday(Clone)")), nullptr);
    EXPECT_TRUE(game.canTap(menu("start_btn")));

    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting wipes nothing
    // The clock is not moved, so this start falls on the same day as the first.
    game.restartGame();
    EXPECT_EQ(layer(game, "clausePanel(Clone)"), -1);
    EXPECT_EQ(layer(game, "LoginEveryday(Clone)"), -1);
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 5) << "no second reward on the same day";
    game.enterLevel(1);
    // 122 is the level number of the home scene, so this is a return to the menu and not another
    // level.
    game.enterLevel(122);
    EXPECT_EQ(game.scene(), "home");
    EXPECT_EQ(GameManager::GetInstance().getTipsCount(), 2);
    EXPECT_EQ(layer(game, "LoginEveryday(Clone)"), -1);
}

TEST(HomeMenu, DecliningTheConsentQuitsAndAsksAgainNextStart) {
    GameHarness game({}, Player::FirstStart);
    game.advance(0.5);
    game.tap(popup("clausePanel(Clone)/root/yxxk"));
    // The document opens above the consent and must be closed before the consent's own buttons can
    // be reached again.
    EXPECT_GT(layer(game, "userAgreementPanel(Clone)"), layer(game, "clausePanel(Clone)"));
    game.tap(popup("userAgreementPanel(Clone)/root/close"));
    game.advance(0.5);
    game.tap(popup("clausePanel(Clone)/root/yszc"));
    EXPECT_GE(layer(game, "PrivacyPolicyPanel(Clone)"), 0);
    game.tap(popup("PrivacyPolicyPanel(Clone)/root/close"));
    game.advance(0.5);
    EXPECT_FALSE(game.device().quitRequested());
    game.tap(popup("clausePanel(Clone)/root/cancel"));
    EXPECT_TRUE(game.device().quitRequested());
    // Declining leaves no answer behind, and that is what makes the next start ask again.
    EXPECT_FALSE(Prefs::hasKey("ClauseAgree"));
    game.restartGame();
    EXPECT_GE(layer(game, "clausePanel(Clone)"), 0);
}

TEST(HomeMenu, AConsentPanelMadeAfterAnyAnswerOtherThanZeroRemovesItself) {
    for (int answer : {0, 1, 2, -1}) {
        SCOPED_TRACE(answer);
        GameHarness game;
        Prefs::setInt("ClauseAgree", answer);
        // The Ref turns false once its object is destroyed, so it can be tested after the frame in
        // which the panel may remove itself. A plain pointer would dangle there.
        eng::Ref<eng::GameObject> panel(eng::Resources::instantiate("Prefabs/public/clausePanel", game.find(kUi)));
        ASSERT_TRUE(panel);
        game.frames(1);
        EXPECT_EQ(static_cast<bool>(panel), answer == 0);
    }
}

TEST(HomeMenu, TheRewardFollowsTheLocalCalendarDay) {
    struct Case {
        const char* stored;
        // Unix time in seconds. The value used below falls on 10 March 2025.
        std::int64_t now;
        bool granted;
        const char* storedAfter;
    };
    // The first row shows that dates are compared as numbers: as text "2025/3/9" sorts after
    // "2025/3/10", and the reward would not come. The third row has a stored day later than today,
    // which grants nothing and keeps the later date.
    const Case cases[] = {
        {"2025/3/9", 1741593600, true, "2025/3/10"},   // the next morning
        {"2025/3/10", 1741593600, false, "2025/3/10"}, // again the same day
        {"2025/3/11", 1741593600, false, "2025/3/11"}, // clock set back: nothing, nothing lowered
        {"2024/12/31", 1741593600, true, "2025/3/10"},
        {"garbage", 1741593600, true, "2025/3/10"}, // unreadable: as if never rewarded
    };
    for (const Case& c : cases) {
        GameHarness game;
        Prefs::setString("LastLoginTime", c.stored);
        // The stored day and the clock must both be set before the scene is reopened, since the
        // new menu decides on the reward as it starts.
        eng::WallClock::setFixed(c.now);
        const int gold = GameManager::GetInstance().getGoldCount();
        reopenHome(game);
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + (c.granted ? 5 : 0)) << c.stored;
        EXPECT_EQ(layer(game, "LoginEveryday(Clone)") >= 0, c.granted) << c.stored;
        EXPECT_EQ(Prefs::getString("LastLoginTime"), c.storedAfter) << c.stored;
    }
}

TEST(HomeMenu, AWipeBringsTheRewardAndTheConsentBackOnTheSameDay) {
    GameHarness game;
    GameManager::GetInstance().setGoldCount(10);
    reData::clearAllData();
    reopenHome(game);
    // The 10 gold survive the wipe and the reward of 5 comes on top, as the last reward day is
    // forgotten.
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 15);
    EXPECT_GE(layer(game, "LoginEveryday(Clone)"), 0);
    EXPECT_GE(layer(game, "clausePanel(Clone)"), 0);
}

TEST(HomeMenu, StartLeadsIntoLevelOne) {
    GameHarness game;
    game.tap(menu("start_btn"));
    EXPECT_EQ(sounds(game).count("music/btnCommon"), 1);
    // Loading takes several frames, so the test waits for the scene by name; two more frames let
    // the level set itself up.
    game.runUntilScene("gameScene");
    game.frames(2);
    EXPECT_EQ(GameManager::cur_level, 1);
    EXPECT_EQ(Prefs::getInt("curLevel"), 1);
    EXPECT_NE(game.find("Canvas_ui/Root/uiPanel"), nullptr) << "the level's HUD is up";
    EXPECT_GT(game.get("Canvas_scene/PanelRoot").childCount(), 0) << "a room is open";
    GameManager::GetInstance().setGoldCount(1); // the menu is gone; its display is skipped
    EXPECT_EQ(homePanel::instance.get(), nullptr);
}

TEST(HomeMenu, AFinishedGameAsksBeforeStartingAgain) {
    GameHarness game;
    Prefs::setInt("IsPassOver", 1);
    GameManager::GetInstance().setGoldCount(4);
    // A record of a finished object, there only to show later that the wipe removes it.
    SQLManager::GetInstance().SaveOverGuiZi(1, 1, 5, 1);
    // Both ways of dismissing must leave the finished state alone. The second round also shows
    // that the question comes again.
    for (const char* dismiss : {"quxiao", "close"}) {
        game.tap(menu("start_btn"));
        game.advance(0.5);
        EXPECT_EQ(game.scene(), "home");
        EXPECT_EQ(textOf(game, popup("reStartGame(Clone)/root/Text")), "确定要重新开始吗？");
        EXPECT_EQ(textOf(game, popup("reStartGame(Clone)/root/Text1")), "当前进度将被清除。");
        EXPECT_EQ(textOf(game, popup("reStartGame(Clone)/root/yes/Text")), "确定");
        EXPECT_EQ(textOf(game, popup("reStartGame(Clone)/root/quxiao/Text")), "取消");
        game.tap(popup(std::string("reStartGame(Clone)/root/") + dismiss));
        game.advance(0.45);
        EXPECT_EQ(game.find(popup("reStartGame(Clone)")), nullptr) << dismiss;
        EXPECT_EQ(Prefs::getInt("IsPassOver"), 1) << dismiss;
    }
    game.tap(menu("start_btn"));
    game.advance(0.5);
    game.tap(popup("reStartGame(Clone)/root/yes"));
    EXPECT_FALSE(Prefs::hasKey("IsPassOver"));
    // -1 means that no record exists.
    EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 1, 5), -1);
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 4) << "gold survives the wipe";
    game.runUntilScene("gameScene");
    EXPECT_EQ(GameManager::cur_level, 1);
}

TEST(HomeMenu, ButtonsOpenTheirPopupsAndPages) {
    struct Case {
        const char* button;
        const char* opens; // the template it loads under the UI root, or nullptr
    };
    const Case cases[] = {
        {"about_btn", "aboutPanel"},    {"reData_btn", "reData"},    {"share_btn", "sharePanel"},
        {"removeAd_btn", "storePanel"}, {"voice_btn", "voicePanel"}, {"Store_btn", "shopPanel"},
        {"Gold/add", "shopPanel"},      {"sport_btn", "DSPanel"},    {"dianZan_btn", nullptr},
    };
    for (const Case& c : cases) {
        // A new harness for each button keeps the sound count at one and the number of children
        // comparable.
        GameHarness game;
        const int children = game.get("Canvas_ui/Root").childCount();
        game.tap(menu(c.button));
        EXPECT_EQ(sounds(game).count("music/btnCommon"), 1) << c.button;
        if (c.opens) {
            const std::string path = std::string("Prefabs/public/") + c.opens;
            // What counts is the template the button asks for: either its clone is there, or the
            // loader has logged that very path.
            const bool opened = layer(game, std::string(c.opens) + "(Clone)") >= 0;
            EXPECT_TRUE(opened || game.log().contains("cannot instantiate \"" + path + "\""))
                << c.button << " loads " << path;
        } else {
            // For the button without a template, the number of children must stay the same.
            EXPECT_EQ(game.get("Canvas_ui/Root").childCount(), children) << c.button;
        }
        EXPECT_TRUE(game.find(menu("start_btn"))->activeInHierarchy()) << "the menu stays under the popups";
        EXPECT_EQ(game.scene(), "home");
    }
    GameHarness game;
    game.tap(menu("feaceBook_btn"));
    game.tap(menu("wb_btn"));
    const auto& s = eng::Services::settings();
    // The addresses are expected in tap order, first the page of feaceBook_btn, then that of
    // wb_btn.
    EXPECT_EQ(game.device().openedUrls(), (std::vector<std::string>{s.facebookPage, s.socialPage}));
    EXPECT_FALSE(game.device().quitRequested());
    game.tap(menu("exit_btn"));
    EXPECT_TRUE(game.device().quitRequested());
}

TEST(HomeMenu, AboutPanelOpensThePageAndClosesBackToTheMenu) {
    GameHarness game;
    game.tap(menu("about_btn"));
    game.advance(0.45);
    game.tap(popup("aboutPanel(Clone)/root/btn"));
    EXPECT_EQ(game.device().openedUrls(), (std::vector<std::string>{eng::Services::settings().facebookPage}));
    game.tap(popup("aboutPanel(Clone)/root/close"));
    // about_btn accounts for the first click, so just one of the two taps inside the panel makes a
    // sound.
    EXPECT_EQ(sounds(game).count("music/btnCommon"), 2);
    // The two steps bracket the end of the animation: after 0.3 seconds the panel still exists,
    // after 0.45 it is gone.
    game.advance(0.3);
    EXPECT_NE(game.find(popup("aboutPanel(Clone)")), nullptr) << "still scaling out";
    game.advance(0.15);
    EXPECT_EQ(game.find(popup("aboutPanel(Clone)")), nullptr);
    EXPECT_TRUE(game.canTap(menu("start_btn")));
}

TEST(HomeMenu, GoldDisplayFollowsEveryChangeAndMusicStartsAfterOneSecond) {
    GameHarness game;
    EXPECT_EQ(textOf(game, menu("Gold/Text")), "0");
    GameManager::GetInstance().setGoldCount(7);
    EXPECT_EQ(textOf(game, menu("Gold/Text")), "7");
    GameManager::GetInstance().AddGold(3);
    EXPECT_EQ(textOf(game, menu("Gold/Text")), "10");

    // 0.9 and then 1.1 seconds bracket the delay of one second.
    game.advance(0.9);
    EXPECT_EQ(sounds(game).count("music/mainMusic"), 0);
    game.advance(0.2);
    ASSERT_EQ(sounds(game).count("music/mainMusic"), 1);
    for (const auto& p : sounds(game).played())
        if (p.path == "music/mainMusic") {
            EXPECT_TRUE(p.loop);
        }
}

TEST(HomeMenu, TheMusicIsTheOneTheSaveNames) {
    GameHarness game;
    // The key is spelled this way in the save; another spelling would not reach the menu. It is
    // read by the new menu, hence the reopening.
    Prefs::setString("MainMuisc", "music/guizi");
    reopenHome(game);
    game.advance(1.1);
    EXPECT_EQ(sounds(game).count("music/guizi"), 1);
}

TEST(HomeMenu, UpdateNotesSlideInAndOutAndIgnoreASecondClose) {
    GameHarness game;
    const std::string gx = menu("showGX/gx");
    const float startX = game.get(gx).transform().localPosition().x;
    // Noted before opening, because the notes must slide back to exactly this place.
    game.tap(menu("showGX/about_btn"));
    EXPECT_TRUE(game.get(gx).activeSelf());
    game.advance(0.55);
    EXPECT_FLOAT_EQ(game.get(gx).transform().localPosition().x, showGX::kShownX);
    game.tap(gx + "/closeBtn");
    game.advance(0.2);
    // If this tap started the slide again, only 0.25 seconds of it would have passed at the check
    // below and the notes would still be active. Counted from the first tap it is 0.45, enough to
    // finish.
    game.tap(gx + "/closeBtn"); // ignored while sliding out
    game.advance(0.25);
    EXPECT_FALSE(game.get(gx).activeSelf()) << "the first slide-out alone ends it";
    EXPECT_FLOAT_EQ(game.get(gx).transform().localPosition().x, startX);
    // The flag is down again after the slide, ready for the next click.
    EXPECT_FALSE(game.get(menu("showGX")).getComponent<showGX>()->isClick);
}

TEST(HomeMenu, TheReturnComponentLeadsHome) {
    GameHarness game;
    game.enterLevel(1);
    // The component needs no button: one frame after it is created, cur_level is 122 and the way
    // home has begun.
    game.world().create("back")->addComponent<toStartScene>();
    game.frames(1);
    EXPECT_EQ(GameManager::cur_level, 122);
    game.runUntilScene("home");
    EXPECT_NE(homePanel::instance.get(), nullptr);
    EXPECT_EQ(Prefs::getInt("curLevel"), 1) << "the saved level is kept";
}

TEST(HomeMenu, GameInfoQueryOpensOnlyOnStateAndCommentBothOne) {
    // before is the value of isOpen when the query starts, after the value once the answer is in.
    // Two ones open it, a failed download closes it, and an answer that is unreadable or has other
    // values does not touch it.
    struct Case {
        bool ok;
        const char* body;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {true, R"({"state":1,"comment":1})", false, true},
        {true, R"({"state":1,"comment":0})", true, true}, // keeps its value
        {true, "not json", true, true},
        {true, R"({"state":"1"})", false, false},
        {false, "", true, false}, // any download error: not open
    };
    for (const Case& c : cases) {
        GameHarness game;
        const std::string url = eng::Services::settings().webSite + "getgameinfo.php?gameid=" + GameManager::GameID;
        eng::HttpResponse res;
        res.ok = c.ok;
        res.body = c.body;
        res.error = c.ok ? "" : "timed out";
        game.http().respond(url, res);
        // isOpen is static and outlives the menu, so each case sets its own starting value.
        homePanel::isOpen = c.before;
        homePanel::instance->UploadConfig();
        game.advance(0.05);
        // At 0.05 seconds nothing has been sent; the next 0.1 pass the delay, and two frames let
        // the reply be handled.
        EXPECT_TRUE(game.http().requested().empty()) << "it waits a tenth of a second";
        game.advance(0.1);
        game.frames(2);
        EXPECT_EQ(game.http().requested(), std::vector<std::string>{url});
        EXPECT_EQ(homePanel::isOpen, c.after) << c.body;
    }
}
