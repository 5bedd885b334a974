/*
 * Checks the walkthrough panel of level 1 and the separate open-page viewer: which page opens, how
 * counter, picture and hint follow the paging, and what marking a page writes. Whether a page is
 * done is kept in eng::Prefs under helpPanel::pageKey and looked up on opening, so a test prepares
 * the keys first and calls open() afterwards. Walkthrough hides the node paths and lets time pass
 * after each action. cur_page, maxPag and lastOpenTime are static in helpPanel and do not belong
 * to one open panel. One test reads the content files themselves instead of playing.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/panels/PanelManager.h"
#include "engine/scene/resources.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "menus/help/helpPanel.h"
#include "menus/help/helpPanel_buy.h"
#include "core/texts/readTipData.h"
#include "tests/menus/store/shop_level.h"
#include "tests/support/content_copy.h"

namespace {
constexpr const char* kHelp = "Canvas_ui/Root/uiPanel/helpPanel(Clone)";

// The inherited constructor takes the starting gold and tips first: Walkthrough(1, 2) shows 1 and
// 2 in the panel. The text and picture helpers need the panel to be open.
struct Walkthrough : ShopLevel {
    using ShopLevel::ShopLevel;
    // Goes through the manager's help request, as opposed to instantiating the panel, and waits
    // until it can be tapped.
    void open() {
        gm().reqHelp();
        advance(0.5);
    }
    void close() {
        tapHelp("return_btn");
        advance(0.4);
    }
    // The node may be a path below root, such as "tips/storeBtn_tips". The extra frame lets the
    // panel react before the caller checks it.
    void tapHelp(const std::string& node) {
        tap(std::string(kHelp) + "/root/" + node);
        frames(1);
    }
    bool helpShown(const std::string& node) { return shown(std::string(kHelp) + "/root/" + node); }
    std::string counter() { return text(std::string(kHelp) + "/root/jdRoot/count"); }
    std::string hint() { return text(std::string(kHelp) + "/root/infoText"); }
    // Gives the resource name of the sprite, for example "help/1/2", which tells the page whose
    // picture is on display even when the counter has moved on.
    std::string picture() { return get(std::string(kHelp) + "/root/item1").getComponent<eng::Image>()->sprite; }
    // Both ends are included. Writing the keys directly bypasses changeCurPage(), so new_showPage1
    // and hasOverPage stay as they were.
    static void markDone(int from, int to) {
        for (int p = from; p <= to; ++p) eng::Prefs::setInt(helpPanel::pageKey(1, p), 1);
    }
};
} // namespace

TEST(Walkthrough, AFreshLevelOpensAtPageOneWithItsPictureHintAndTheGuideOnce) {
    Walkthrough game;
    game.open();
    EXPECT_EQ(helpPanel::cur_page, 1);
    EXPECT_EQ(game.counter(), "1/162");
    EXPECT_EQ(game.picture(), "help/1/1");
    EXPECT_EQ(game.hint(), readTipData::getInfo(1, 1));
    // Needed beside the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(game.hint().empty());
    EXPECT_FALSE(game.helpShown("lastBtn"));
    EXPECT_TRUE(game.helpShown("next_btn"));
    EXPECT_FALSE(game.helpShown("startText"));
    EXPECT_FALSE(game.helpShown("showText"));
    EXPECT_TRUE(game.helpShown("guide"));
    game.close();
    EXPECT_FALSE(game.alive(kHelp));
    game.open();
    EXPECT_FALSE(game.helpShown("guide")) << "the guide shows at the first opening only";
}

TEST(Walkthrough, OpensAtTheFirstPageNotDone) {
    // Pages doneFrom to doneTo are marked, then notDone is set back to 0 unless it is 0 itself;
    // opensAt is the page expected.
    struct Case {
        int doneFrom, doneTo, notDone, opensAt;
    };
    // With 1 to 36 done the first gap is 37. With 1 to 40 done and 5 reset, the gap at 5 wins over
    // 41. With only page 1 open, the panel starts at 1 although everything after it is done.
    for (const Case c : {Case{1, 36, 0, 37}, Case{1, 40, 5, 5}, Case{2, 162, 0, 1}}) {
        SCOPED_TRACE(c.opensAt);
        Walkthrough game;
        Walkthrough::markDone(c.doneFrom, c.doneTo);
        // The key stays and holds 0, so this also covers that a page counts as done by its value,
        // not by the key's existence.
        if (c.notDone) eng::Prefs::setInt(helpPanel::pageKey(1, c.notDone), 0);
        game.open();
        EXPECT_EQ(helpPanel::cur_page, c.opensAt);
        EXPECT_EQ(game.counter(), std::to_string(c.opensAt) + "/162");
        EXPECT_EQ(game.helpShown("lastBtn"), c.opensAt > 1);
        EXPECT_TRUE(game.helpShown("next_btn"));
    }
}

TEST(Walkthrough, WithEveryPageDoneNoPageIsDrawnUntilNext) {
    Walkthrough game;
    Walkthrough::markDone(1, 162);
    // 0 stands for "no page left to do"; real pages start at 1.
    EXPECT_EQ(helpPanel::GetCurPage(), 0);
    game.open();
    EXPECT_TRUE(game.helpShown("startText"));
    EXPECT_FALSE(game.helpShown("item1"));
    EXPECT_FALSE(game.helpShown("lastBtn"));
    EXPECT_TRUE(game.helpShown("next_btn"));
    // Next counts up from 0, so it lands on page 1 and not on page 2.
    game.tapHelp("next_btn");
    EXPECT_EQ(game.counter(), "1/162");
    EXPECT_EQ(game.picture(), "help/1/1");
    EXPECT_FALSE(game.helpShown("startText"));
}

TEST(Walkthrough, PagingStopsAtBothEndsAndAMissingPictureKeepsWhatWasShown) {
    Walkthrough game;
    // Leaves 161 as the first open page, one step before the end, so a single tap reaches the last
    // page.
    Walkthrough::markDone(1, 160);
    game.open();
    ASSERT_EQ(helpPanel::cur_page, 161);
    game.tapHelp("next_btn");
    EXPECT_EQ(game.counter(), "162/162");
    EXPECT_FALSE(game.helpShown("next_btn"));
    EXPECT_TRUE(game.log().contains("没有找到资源")) << "page 162 has no picture";

    game.close();
    // Pages 1 and 2 become open again while 3 to 160 stay done. The panel therefore opens at 1,
    // and the later taps show that paging walks through done pages without skipping them.
    eng::Prefs::setInt(helpPanel::pageKey(1, 1), 0);
    eng::Prefs::setInt(helpPanel::pageKey(1, 2), 0);
    game.open();
    game.tapHelp("next_btn");
    ASSERT_EQ(helpPanel::cur_page, 2);
    // Kept for the comparison after stepping back, which proves that the hint changes along with
    // the picture.
    const std::string page2 = game.hint();
    EXPECT_EQ(game.picture(), "help/1/2");
    EXPECT_TRUE(game.helpShown("lastBtn"));
    game.tapHelp("lastBtn");
    EXPECT_EQ(helpPanel::cur_page, 1);
    EXPECT_EQ(game.picture(), "help/1/1");
    EXPECT_FALSE(game.helpShown("lastBtn"));
    EXPECT_NE(game.hint(), page2);

    // Page 16 has no picture: the counter moves on, picture and hint stay on page 15.
    for (int i = 0; i < 14; ++i) game.tapHelp("next_btn");
    // Fourteen taps from page 1 lead to page 15, the last one with a picture.
    ASSERT_EQ(game.counter(), "15/162");
    const std::string page15 = game.hint();
    game.tapHelp("next_btn");
    EXPECT_EQ(game.counter(), "16/162");
    EXPECT_EQ(game.picture(), "help/1/15");
    EXPECT_EQ(game.hint(), page15);
}

TEST(Walkthrough, AStoryPageWithoutItsPictureWarnsOnceAndPagesPastTheStoryDoNot) {
    eng::testing::HarnessOptions options;
    // The picture is removed from a copy, so the content that other tests use keeps it.
    options.content = contentCopy("walkthrough-no-picture-3",
                                  [](const std::filesystem::path& d) { std::filesystem::remove(d / "help/1/3.png"); });
    Walkthrough game(0, 0, options);
    game.open();
    ASSERT_EQ(helpPanel::cur_page, 1);
    // Two taps lead from page 1 over page 2 to page 3, whose picture is gone.
    game.tapHelp("next_btn");
    game.tapHelp("next_btn");
    EXPECT_EQ(game.counter(), "3/162");
    EXPECT_EQ(game.picture(), "help/1/2") << "the last picture stays";
    // Going back to 2 and forward again visits page 3 a second time, which must not add a second
    // warning.
    game.tapHelp("lastBtn");
    game.tapHelp("next_btn");
    game.close();
    // Makes the next opening start at 16, a page that has no picture either but lies past the
    // story.
    Walkthrough::markDone(1, 15);
    game.open();
    EXPECT_EQ(game.counter(), "16/162");
    // The whole list is compared: two visits to page 3 give one entry, and page 16 adds none.
    EXPECT_EQ(game.contentWarnings(),
              std::vector<std::string>{"help/helpPanel.json: node \"" + std::string(kHelp) +
                                       "/root/item1\": 没有找到资源 help/1/3"});
}

TEST(Walkthrough, MarkingAPageWritesItsKeysWithoutAPanelAndRefusesPagesOutOfRange) {
    Walkthrough game;
    // Works as a static call with no panel open; the result tells whether the page was accepted.
    EXPECT_TRUE(helpPanel::changeCurPage(37));
    EXPECT_TRUE(helpPanel::changeCurPage(37)); // again: the same values
    EXPECT_EQ(eng::Prefs::getInt("PageOpOver1_37"), 1);
    EXPECT_EQ(eng::Prefs::getInt("new_showPage1"), 37);
    // The flags count from zero, so page 37 sits at index 36.
    EXPECT_TRUE(game.gm().hasOverPage[36]);
    // 0 and -3 lie below the first page, 163 is one past the last of 162, and 100000 is far
    // beyond. A refused page creates no key and leaves 37 as the last one marked.
    for (int page : {0, -3, 163, 100000}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(helpPanel::changeCurPage(page));
        EXPECT_EQ(eng::Prefs::getInt("new_showPage1"), 37);
        EXPECT_FALSE(eng::Prefs::hasKey(helpPanel::pageKey(1, page)));
    }
}

TEST(Walkthrough, ALevelWithoutPagesMarksNothing) {
    Walkthrough game;
    GameManager::cur_level = 2;
    // Both the manager's and the panel's page count are set to zero, so even page 1 is out of
    // range.
    game.gm().HelpMaxPage = 0;
    helpPanel::maxPag = 0;
    EXPECT_FALSE(helpPanel::changeCurPage(1));
    EXPECT_FALSE(eng::Prefs::hasKey("PageOpOver2_1"));
    // The same 0 as when every page is done: there is nothing to open.
    EXPECT_EQ(helpPanel::GetCurPage(), 0);
}

TEST(Walkthrough, CompletingObjectsMovesTheOpeningPageAndARestartKeepsIt) {
    Walkthrough game;
    // The objects are finished out of order, first page 1, then page 3, then page 2, to show that
    // the opening page follows the first gap and not the latest mark.
    game.tap("Canvas_scene/PanelRoot/scene1/btn_1");
    game.advance(0.7);
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/box/btn"); // the box: page 1
    game.advance(0.7);
    EXPECT_EQ(eng::Prefs::getInt("PageOpOver1_1"), 1);
    EXPECT_EQ(eng::Prefs::getInt("new_showPage1"), 1);
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/return");
    game.advance(0.7);
    game.tap("Canvas_scene/PanelRoot/scene1/btn_5");
    game.advance(0.7);
    game.tap("Canvas_scene/PanelRoot/s1_guizi5/drawer/mask/item");
    game.advance(0.1);
    game.tap("Canvas_scene/PanelRoot/s1_guizi5/drawer/mask1/item");
    game.advance(1.0); // the drawer closes, then completes: page 3
    EXPECT_EQ(eng::Prefs::getInt("PageOpOver1_3"), 1);
    game.open();
    EXPECT_EQ(helpPanel::cur_page, 2) << "the IOU in the safe is still unread";
    EXPECT_EQ(game.hint(), readTipData::getInfo(1, 2));
    game.close();

    game.tap("Canvas_scene/PanelRoot/s1_guizi5/return");
    game.advance(0.7);
    game.tap("Canvas_scene/PanelRoot/scene1/btn_4");
    game.advance(0.7);
    game.tap("Canvas_scene/PanelRoot/s1_guizi4/safe/root/letter/click");
    game.talkThrough(); // the IOU read: page 2
    game.open();
    // Pages 1 to 3 are done now, so reading the IOU moves the opening page from 2 straight to 4.
    EXPECT_EQ(helpPanel::cur_page, 4);
    EXPECT_EQ(game.picture(), "help/1/4");

    // After the restart the page can only come from the saved keys, which is why the opening is
    // checked once more.
    game.restartGame();
    game.enterLevel(1);
    game.open();
    EXPECT_EQ(helpPanel::cur_page, 4);
    EXPECT_EQ(game.counter(), "4/162");
}

// Each of the story's pages has its picture, its hint in both languages and an object of the level
// that marks it done; the page after the last has neither picture nor hint.
TEST(Walkthrough, EveryPageOfTheStoryHasItsPictureItsHintsAndAnObjectThatMarksIt) {
    namespace fs = std::filesystem;
    const fs::path content(GAME_CONTENT_DIR);
    // Page number to the paths of the objects that mark it; the paths serve the failure message.
    std::map<int, std::vector<std::string>> markers;
    // A std::function with its type written out, because the lambda calls itself for the children.
    std::function<void(const nlohmann::json&, const std::string&)> scan = [&](const nlohmann::json& n,
                                                                              const std::string& at) {
        // value() throws on anything but an object, so a file with a list at its top level ends
        // here.
        if (!n.is_object()) return;
        const std::string path = at + "/" + n.value("name", std::string());
        for (const auto& c : n.value("components", nlohmann::json::array()))
            if (int page = c.value("OverChangeHelpPage", 0); page != 0) markers[page].push_back(path);
        for (const auto& child : n.value("children", nlohmann::json::array())) scan(child, path);
    };
    // Passed over are files whose names start with "debug_" (rfind at position 0 is a prefix test)
    // and those lying directly in a Data folder, such as the hint table read below.
    for (const auto& f : fs::recursive_directory_iterator(content))
        if (f.path().extension() == ".json" && f.path().filename().string().rfind("debug_", 0) != 0 &&
            f.path().parent_path().filename() != "Data")
            scan(nlohmann::json::parse(std::ifstream(f.path())), f.path().stem().string());

    std::map<std::string, std::map<int, std::string>> hints; // language -> page -> hint
    for (const auto& row : nlohmann::json::parse(std::ifstream(content / "Data/config.json")))
        if (row.value("GameID", 0) == 1)
            hints[row.value("国家", std::string())][row.value("Page", 0)] = row.value("info", std::string());

    constexpr int kPages = 15;
    for (int page = 1; page <= kPages; ++page) {
        SCOPED_TRACE(page);
        // operator[] adds an empty list for a page without a marker, so such a page fails here and
        // the loop goes on.
        EXPECT_FALSE(markers[page].empty()) << "no object marks the page done";
        EXPECT_TRUE(fs::exists(content / "help/1" / (std::to_string(page) + ".png")));
        EXPECT_FALSE(hints["中国"][page].empty());
        EXPECT_FALSE(hints["美国"][page].empty());
    }
    // The map is sorted, so its last key is the highest page marked. The loop has put in 1 to 15;
    // a higher key can only come from the scan and then has at least one path to name.
    EXPECT_EQ(markers.rbegin()->first, kPages) << markers.rbegin()->second.front() << " marks a page past the story";
    // The scan leaves out 0 as "marks nothing", so this catches negative page numbers.
    EXPECT_GT(markers.begin()->first, 0);
    EXPECT_FALSE(fs::exists(content / "help/1" / (std::to_string(kPages + 1) + ".png")));
    EXPECT_FALSE(hints["中国"].count(kPages + 1));
}

TEST(Walkthrough, AVideoPaysThreeGoldAndTheStoreOpensOverThePanel) {
    Walkthrough game(1, 2);
    game.open();
    EXPECT_EQ(game.text(std::string(kHelp) + "/root/gold/value"), "1");
    EXPECT_EQ(game.text(std::string(kHelp) + "/root/tips/value"), "2");
    game.tapHelp("watchVideoBtn");
    game.watchVideo();
    EXPECT_EQ(game.gold(), 4);
    EXPECT_EQ(game.boxText(), "恭喜获得3法郎！");
    EXPECT_EQ(game.text(std::string(kHelp) + "/root/gold/value"), "1") << "a gold change alone does not refresh it";
    // A tip change redraws both numbers: tips go from 2 to 3, and the gold display catches up with
    // the 1 + 3 = 4 already owned.
    game.gm().ChangeTipsCount(1);
    EXPECT_EQ(game.text(std::string(kHelp) + "/root/gold/value"), "4");
    EXPECT_EQ(game.text(std::string(kHelp) + "/root/tips/value"), "3");
    game.closeBox();

    // Counted while the panel is open, so its own listener is included; after closing, exactly one
    // fewer must remain.
    const size_t tipListeners = game.gm().tipsCountChange.size();
    game.tapHelp("tips/storeBtn_tips");
    EXPECT_TRUE(game.alive("Canvas_ui/Root/storePanel(Clone)"));
    EXPECT_TRUE(game.alive(kHelp)) << "the walkthrough stays open below it";
    // Removes the store directly, so that the walkthrough's return button is free to be tapped.
    game.world().destroy(game.find("Canvas_ui/Root/storePanel(Clone)"));
    game.frames(1);
    game.close();
    EXPECT_EQ(game.gm().tipsCountChange.size(), tipListeners - 1) << "its tip listener went with it";
}

TEST(Walkthrough, OpeningsMoreThanSeventySecondsApartAskForAFullScreenAdOnClose) {
    struct Case {
        double gap;
        bool inter;
    };
    // The limit itself is not enough: 70 seconds give no ad, 71 do.
    for (const Case c : {Case{69, false}, Case{70, false}, Case{71, true}}) {
        SCOPED_TRACE(c.gap);
        Walkthrough game;
        game.open();
        game.close();
        game.advance(1);
        // Moving the stored time back replaces a wait of more than a minute.
        helpPanel::lastOpenTime = eng::Time::realtimeSinceStartup() - c.gap; // the last opening was gap seconds ago
        game.open();
        // The choice is made on opening and kept in the panel; closing only acts on it.
        EXPECT_EQ(game.get(kHelp).getComponent<helpPanel>()->isShowInter, c.inter);
        game.log().clear();
        game.close();
        EXPECT_EQ(game.log().contains("关闭界面播放插屏"), c.inter);
    }
}

// The viewer keeps its position under a key of its own, new_showPage_buy1, apart from the
// walkthrough's new_showPage1. Since each viewer here is a new object, what it shows first comes
// from that key.
TEST(OpenPageViewer, PagesTheOpenListAndKeepsItsPosition) {
    Walkthrough game;
    const std::string viewer = "Canvas_ui/Root/helpPanel_buy(Clone)";
    auto openViewer = [&] {
        ASSERT_TRUE(eng::Resources::instantiate("help/helpPanel_buy", game.find("Canvas_ui/Root")));
        game.frames(1);
    };
    openViewer();
    EXPECT_EQ(game.text(viewer + "/root/jdRoot/count"), "1/162");
    EXPECT_FALSE(game.shown(viewer + "/root/lastBtn"));
    game.tap(viewer + "/root/next_btn");
    game.tap(viewer + "/root/next_btn");
    EXPECT_EQ(game.text(viewer + "/root/jdRoot/count"), "3/162");
    // Saved while paging, before the viewer is closed: two taps from page 1 give 3.
    EXPECT_EQ(eng::Prefs::getInt("new_showPage_buy1"), 3);
    game.tap(viewer + "/root/return_btn");
    game.frames(1);
    EXPECT_FALSE(game.alive(viewer));

    openViewer();
    EXPECT_EQ(game.text(viewer + "/root/jdRoot/count"), "3/162");
    game.tap(viewer + "/root/lastBtn");
    game.tap(viewer + "/root/lastBtn");
    EXPECT_EQ(game.text(viewer + "/root/jdRoot/count"), "1/162");
    EXPECT_FALSE(game.shown(viewer + "/root/lastBtn"));
    // Despite its name this node is a button in the viewer: it closes the viewer and brings up the
    // walkthrough.
    game.tap(viewer + "/root/helpPanel");
    game.frames(1);
    EXPECT_FALSE(game.alive(viewer));
    EXPECT_TRUE(game.alive(kHelp));

    // 900 is beyond the 162 pages, so the viewer falls back to page 1 and not to the last page.
    eng::Prefs::setInt("new_showPage_buy1", 900); // a broken saved position
    openViewer();
    EXPECT_EQ(game.text(viewer + "/root/jdRoot/count"), "1/162");
}
