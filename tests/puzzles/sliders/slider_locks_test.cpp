/*
 * Plays the sliding-lock puzzles through simulated taps on a test board and reads back positions,
 * sounds and completion counts. The step rule is tested first by itself: an index bounces along a
 * row, and a bad start index is clamped and reported. The locks and the popup are then built by
 * the fixtures, given their fields, hooked to a completion counter where a test counts, and
 * activated last, since start positions are worked out at activation. After that, time has to be
 * advanced between taps so that slides finish before positions are read.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "puzzles/sliders/pic_R_L_move.h"
#include "puzzles/sliders/pic_UP_Down_move.h"
#include "puzzles/sliders/slideStep.h"

namespace {

struct Sliders : Board {
    // Sliders "1" .. count under `holder`, in a column, tappable.
    std::vector<eng::Ref<eng::GameObject>> sliders(eng::GameObject* holder, int count, float y0 = 200) {
        std::vector<eng::Ref<eng::GameObject>> out;
        for (int k = 1; k <= count; ++k) {
            auto* s = world().create(std::to_string(k), holder);
            s->transform().setSize({50, 50});
            s->transform().setLocalPosition({0, y0 - 70.f * (k - 1), 0});
            s->addComponent<eng::Image>();
            out.emplace_back(s);
        }
        return out;
    }
    template <class P>
    P& upDown(int count, std::vector<float> targetPos, std::vector<int> lockList, std::vector<int> ansList, bool x = true) {
        auto* o = board("lock");
        auto& p = *o->addComponent<P>();
        // Slider k of the holder becomes entry k - 1 of the list, so lockList[0] and ansList[0]
        // belong to the slider tapped as "lock/1".
        p.item_btn = sliders(o, count);
        p.targetPos = std::move(targetPos);
        p.lockList = std::move(lockList);
        p.ansList = std::move(ansList);
        p.isX_Move = x;
        return p;
    }
    void button(eng::GameObject* under, const std::string& name, float x) {
        auto* b = world().create(name, under);
        b->transform().setSize({80, 40});
        b->transform().setLocalPosition({x, -260, 0});
        b->addComponent<eng::Image>();
    }
    // Lets 0.35 pass after each tap, so the slide has ended and a following at() reads the resting
    // place, not a point on the way.
    void tapSlider(const std::string& path, int times = 1) {
        for (int i = 0; i < times; ++i) {
            tap(std::string(kRoot) + path);
            advance(0.35);
        }
    }
    eng::Vec3 at(const std::string& path) { return get(std::string(kRoot) + path).transform().localPosition(); }
    void done(int scene, int index) { SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, scene, index, 1); }
};

} // namespace

TEST(SlideStep, BouncesAtBothEndsOfItsRow) {
    struct Case {
        int count;
        int start;
        std::vector<int> taps;
    };
    const Case cases[] = {
        {3, 0, {1, 2, 1, 0, 1}}, {4, 0, {1, 2, 3, 2, 1, 0, 1, 2}},
        {2, 0, {1, 0, 1, 0}},    {2, 1, {0, 1, 0}}, // from the top end it turns at once
        {5, 4, {3, 2, 1, 0, 1}}, {1, 0, {0, 0, 0}},
        {0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        int index = c.start;
        bool up = false;
        std::vector<int> got;
        // The index and the direction flag both carry over to the next step, as the index alone
        // does not decide it: in a row of three, position 1 leads to 2 or back to 0 depending on
        // which end the slider came from.
        for (size_t i = 0; i < c.taps.size(); ++i) got.push_back(index = nextSlidePos(index, up, c.count));
        EXPECT_EQ(got, c.taps) << c.count << " positions from " << c.start;
    }
}

TEST(SlideStep, StartPositionsAreBroughtOntoTheRow) {
    struct Case {
        int index, count, expected;
        bool complains;
    };
    // An empty row accepts 0 without complaint, but 3 on it is reported and brought to 0. In a row
    // of four, 4 becomes the last position, 3, and -1 becomes the first.
    const Case cases[] = {{2, 4, 2, false}, {4, 4, 3, true}, {-1, 4, 0, true},
                          {0, 0, 0, false}, {3, 0, 0, true}, {0, 1, 0, false}};
    for (const auto& c : cases) {
        Sliders game;
        game.allowContentWarnings(); // off the row on purpose
        EXPECT_EQ(clampSlidePos(c.index, c.count), c.expected);
        const auto& lock = *game.board("lock")->addComponent<eng::Image>();
        EXPECT_EQ(startSlidePos(lock, c.index, c.count, "lock"), c.expected);
        // clampSlidePos has already run on the same values, so a count of one also shows that it
        // reports nothing itself.
        EXPECT_EQ(game.contentWarnings().size(), c.complains ? 1u : 0u) << c.index << " of " << c.count;
    }
}

TEST(SliderLock, SlidersMoveAlongTheirRowAndOpenTheLockOnce) {
    Sliders game;
    auto& p = game.upDown<pic_UP_Down_move>(2, {-100, 0, 100}, {0, 2}, {2, 0});
    // With the check on, being on target is not enough: the saved record for "6,5" has to exist as
    // well.
    p.isCheck = true;
    p.checkStringList = {"6,5"};
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.advance(0.35);
    EXPECT_EQ(game.at("lock/1").x, -100) << "at its start position";
    EXPECT_EQ(game.at("lock/2").x, 100);
    EXPECT_EQ(game.sounds("music/btnCommon"), 0) << "placed without a sound";

    game.tapSlider("lock/1", 2);
    EXPECT_EQ(game.at("lock/1").x, 100);
    game.tapSlider("lock/2", 4); // 2 -> 1 -> 0 -> 1 -> 2 : bounced at the low end
    EXPECT_EQ(p.lockList, (std::vector<int>{2, 2}));
    game.tapSlider("lock/2", 2);
    EXPECT_EQ(p.lockList, (std::vector<int>{2, 0}));
    EXPECT_EQ(done, 0) << "on target, but the room step is not done";
    EXPECT_FALSE(p.isOpen);

    game.done(6, 5);
    // Saving the record opens nothing by itself, because the lock is tested on a move. Slider 2
    // has to leave 0 and come back: two taps up to 2, two down to 0.
    game.tapSlider("lock/2", 2); // 0 -> 1 -> 2
    EXPECT_EQ(done, 0);
    game.tapSlider("lock/2", 2); // back down to 0 opens it
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(p.isOpen);
    EXPECT_EQ(game.at("lock/2").x, -100);

    const int sounds = game.sounds("music/btnCommon");
    game.tapSlider("lock/1");
    EXPECT_EQ(p.lockList[0], 2) << "taps after opening change nothing";
    EXPECT_EQ(game.at("lock/1").x, 100);
    EXPECT_EQ(game.sounds("music/btnCommon"), sounds);
    EXPECT_EQ(done, 1);
}

TEST(SliderLock, BadRowsAndListsAreCaughtAtCreation) {
    struct Case {
        std::vector<float> targetPos;
        std::vector<int> lockList, ansList;
        int completions;
        int afterTwoTaps; // slider 1, when the lock stays shut
    };
    // In the second case the first tap brings slider 1 from 2 to its target 1, yet nothing opens,
    // because slider 2 has no target in the list. In the third, slider 2's target of 1 cannot be
    // reached in a row of one.
    const Case cases[] = {
        {{0, 50}, {1, 1}, {1, 1}, 1, 0},   // already on target: opened at creation
        {{0, 50, 100}, {7, 0}, {1}, 0, 0}, // start clamped to 2, then 1, 0; a missing target never matches
        {{30}, {0, 0}, {0, 1}, 0, 0},      // one position: the index stays at 0
        {{}, {3}, {0, 0}, 1, 0},           // none: clamped and padded to 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lockList));
        Sliders game;
        game.allowContentWarnings(); // bad rows on purpose
        auto& p = game.upDown<pic_UP_Down_move>(2, c.targetPos, c.lockList, c.ansList);
        // Attached before activation: a lock that starts on target completes inside setActive, and
        // a listener added later would miss it.
        int& done = game.completions(p);
        p.gameObject().setActive(true);
        game.advance(0.35);
        EXPECT_EQ(p.lockList.size(), 2u);
        // An empty row has no X to compare with, and indexing the empty vector would be undefined
        // behaviour.
        if (!c.targetPos.empty()) {
            EXPECT_EQ(game.at("lock/1").x, c.targetPos[static_cast<size_t>(p.lockList[0])]);
        }
        EXPECT_EQ(done, c.completions);
        if (c.completions) continue;
        game.tapSlider("lock/1", 2);
        EXPECT_EQ(p.lockList[0], c.afterTwoTaps);
        EXPECT_EQ(done, 0);
    }
}

TEST(SliderLock, MovesAlongYUnlessSetToX) {
    Sliders game;
    auto& p = game.upDown<pic_UP_Down_move>(1, {-50, 60}, {0}, {1}, false);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.advance(0.35);
    // The row value takes the place of the slider's Y rather than being added to it: the slider
    // was built at Y 200 and now stands at -50.
    EXPECT_EQ(game.at("lock/1"), (eng::Vec3{0, -50, 0}));
    game.tapSlider("lock/1");
    EXPECT_EQ(game.at("lock/1"), (eng::Vec3{0, 60, 0}));
    EXPECT_EQ(done, 1);
}

TEST(SliderLockWithOk, OpensOnlyWhenOkIsTapped) {
    Sliders game;
    // The start list {3, 3} shows that it is overridden: both sliders begin at 0 here, unlike in
    // pic_UP_Down_move, which starts from lockList.
    auto& p = game.upDown<pic_UP_Down_move_s11_1>(2, {0, 40, 80, 120}, {3, 3}, {0, 2});
    game.button(&p.gameObject(), "reStartBtn", -200);
    game.button(&p.gameObject(), "okBtn", 200);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.advance(0.35);
    EXPECT_EQ(p.lockList, (std::vector<int>{0, 0})) << "every slider starts at 0";
    EXPECT_EQ(game.at("lock/1").x, 0);

    game.tapSlider("lock/2", 2);
    EXPECT_EQ(p.lockList, (std::vector<int>{0, 2}));
    EXPECT_EQ(done, 0) << "no test on a move";
    game.tapSlider("lock/reStartBtn");
    EXPECT_EQ(p.lockList, (std::vector<int>{0, 0}));
    EXPECT_EQ(game.at("lock/2").x, 0);
    game.tapSlider("lock/2", 1);
    EXPECT_EQ(p.lockList[1], 1) << "after a reset the next tap moves to 1";
    game.tapSlider("lock/okBtn");
    EXPECT_EQ(done, 0);
    game.tapSlider("lock/2", 1);
    game.tapSlider("lock/okBtn");
    EXPECT_EQ(done, 1);

    // Once open, the sliders stay put, yet both buttons still work.
    game.tapSlider("lock/2");
    EXPECT_EQ(p.lockList, (std::vector<int>{0, 2})) << "an open lock's sliders do not move";
    game.tapSlider("lock/okBtn");
    EXPECT_EQ(done, 2) << "OK completes again while the sliders match";
    game.tapSlider("lock/reStartBtn");
    EXPECT_EQ(p.lockList, (std::vector<int>{0, 0}));
    EXPECT_EQ(game.at("lock/2").x, 0) << "reset moves the sliders back";
    game.tapSlider("lock/2");
    EXPECT_EQ(p.lockList, (std::vector<int>{0, 0})) << "and they still do not move";
    game.tapSlider("lock/okBtn");
    EXPECT_EQ(done, 2) << "off the combination OK does nothing";
}

namespace {

struct Popup : Sliders {
    // The popup's own 1000 by 600 image is the backdrop; the picture covers X -150 to 150 and Y 50
    // to 250 of it. Five sliders are built whatever btnCount says, since that field sets how many
    // of them count towards the answer.
    pic_R_L_move& make(int btnCount, int levelCount) {
        auto* o = board("rl");
        o->transform().setSize({1000, 600});
        o->addComponent<eng::Image>();
        auto* picture = world().create("Image", o);
        picture->transform().setSize({300, 200});
        picture->transform().setLocalPosition({0, 150, 0});
        picture->addComponent<eng::Image>();
        auto* op = world().create("op", o);
        op->transform().setLocalPosition({0, -20, 0});
        sliders(op, 5, 0);
        auto& p = *o->addComponent<pic_R_L_move>();
        p.btnCount = btnCount;
        p.levelCount = levelCount;
        // Entries 1 to 4 become -200, -100, 0 and 100. Position n reads entry n + 1, so position 3
        // stands at 100.
        for (int k = 1; k <= 4; ++k) p.targetPos[k] = -300.f + 100.f * k;
        return p;
    }
    eng::GameObject& self() { return get(std::string(kRoot) + "rl"); }
};

} // namespace

TEST(SliderPopup, PopsInAndClosesOnItsBackdropOnly) {
    Popup game;
    auto& p = game.make(1, 4);
    p.ans[1] = 3;
    p.gameObject().setActive(true);
    EXPECT_EQ(game.self().transform().localScale().x, 0);
    EXPECT_EQ(game.sounds("music/btnCommon"), 5) << "one tap sound per slider at creation";
    game.advance(0.6);
    EXPECT_EQ(game.self().transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(game.self().getComponent<eng::Image>()->alpha(), 0.7f);

    game.tap(std::string(Board::kRoot) + "rl/Image");
    game.advance(0.5);
    EXPECT_TRUE(game.self().activeSelf()) << "taps on the picture do not close it";
    // Inside the backdrop, which reaches X -500 and Y 300, and clear of both the picture and the
    // sliders.
    game.tapAt(-450, 250);
    game.advance(0.2);
    EXPECT_TRUE(game.self().activeSelf());
    game.advance(0.3);
    EXPECT_FALSE(game.self().activeSelf());
    EXPECT_EQ(game.self().getComponent<eng::Image>()->alpha(), 0);

    game.self().setActive(true);
    game.advance(0.6);
    EXPECT_EQ(game.self().transform().localScale().x, 1) << "it opens again with its sliders as they were";
}

TEST(SliderPopup, OpensWhenTheCountedSlidersStandAtTheirAnswers) {
    Popup game;
    game.allowContentWarnings(); // a start off the row on purpose
    auto& p = game.make(2, 6);
    p.lock[1] = 3;
    p.lock[2] = 9; // clamped to 5
    p.ans[1] = 5;
    p.ans[2] = 4;
    p.ans[3] = 2; // slider 3 is not counted
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.advance(0.6);
    EXPECT_EQ(p.lock[2], 5);
    EXPECT_EQ(game.at("rl/op/2").x, 0) << "positions 4 and 5 stand at X = 0";
    EXPECT_EQ(game.at("rl/op/1").x, 100);
    game.tapSlider("rl/op/2"); // 5 -> 4
    EXPECT_EQ(game.at("rl/op/2").x, 0);
    // A slider that starts inside its row moves towards the high end first.
    game.tapSlider("rl/op/1", 2); // 3 -> 4 -> 5
    EXPECT_EQ(done, 1);
    game.tapSlider("rl/op/1");
    EXPECT_EQ(p.lock[1], 5) << "taps after opening change nothing";
    EXPECT_EQ(done, 1);
}

TEST(SliderPopup, ABtnCountOutsideOneToFiveNeverOpens) {
    // Zero counted sliders do not pass as "all of them match", and 6 is more than the five sliders
    // present.
    for (int count : {0, 6}) {
        Popup game;
        auto& p = game.make(count, 3);
        int& done = game.completions(p);
        p.gameObject().setActive(true);
        game.advance(0.6);
        game.tapSlider("rl/op/1", 3);
        EXPECT_EQ(done, 0) << count;
    }
}
