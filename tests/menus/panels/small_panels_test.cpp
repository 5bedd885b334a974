/*
 * Opens the small popups in a GameHarness, presses their buttons and checks what is left in the
 * object tree and what the device recorded. Popups come up through a home menu button or through
 * open(), which loads the template directly; either way the instance sits under Canvas_ui/Root
 * with "(Clone)" after its name. Expected texts are looked up in otherInfo by id. Game time moves
 * only through the harness, so a test must step it far enough for a popup to scale in or out
 * before it looks again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "engine/audio/audio_system.h"
#include "engine/services/device_service.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/panels/NowShowADPanel.h"
#include "tests/support/game_harness.h"

namespace {

constexpr const char* kUi = "Canvas_ui/Root/";
std::string ui(const std::string& node) { return kUi + node; }

// A missing node and a node without a Text give different marker strings, so a failed comparison
// shows which of the two happened.
std::string textOf(GameHarness& game, const std::string& path) {
    eng::GameObject* o = game.find(path);
    if (!o) return "<missing " + path + ">";
    auto* t = o->getComponent<eng::Text>();
    return t ? t->text : "<no text>";
}
std::string row(int id) { return otherInfo::getInfo(id); }
// A missing node counts as not shown, the same as one that is inactive itself or lies under an
// inactive parent.
bool shown(GameHarness& game, const std::string& path) {
    eng::GameObject* o = game.find(path);
    return o && o->activeInHierarchy();
}
// The count runs over everything recorded so far, so callers compare a value from before the tap
// with one from after it.
int buttonSounds(GameHarness& game) { return game.engine().ext<eng::AudioSystem>().recorder().count("music/btnCommon"); }

// Opens a popup template under the UI root and lets it scale in.
eng::GameObject* open(GameHarness& game, const std::string& name) {
    eng::GameObject* p = PanelManager::GetInstance().LoadOther("Prefabs/public/" + name, game.find("Canvas_ui/Root"));
    // Half a second covers the scale-in, so the tests can tap right after open() returns.
    game.advance(0.5);
    return p;
}

} // namespace

TEST(SmallPanels, TheHomeMenusSupportAndShopPanelsOpenStayInertAndClose) {
    GameHarness game;
    // button is a path under homePanel/root and panel a name under the UI root; the nodes in texts
    // and inert are paths from the panel itself.
    struct Case {
        const char* button;
        const char* panel;
        std::vector<std::pair<const char*, std::string>> texts;
        std::vector<const char*> inert;
    };
    // Two buttons lead to the same shopPanel; the entry for Gold/add covers btn2, whose text the
    // Store_btn entry leaves out.
    const std::vector<Case> cases = {
        {"sport_btn",
         "DSPanel(Clone)",
         {{"root/biaoti", row(24)}, {"root/1/js", row(23)}, {"root/2/js", row(25)}},
         {"root/allBtn/1", "root/allBtn/2", "root/allBtn/3"}},
        {"Store_btn",
         "shopPanel(Clone)",
         {{"root/detil1", row(2)},
          {"root/detil2", row(3)},
          {"root/detil3", row(4)},
          {"root/btn1/Text", row(10714)},
          {"root/btn3/Text", row(10716)}},
         {"root/btn1", "root/btn2", "root/btn3"}},
        {"Gold/add", "shopPanel(Clone)", {{"root/btn2/Text", row(10715)}}, {"root/btn2"}},
    };
    // The cases share one game, so each must end with its panel gone and the home menu free to
    // tap, or the next button could not be reached.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        game.tap(ui("homePanel/root/") + c.button);
        game.advance(0.5);
        const std::string panel = ui(c.panel) + "/";
        ASSERT_TRUE(game.find(ui(c.panel)));
        for (const auto& [node, want] : c.texts) EXPECT_EQ(textOf(game, panel + node), want) << node;
        for (const char* b : c.inert) game.tap(panel + b);
        // Long enough for a close started by one of these taps to finish, so a panel that is still
        // there really ignored them.
        game.advance(0.5);
        EXPECT_TRUE(game.find(ui(c.panel))) << "its other buttons do nothing";
        // Taken after the inert taps, so a sound from one of them is not counted as the close
        // button's.
        const int before = buttonSounds(game);
        game.tap(panel + "root/close");
        EXPECT_EQ(buttonSounds(game), before + 1);
        game.advance(0.45);
        EXPECT_EQ(game.find(ui(c.panel)), nullptr) << "the player can leave it";
        // The home menu must also be tappable again, which a cover left behind by the popup would
        // prevent.
        EXPECT_TRUE(game.canTap(ui("homePanel/root/start_btn")));
    }
}

TEST(SmallPanels, TheIntroductionPagesForwardAndBack) {
    GameHarness game;
    open(game, "JSPanel");
    const std::string p = ui("JSPanel(Clone)/root/");
    EXPECT_EQ(textOf(game, p + "biaoti"), row(11));
    EXPECT_EQ(textOf(game, p + "neirong"), row(6));
    EXPECT_FALSE(shown(game, p + "last"));
    // Pages 1 to 5 show rows 6 to 10, so four steps forward lead from row 6 to row 10. The button
    // named last goes back one page: from row 10 to row 9, and after three more taps to row 6.
    for (int i = 0; i < 4; ++i) game.tap(p + "next");
    EXPECT_EQ(textOf(game, p + "neirong"), row(10));
    EXPECT_FALSE(shown(game, p + "next")) << "page 5 is the last";
    EXPECT_TRUE(shown(game, p + "last"));
    game.tap(p + "last");
    EXPECT_EQ(textOf(game, p + "neirong"), row(9));
    EXPECT_TRUE(shown(game, p + "next"));
    EXPECT_TRUE(shown(game, p + "last"));
    for (int i = 0; i < 3; ++i) game.tap(p + "last");
    EXPECT_EQ(textOf(game, p + "neirong"), row(6));
    EXPECT_FALSE(shown(game, p + "last"));
    game.tap(p + "close");
    game.advance(0.45);
    EXPECT_EQ(game.find(ui("JSPanel(Clone)")), nullptr);
}

// goOnGameBtn is shown on the first and third openings and hidden on the second. That flag
// outlives the panel, because each instance is destroyed before the next one opens.
TEST(SmallPanels, TheNoticeBeforeAnAdvert) {
    GameHarness game;
    const std::string p = ui("NowShowADPanel(Clone)/root/");
    open(game, "NowShowADPanel");
    EXPECT_TRUE(PanelManager::isUiShow);
    EXPECT_EQ(textOf(game, p + "taitl"), row(119));
    EXPECT_EQ(textOf(game, p + "lookBtn/Text"), row(123));
    EXPECT_TRUE(shown(game, p + "goOnGameBtn")) << "the flag starts true";

    game.tap(p + "lookBtn");
    game.frames(2);
    EXPECT_TRUE(game.find(ui("NowShowADPanel(Clone)"))) << "no action set: nothing happens";
    game.tap(p + "removeAD");
    game.frames(2);
    EXPECT_TRUE(game.find(ui("storePanel(Clone)")));
    EXPECT_TRUE(game.find(ui("NowShowADPanel(Clone)"))) << "the store opens over it";
    // Removed by hand, since the store lies over the notice and would be in the way of the next
    // tap on lookBtn.
    eng::Engine::current().world().destroy(game.find(ui("storePanel(Clone)")));
    game.frames(1);

    int ran = 0;
    // From here lookBtn has an action: one tap runs it once, removes the notice within a frame and
    // clears isUiShow.
    NowShowADPanel::instance->showTip([&ran] { ++ran; });
    game.tap(p + "lookBtn");
    game.frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(game.find(ui("NowShowADPanel(Clone)")), nullptr) << "no scale-out";
    EXPECT_FALSE(PanelManager::isUiShow);

    open(game, "NowShowADPanel");
    EXPECT_FALSE(shown(game, p + "goOnGameBtn")) << "every second opening";
    eng::Engine::current().world().destroy(game.find(ui("NowShowADPanel(Clone)")));
    open(game, "NowShowADPanel");
    EXPECT_TRUE(shown(game, p + "goOnGameBtn"));
    game.tap(p + "goOnGameBtn");
    game.frames(1);
    EXPECT_EQ(game.find(ui("NowShowADPanel(Clone)")), nullptr);
}

TEST(SmallPanels, InformationAndMessagePopupsCloseFromEveryButton) {
    GameHarness game;
    // Set before any popup opens, so LookVedioPanel comes up for a player who has already rated
    // and its pjBtn is disabled.
    eng::Prefs::setInt("hasPJ", 1);
    struct Case {
        const char* panel;
        const char* button;
    };
    // Each press removes the popup, so every button gets a fresh instance, even when the panel is
    // the same as before.
    for (const Case& c : std::vector<Case>{{"LookVedioPanel", "root/LookVedio"},
                                           {"LookVedioPanel", "root/close"},
                                           {"adTip", "root/ok"},
                                           {"adTip", "root/close"},
                                           {"adTip", "root/cancel"},
                                           {"FristEnterPanel", "root/close"}}) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.button);
        open(game, c.panel);
        const std::string p = ui(std::string(c.panel) + "(Clone)");
        game.tap(p + "/" + c.button);
        game.advance(0.45);
        EXPECT_EQ(game.find(p), nullptr);
    }
    open(game, "LookVedioPanel");
    const std::string p = ui("LookVedioPanel(Clone)/root/");
    EXPECT_EQ(textOf(game, p + "neirong3"), row(4));
    EXPECT_EQ(textOf(game, p + "pjBtn/Text"), row(6));
    EXPECT_TRUE(game.get(p + "LookVedio").getComponent<eng::Button>()->interactable);
    EXPECT_FALSE(game.get(p + "pjBtn").getComponent<eng::Button>()->interactable) << "already rated";
    game.tap(p + "pjBtn");
    // The same wait after which the popups above were gone, so a close triggered by pjBtn would
    // show here.
    game.advance(0.45);
    EXPECT_TRUE(game.find(ui("LookVedioPanel(Clone)"))) << "a rated player's button does nothing";

    open(game, "adTip");
    EXPECT_EQ(textOf(game, ui("adTip(Clone)/root/message1")), row(37));
    EXPECT_EQ(textOf(game, ui("adTip(Clone)/root/ok/Text")), row(11));
}

TEST(SmallPanels, TheStorePagePromptRemovesOnlyItsOwnInstance) {
    GameHarness game;
    open(game, "JumpPagePanel");
    // The button 确定 (confirm) opens the game's page and leaves the prompt up; 取消 (cancel) closes
    // it.
    game.tap(ui("JumpPagePanel(Clone)/panel/确定"));
    EXPECT_EQ(game.device().openedUrls().back(), eng::Services::settings().gamePage);
    EXPECT_TRUE(game.find(ui("JumpPagePanel(Clone)")));
    game.tap(ui("JumpPagePanel(Clone)/panel/取消"));
    game.advance(0.45);
    EXPECT_EQ(game.find(ui("JumpPagePanel(Clone)")), nullptr) << "its wrapper goes with it";
    ASSERT_TRUE(game.find("Canvas_ui/Root"));
    EXPECT_TRUE(game.find(ui("homePanel"))) << "the shared root stays";

    // Placed straight under a shared root, the prompt removes itself only.
    eng::GameObject* inner = game.get(ui("homePanel")).find("root");
    ASSERT_TRUE(inner);
    eng::GameObject* wrapper = PanelManager::GetInstance().LoadOther("Prefabs/public/JumpPagePanel", inner);
    eng::GameObject* prompt = wrapper->find("panel");
    // The prompt has to leave its wrapper before the wrapper is destroyed, or it would be
    // destroyed along with it. It now sits beside start_btn under homePanel/root, so a cancel that
    // removed the parent would take the home menu with it.
    prompt->setParent(inner, false);
    eng::Engine::current().world().destroy(wrapper);
    game.advance(0.5);
    game.tap(ui("homePanel/root/panel/取消"));
    game.advance(0.45);
    EXPECT_EQ(game.find(ui("homePanel/root/panel")), nullptr);
    EXPECT_TRUE(game.find(ui("homePanel/root/start_btn")));
}

TEST(SmallPanels, TheUpdatePromptOpensOnlyKnownHttpsPackages) {
    GameHarness game;
    struct Case {
        const char* url;
        bool opened;
    };
    // Accepted are https addresses whose host is exactly update.example.com, in either letter case
    // and with port 443 written out. A longer host that merely begins with that name fails, and so
    // does the name in front of an '@', where it is user info and the host is evil.net.
    const std::vector<Case> cases = {
        {"", false},
        {"https://update.example.com/detective.apk", true},
        {"https://UPDATE.example.com:443/detective.apk", true},
        {"http://update.example.com/detective.apk", false},
        {"https://evil.example.net/detective.apk", false},
        {"https://update.example.com.evil.net/x.apk", false},
        {"https://update.example.com@evil.net/x.apk", false},
        {"javascript:alert(1)", false},
    };
    // One popup serves all cases because ok leaves it open, so the address has to be read at each
    // tap and not when the popup opens.
    open(game, "gotoChina");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        GameManager::updata_apkURL = c.url;
        const size_t before = game.device().openedUrls().size();
        game.tap(ui("gotoChina(Clone)/root/ok"));
        EXPECT_EQ(game.device().openedUrls().size(), before + (c.opened ? 1 : 0));
        if (c.opened) {
            // The address is passed on as written: capitals and :443 are still in it.
            EXPECT_EQ(game.device().openedUrls().back(), c.url);
        }
    }
    game.advance(0.5);
    EXPECT_TRUE(game.find(ui("gotoChina(Clone)"))) << "ok does not close it";
    EXPECT_FALSE(game.device().quitRequested());
    // Declining the update quits the game; the check before this tap shows that none of the ok
    // taps did.
    game.tap(ui("gotoChina(Clone)/root/no"));
    EXPECT_TRUE(game.device().quitRequested());
}
