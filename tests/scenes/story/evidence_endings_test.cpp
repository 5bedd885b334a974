/*
 * Checks how found evidence completes the pages of the case, how complete pages show as marks on
 * the case board and pictures in the ending, and how the different endings run their course.
 * Evidence is mostly set directly through GameManager or the saved values, and the rooms are then
 * opened to see the effect, so evidence has to be in place before the view that reads it is
 * opened. CaseLevel supplies the routes and the waiting for talks, while smaller tests build
 * single components by hand in an otherwise idle level. Those objects are assembled while inactive
 * when their fields must be set before they first run. Many checks depend on exact times, so the
 * waits before them add up to a chosen moment just before or after a change.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"

#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/story/gameOver.h"
#include "scenes/story/showOverImage.h"
#include "scenes/story/showXiongShou.h"

namespace {

constexpr const char* kTalk = "Canvas_ui/Root/talkPanel(Clone)";
constexpr const char* kEnding = "Canvas_ui/Root/gameOverShow(Clone)";
// The board and the hall are given by view name only, to match top(); the talk, choice and ending
// paths are complete.
constexpr const char* kBoard = "s2_guizi7";
constexpr const char* kHall = "s1_guizi19";
constexpr const char* kChoice = "Canvas_ui/Root/selePanel(Clone)";

// The key lists differ in length, and deducing N lets one function take each of them.
template <size_t N>
void findAll(const std::array<std::string_view, N>& keys) {
    for (std::string_view key : keys) GameManager::GetInstance().setEventIsOk(std::string(key));
}

struct CaseLevel : ItemLevel {
    void openBoard() {
        open("scene2/btn_7");
        ASSERT_EQ(top(), kBoard);
    }
    // The study's door to the hall opens with the corridor's lever.
    void openHall() {
        // The lever comes first because btn_19 cannot be used without it. The route starts from
        // the corridor's closet and ends with the hall on top.
        open("scene2/btn_1");
        tapView("s2_guizi1/lever/btn");
        back();
        tapView("scene2/btn_9");
        tapView("scene1/btn_19");
        ASSERT_EQ(top(), kHall);
    }
    // Waits for an object to exist, in steps of one second for at most 20 rounds. That is enough
    // for a panel created on demand, but too coarse for tests that measure time from its
    // appearance.
    void talkUntilFound(const std::string& path) {
        for (int i = 0; i < 20 && !find(path); ++i) {
            advance(1.0);
            if (find(kTalk) && canTap(std::string(kTalk) + "/next")) tap(std::string(kTalk) + "/next");
        }
        advance(0.5);
        ASSERT_TRUE(find(path));
    }
    bool marked(int page) { return shown(std::string(kBoard) + "/page" + std::to_string(page) + "/mark"); }
    // Pages are collected in rising order, so the result can be compared directly with a list such
    // as {4, 7}.
    std::vector<int> markedPages() {
        std::vector<int> pages;
        for (int p = 1; p <= 7; ++p)
            if (marked(p)) pages.push_back(p);
        return pages;
    }
    void finishTalk() {
        for (int i = 0; i < 10 && find(kTalk); ++i) {
            advance(2.0);
            if (canTap(std::string(kTalk) + "/next")) tap(std::string(kTalk) + "/next");
        }
        advance(0.5);
        ASSERT_FALSE(find(kTalk));
    }
    // Taps "next" every 2 seconds while the talk is open and stops the frame `path` shows.
    void talkUntilShown(const std::string& path) {
        const std::string next = std::string(kTalk) + "/next";
        // Steps of 0.02 seconds let callers count time from the moment the object shows. Starting
        // at 1 keeps the first tap back for about 2 seconds; the loop gives up after 499 steps,
        // just under 10 seconds, having tapped at most four times.
        for (int i = 1; i < 500 && !shown(path); ++i) {
            if (i % 100 == 0 && find(kTalk) && canTap(next)) tap(next);
            advance(0.02);
        }
        ASSERT_TRUE(shown(path));
    }
    // Takes a complete path, unlike shown(), which starts at the view.
    float alpha(const std::string& path) { return get(path).getComponent<eng::Image>()->alpha(); }
    std::string words(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
};

// A culprit mark made at run time, with its mark as first child.
eng::GameObject* mark(eng::testing::Harness& game, int pageIndex) {
    auto* o = game.world().create("xiongshou", game.find("Canvas_ui/Root"));
    // The object stays inactive until pageIndex is set, because the component decides about the
    // mark when it is enabled. The child is returned since its own flag is what the tests read.
    o->setActive(false);
    auto* first = game.world().create("mark", o);
    first->setActive(false);
    o->addComponent<showXiongShou>()->pageIndex = pageIndex;
    o->setActive(true);
    return first;
}

} // namespace

TEST(Evidence, PagesCompleteWhenEveryKeyIsFoundAndSharedKeysCountTwice) {
    ItemLevel game;
    // Pages 0 and 8 lie outside the seven real ones and must also answer false.
    for (int p = 0; p <= 8; ++p) EXPECT_FALSE(showXiongShou::pageIsOK(p)) << "page " << p << " with nothing found";

    // Pages 4 and 7 share their fingerprint: everything else of both pages first.
    for (std::string_view key : EventName_4page)
        if (key != "p4_6_指纹") GameManager::GetInstance().setEventIsOk(std::string(key));
    for (std::string_view key : EventName_7page)
        if (key != "p4_6_指纹") GameManager::GetInstance().setEventIsOk(std::string(key));
    EXPECT_FALSE(showXiongShou::page4IsOK());
    EXPECT_FALSE(showXiongShou::page7IsOK());
    // One key completes two pages at once. Both were incomplete just before, so the fingerprint
    // alone makes the difference.
    GameManager::GetInstance().setEventIsOk("p4_6_指纹");
    EXPECT_TRUE(showXiongShou::page4IsOK());
    EXPECT_TRUE(showXiongShou::page7IsOK());
    EXPECT_FALSE(showXiongShou::page5IsOK()) << "the shared window key alone does not finish page 5";

    // Overwrites the saved value directly, to show that a key must be nonzero and not merely
    // present. This key belongs to page 7 only, so page 4 stays complete.
    eng::Prefs::setInt("p7_3_工牌", 0);
    EXPECT_FALSE(showXiongShou::page7IsOK()) << "a zero value counts as not found";
    EXPECT_TRUE(showXiongShou::page4IsOK());
}

TEST(Evidence, CulpritMarksShowOnlyForCompletePagesInRange) {
    ItemLevel game;
    // With all seven pages complete, a mark that stays hidden below can only be due to its page
    // number being out of range.
    findAll(EventName_1page);
    findAll(EventName_2page);
    findAll(EventName_3page);
    findAll(EventName_4page);
    findAll(EventName_5page);
    findAll(EventName_6page);
    findAll(EventName_7page);
    struct Case {
        int pageIndex;
        bool shown;
    };
    for (const Case& c : {Case{0, false}, Case{8, false}, Case{-1, false}, Case{1, true}, Case{7, true}}) {
        SCOPED_TRACE(c.pageIndex);
        EXPECT_EQ(mark(game, c.pageIndex)->activeSelf(), c.shown);
    }

    // A mark shown once is hidden again when its page is no longer complete on the next enabling.
    eng::GameObject* first = mark(game, 6);
    ASSERT_TRUE(first->activeSelf());
    eng::Prefs::setInt("p6_2_绳子", 0);
    // Switching the parent off and on enables the component again, which makes it judge the page
    // anew after the value was cleared.
    first->parent()->setActive(false);
    first->parent()->setActive(true);
    EXPECT_FALSE(first->activeSelf());
}

TEST(Evidence, TheMicroscopeFingerprintMarksPagesFourAndSevenOnTheCaseBoard) {
    CaseLevel game;
    game.openBoard();
    EXPECT_TRUE(game.markedPages().empty());
    game.back();

    for (std::string_view key : EventName_4page)
        if (key != "p4_6_指纹") GameManager::GetInstance().setEventIsOk(std::string(key));
    for (std::string_view key : EventName_7page)
        if (key != "p4_6_指纹") GameManager::GetInstance().setEventIsOk(std::string(key));
    // The board is closed and opened again after each change, so its marks are read from a fresh
    // opening.
    game.openBoard();
    EXPECT_TRUE(game.markedPages().empty()) << "both pages lack the fingerprint";
    game.back();

    game.open("scene2/btn_5");
    ASSERT_EQ(game.top(), "s2_guizi5");
    game.select("g1_bolipian_zhiwen_faerman");
    game.tapView("s2_guizi5/microscope/click", 1.2);
    ASSERT_TRUE(GameManager::GetInstance().GetEventIsOk("p4_6_指纹"));
    game.back();

    game.openBoard();
    EXPECT_EQ(game.markedPages(), (std::vector<int>{4, 7}));

    game.reenter();
    // Coming back may or may not land on the board, so it is opened only when it is not already on
    // top.
    if (game.top() != kBoard) game.openBoard();
    EXPECT_EQ(game.markedPages(), (std::vector<int>{4, 7})) << "the evidence is kept across runs";
}

TEST(Ending, AccusingPlaysTheEndingWithTheCompletedPagesAndGoesHome) {
    CaseLevel game;
    findAll(EventName_2page);
    findAll(EventName_5page);
    // Page 6 is needed for the accuse button to exist; pages 2 and 5 are there to show that the
    // ending displays every completed page and not just that one.
    findAll(EventName_6page);
    game.openBoard();
    EXPECT_EQ(game.markedPages(), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 0);
    game.back();

    game.openHall();
    game.tapView(std::string(kHall) + "/verdict/accuse/click", 0.5);
    ASSERT_TRUE(game.find(kTalk));
    game.talkUntilFound(kChoice);
    game.tap(std::string(kChoice) + "/info/2"); // the neighbour
    // Choosing the name is not yet the ending: the answer's talk has to run out first, which
    // talkUntilShown() does.
    EXPECT_FALSE(game.shown(std::string(kHall) + "/ending"));
    game.talkUntilShown(std::string(kHall) + "/ending");
    game.frames(1);
    EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 1);
    EXPECT_TRUE(game.find("Canvas_ui/Root/heiping(Clone)"));
    EXPECT_FALSE(game.canTap(std::string(ItemLevel::kViews) + kHall + "/maid/click")) << "the black screen covers the hall";

    auto& black = *game.get("Canvas_ui/Root/heiping(Clone)/black").getComponent<eng::Image>();
    game.advance(1.0);
    EXPECT_GT(black.alpha(), 0.3f) << "the screen darkens";
    EXPECT_LT(black.alpha(), 1.0f);
    EXPECT_FALSE(game.find(kEnding)) << "the picture comes 2 seconds after the black";
    // 1.0 plus 0.96 makes 1.96 seconds, just before the change at 2; the next 0.24 leads to 2.20,
    // just after it. The black is thus seen complete first, and then gone with the picture in its
    // place.
    game.advance(0.96);
    EXPECT_GT(black.alpha(), 0.99f) << "black at the end of the fade";
    game.advance(0.24);
    EXPECT_FALSE(game.find("Canvas_ui/Root/heiping(Clone)"));
    ASSERT_TRUE(game.find(kEnding));
    const std::string player = std::string(kEnding) + "/player/";
    for (int p = 1; p <= 7; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(game.get(player + std::to_string(p)).activeSelf(), p == 2 || p == 5 || p == 6);
    }
    // Read soon after the picture appears. Page 2 is complete and starts nearly transparent, while
    // page 1 stays inactive and keeps its full alpha.
    EXPECT_LT(game.alpha(player + "2"), 0.3f) << "fading in";
    EXPECT_FLOAT_EQ(game.alpha(player + "1"), 1.0f) << "a page left as the template has it";
    game.advance(1.5);
    EXPECT_GT(game.alpha(player + "5"), 0.2f);
    EXPECT_LT(game.alpha(player + "5"), 0.95f);
    // Together with the 1.5 seconds above this makes 6.2 seconds, by which time the fade has
    // ended.
    game.advance(4.7);
    EXPECT_FLOAT_EQ(game.alpha(player + "2"), 1.0f);
    EXPECT_FLOAT_EQ(game.alpha(player + "5"), 1.0f);

    game.tap(std::string(kEnding) + "/pass");
    EXPECT_EQ(GameManager::cur_level, 122);
    EXPECT_GT(game.sounds("music/btnCommon"), 0);
    game.runUntilScene("home");
    EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 1);
}

TEST(Ending, GivingUpShowsTheGameOverScreenWithItsCountAndLaterItsHomeButton) {
    // -1 stands for leaving deadTimer unset, and 3 is stored before the board opens. The two runs
    // expect 1000 and 1003, so the stored value is added to the 1000 on display.
    for (int deaths : {-1, 3}) {
        SCOPED_TRACE(deaths);
        CaseLevel game;
        if (deaths >= 0) eng::Prefs::setInt("deadTimer", deaths);
        game.openBoard();
        game.tapView(std::string(kBoard) + "/giveUp/click", 0.5);
        const std::string screen = std::string(kBoard) + "/gameOverTip";
        game.talkUntilShown(screen);
        EXPECT_EQ(game.words(std::string(ItemLevel::kViews) + screen + "/Text"), deaths < 0 ? "1000" : "1003");
        EXPECT_FALSE(game.shown(screen + "/gotohome"));
        // Time counts from the frame the screen showed: at 2.0 seconds the button is still hidden,
        // and at 4.2 it is there.
        game.advance(2.0);
        EXPECT_FALSE(game.shown(screen + "/gotohome"));
        game.advance(2.2);
        ASSERT_TRUE(game.shown(screen + "/gotohome")) << "4 seconds after the screen";
        EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 0) << "giving up does not pass the game";
        game.tap(std::string(ItemLevel::kViews) + screen + "/gotohome");
        EXPECT_EQ(GameManager::cur_level, 122);
        game.runUntilScene("home");
    }
}

TEST(Ending, PassingAndTheLoadPanelReachTheirEnds) {
    {
        // Each half has its own block, so the first game is closed before the second one starts.
        ItemLevel game;
        auto* o = game.world().create("firstPathOver", game.find("Canvas_ui/Root"));
        o->addComponent<firstPathOver>();
        game.frames(2);
        EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 1);
        game.runUntilScene("home");
    }
    {
        ItemLevel game;
        auto* o = game.world().create("loader", game.find("Canvas_ui/Root"));
        o->addComponent<GameOver_loadPanel>();
        game.frames(2);
        ASSERT_TRUE(game.find(kEnding));
        EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 1) << "the picture's own button marks the pass";
        EXPECT_EQ(game.get(kEnding).parent(), game.find("Canvas_ui/Root"));
    }
}

TEST(Ending, SlideshowFadesEachPictureInHoldsItAndRemovesItselfAfterTheLast) {
    ItemLevel game;
    auto* o = game.world().create("slides", game.find("Canvas_ui/Root"));
    o->setActive(false);
    auto* image = o->addComponent<eng::Image>();
    auto* show = o->addComponent<showOverImage>();
    show->images = {"item1/钥匙", "item1/信封", "item1/硬币"};
    // With these values a picture takes 2.5 seconds: it fades in until 0.5, stays until 2.0 and
    // fades out until 2.5. The pictures therefore start at 0, 2.5 and 5.0, and the sample at 2.2
    // falls into the first fade-out.
    show->fadeSpeed = 0.5f;
    show->showSpeed = 2.0f;
    // The reference turns false once the object is destroyed, which the plain pointer cannot tell.
    // `o` and `image` may be used only while it is still true.
    eng::Ref<eng::GameObject> slides(o);
    o->setActive(true);
    game.frames(1);

    struct Step {
        double at;          // seconds since the first frame
        std::string sprite; // the picture on the image then
        float minAlpha, maxAlpha;
    };
    const std::vector<Step> steps = {
        {0.1, "item1/钥匙", 0.0f, 0.7f}, {1.0, "item1/钥匙", 1.0f, 1.0f}, {2.2, "item1/钥匙", 0.1f, 0.9f},
        {2.6, "item1/信封", 0.0f, 0.7f}, {3.5, "item1/信封", 1.0f, 1.0f}, {5.1, "item1/硬币", 0.0f, 0.7f},
        {6.5, "item1/硬币", 1.0f, 1.0f},
    };
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // Sample times count from the start, so only the difference is advanced: from 1.0 to 2.2
        // is 1.2 seconds.
        game.advance(s.at - now);
        now = s.at;
        ASSERT_TRUE(slides);
        EXPECT_EQ(image->sprite, s.sprite);
        EXPECT_GE(image->alpha(), s.minAlpha);
        EXPECT_LE(image->alpha(), s.maxAlpha);
    }
    EXPECT_EQ(o->transform().size().x, static_cast<float>(image->spritePixelWidth())) << "at the picture's size";
    // The last picture ends at 7.0 seconds, where a fade-out would otherwise begin, so at 7.2 the
    // object must be gone.
    game.advance(7.2 - now);
    EXPECT_FALSE(slides) << "removed after the third picture without fading it out";
}

TEST(Ending, SlideshowWithoutPicturesRemovesItselfAndCreditsScroll) {
    ItemLevel game;
    game.allowContentWarnings(); // no pictures on purpose
    auto* o = game.world().create("slides", game.find("Canvas_ui/Root"));
    o->addComponent<eng::Image>();
    o->addComponent<showOverImage>();
    eng::Ref<eng::GameObject> slides(o);
    game.frames(2);
    EXPECT_FALSE(slides);

    auto* credits = game.world().create("credits", game.find("Canvas_ui/Root"));
    // Inactive until `text` is assigned, so the scrolling starts with something to move.
    credits->setActive(false);
    auto* text = game.world().create("text", credits);
    credits->addComponent<showOverText>()->text = text;
    credits->setActive(true);
    // At 80 seconds the text must be on its way, strictly between start and end. By 161 seconds it
    // must rest exactly at 5774, which also shows that it does not scroll past its end.
    game.advance(80);
    EXPECT_GT(text->transform().localPosition().y, 0.0f);
    EXPECT_LT(text->transform().localPosition().y, 5774.0f);
    game.advance(81);
    EXPECT_FLOAT_EQ(text->transform().localPosition().y, 5774.0f);
}
