/*
 * Drives the puzzles whose pieces turn or change picture step by step on each tap, and the helper
 * that computes the next step. A fixture makes numbered pieces in a row, taps them by path and
 * reads their angle. Steps and completions change at the tap itself while the visible turn takes
 * time, so tests advance the clock before reading an angle that a tap has changed. Start steps and
 * targets are set before the board is switched on, since that is when the start is applied.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/physics/collider2d.h"
#include "engine/services/json_analytics.h"
#include "puzzles/frame/btnClick.h"
#include "puzzles/rotation/Change_picture_op.h"
#include "puzzles/rotation/g1_s1_zhuananniu.h"
#include "puzzles/rotation/pic_ro.h"
#include "puzzles/rotation/pic_ro_g1.h"
#include "puzzles/rotation/turnStep.h"

namespace {

struct Turning : Board {
    // Tappable pieces named "1" .. count under `holder`, in a row.
    std::vector<eng::Ref<eng::GameObject>> pieces(eng::GameObject* holder, int count, int pictures = 0) {
        std::vector<eng::Ref<eng::GameObject>> out;
        for (int k = 1; k <= count; ++k) {
            auto* piece = world().create(std::to_string(k), holder);
            piece->transform().setSize({80, 80});
            // Pieces 80 wide stand 90 apart: 1 is centred at -160 and 6 at 290, so a tap on one
            // centre cannot hit its neighbour.
            piece->transform().setLocalPosition({-250.f + 90.f * k, 0, 0});
            piece->addComponent<eng::Image>();
            for (int p = 1; p <= pictures; ++p) {
                auto* pic = world().create(std::to_string(p), piece);
                // A picture lies over its piece; left as a target it would take the tap meant for
                // the piece.
                pic->addComponent<eng::Image>()->raycastTarget = false;
            }
            out.emplace_back(piece);
        }
        return out;
    }
    void tapPiece(const std::string& path, int times = 1) {
        for (int i = 0; i < times; ++i) tap(std::string(kRoot) + path);
    }
    float angle(const std::string& path) { return get(std::string(kRoot) + path).transform().localRotationZ(); }
    // Records a step as completed in the current level, which opens a gate whose checkStringList
    // holds the same "scene,index".
    void done(int scene, int index) { SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, scene, index, 1); }
};

} // namespace

TEST(TurnStep, WrapsOnceTheAngleReachesAFullTurn) {
    struct Case {
        float angle;
        std::vector<int> steps; // from step 0, tap by tap
    };
    // The step drops to 0 as soon as step times angle, sign ignored, is 360 or more. At 120.5 the
    // third step would be 361.5, so it wraps after 2; at 400 even the first step wraps; at 0 the
    // product stays 0 and the count just goes on.
    const Case cases[] = {
        {90, {1, 2, 3, 0, 1}}, {-90, {1, 2, 3, 0, 1}}, {30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}},
        {120.5f, {1, 2, 0}},   {400, {0, 0}},          {0, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        int step = 0;
        std::vector<int> got;
        for (size_t i = 0; i < c.steps.size(); ++i) got.push_back(step = nextTurnStep(step, c.angle));
        EXPECT_EQ(got, c.steps) << c.angle;
    }
}

TEST(PicRo, TurnsByItsAngleAndSolvesWhenEveryPieceIsOnTarget) {
    for (float angle : {90.f, -90.f}) {
        SCOPED_TRACE(angle);
        Turning game;
        auto* o = game.board("ro");
        auto& p = *o->addComponent<pic_ro>();
        p.btn = game.pieces(o, 2);
        p.star = {1, 0};
        p.ans = {1, 0}; // start equals target: solved only by a tap that comes back to it
        p.每次旋转的角度 = angle;
        int& done = game.completions(p);
        o->setActive(true);
        EXPECT_EQ(game.angle("ro/1"), angle) << "start steps are applied at once";
        EXPECT_EQ(done, 0);

        game.tapPiece("ro/2");
        game.advance(0.25);
        EXPECT_EQ(p.star, (std::vector<int>{1, 1}));
        EXPECT_EQ(game.angle("ro/2"), angle);
        // No wait for the turn is needed between taps: these two take piece 2 to step 3, still one
        // short of coming round.
        game.tapPiece("ro/2", 2);
        EXPECT_EQ(done, 0);
        game.tapPiece("ro/2");
        game.advance(0.25);
        EXPECT_EQ(p.star, (std::vector<int>{1, 0})) << "four taps bring a piece back";
        EXPECT_EQ(game.angle("ro/2"), 0);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(p.isOver);

        game.tapPiece("ro/1");
        game.advance(0.25);
        EXPECT_EQ(p.star[0], 1) << "a solved board ignores taps";
        EXPECT_EQ(game.sounds("music/btnCommon"), 4);
    }
}

TEST(PicRo, TheGateHoldsItsCompletionAndItsEvent) {
    Turning game;
    auto* o = game.board("ro");
    auto& p = *o->addComponent<pic_ro>();
    p.btn = game.pieces(o, 1);
    p.star = {0};
    p.ans = {1};
    p.每次旋转的角度 = 180;
    p.isCheck = true;
    p.checkStringList = {"6,4"};
    p.EventName = "转盘";
    p.key = {"a", "b"};
    p.value = {"1"};
    int& done = game.completions(p);
    o->setActive(true);
    // At 180 degrees a piece has two positions. This tap reaches the target with "6,4" unsaved and
    // is held back; after saving, two taps go to 0 and back to 1, and the board completes there.
    game.tapPiece("ro/1");
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(p.isOver) << "the board stays playable";
    EXPECT_TRUE(game.analytics().of("game", "event").empty());
    game.done(6, 4);
    game.tapPiece("ro/1", 2);
    EXPECT_EQ(done, 1);
    auto events = game.analytics().of("game", "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "转盘");
    EXPECT_EQ(events[0]["params"], nlohmann::ordered_json({{"a", "1"}}));
}

TEST(PicRo, AShortTargetListIsNeverSolved) {
    Turning game;
    auto* o = game.board("ro");
    auto& p = *o->addComponent<pic_ro>();
    p.btn = game.pieces(o, 2);
    p.star = {0, 0};
    p.ans = {1};
    p.每次旋转的角度 = 90;
    int& done = game.completions(p);
    o->setActive(true);
    game.tapPiece("ro/1");
    EXPECT_EQ(done, 0) << "the missing target counts as a mismatch";
}

TEST(PicRo1, TurnsOnTheForwardedTapsOfItsPieces) {
    Turning game;
    auto* o = game.world().create("ro1");
    // Switched off before the component is added, so that start steps and targets are in place
    // when it is enabled.
    o->setActive(false);
    auto& p = *o->addComponent<pic_ro1>();
    for (int k = 1; k <= 2; ++k) {
        auto* piece = game.world().create(std::to_string(k), o);
        piece->transform().setLocalPosition({k * 200.f, 0, 0});
        piece->transform().setSize({100, 100});
        piece->addComponent<eng::BoxCollider2D>();
        piece->addComponent<btnClick_one>();
        p.btn.emplace_back(piece);
    }
    p.star = {0, 0};
    p.ans = {0, 2};
    p.每次旋转的角度 = 45;
    int& done = game.completions(p);
    o->setActive(true);
    game.tapAt(400, 0);
    game.advance(0.25);
    EXPECT_EQ(p.star, (std::vector<int>{0, 1}));
    EXPECT_EQ(o->findChild("2")->transform().localRotationZ(), 45);
    game.tapAt(400, 0);
    EXPECT_EQ(done, 1);
}

TEST(PicRoG1, PiecesBeyondBtnCountAreNotTestedAndResetTurnsTheFirstThree) {
    Turning game;
    auto* o = game.board("g1");
    game.pieces(o, 6);
    auto* reset = game.world().create("rstartBtn", o);
    reset->transform().setLocalPosition({0, -200, 0});
    reset->addComponent<eng::Image>();
    auto& p = *o->addComponent<pic_ro_g1>();
    p.btnCount = 3;
    p.jiaodu = 90;
    // These arrays are used from index 1, matching the piece names. Piece 4 starts at step 2,
    // which at 90 degrees is the 180 checked below.
    for (int k = 1; k <= 6; ++k) p.star[k] = k == 4 ? 2 : 0;
    p.a[1] = 1;
    p.a[2] = 2;
    p.a[3] = 0;
    int& done = game.completions(p);
    o->setActive(true);
    EXPECT_EQ(game.angle("g1/4"), 180);

    game.tapPiece("g1/1");
    game.tapPiece("g1/2");
    game.tapPiece("g1/5");
    // Before this tap the first three steps are 1, 1, 0 against targets 1, 2, 0. It clears those
    // three and leaves piece 5 at step 1.
    game.tapPiece("g1/rstartBtn");
    game.advance(0.1);
    EXPECT_GT(game.angle("g1/rstartBtn"), 0) << "on its way to 30";
    game.advance(0.5);
    EXPECT_EQ(game.angle("g1/rstartBtn"), 0) << "and back";
    EXPECT_EQ(game.angle("g1/1"), 0);
    EXPECT_EQ(game.angle("g1/5"), 90) << "only pieces 1 .. 3 are reset";
    EXPECT_EQ(p.star[1], 0);
    EXPECT_EQ(p.star[5], 1);
    EXPECT_EQ(done, 0);

    game.tapPiece("g1/1");
    game.tapPiece("g1/2", 2);
    EXPECT_EQ(done, 1) << "piece 4 stands off its target but is not tested";
    EXPECT_TRUE(p.isOver);
    game.tapPiece("g1/3");
    EXPECT_EQ(p.star[3], 0);
    game.tapPiece("g1/rstartBtn");
    EXPECT_EQ(p.star[2], 0) << "the reset still acts on a solved board";
    EXPECT_TRUE(p.isOver);
}

TEST(PicRoG1, ABtnCountOutsideOneToSixNeverWins) {
    // The accepted counts are 1 to 6, as many as there are pieces. With 0 there is no piece to
    // compare, and that does not count as solved.
    for (int count : {0, 7}) {
        Turning game;
        game.allowContentWarnings(); // a board built in code, without its reset button
        auto* o = game.board("g1");
        game.pieces(o, 6);
        auto& p = *o->addComponent<pic_ro_g1>();
        p.btnCount = count;
        p.jiaodu = 90;
        int& done = game.completions(p);
        o->setActive(true);
        game.tapPiece("g1/1", 4);
        EXPECT_EQ(done, 0) << count;
    }
}

TEST(ChangePicture, TilesCycleThroughTheirPicturesUntilSolved) {
    Turning game;
    auto* o = game.board("cp");
    auto& p = *o->addComponent<Change_picture_op>();
    p.item_btn = game.pieces(o, 2, 3);
    // Picture numbers start at 1, and 3 is followed by 1. Tile 1 needs two taps to go from 1 to 3
    // and tile 2 a single one to go from 3 to 1.
    p.start = {1, 3};
    p.ans = {3, 1};
    p.EventName = "换图";
    int& done = game.completions(p);
    o->setActive(true);
    EXPECT_EQ(p.MAXImage, 3);
    EXPECT_EQ(game.shows("cp/1"), 1);
    EXPECT_EQ(game.shows("cp/2"), 3);

    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        game.tapPiece("cp/1");
        seen.push_back(game.shows("cp/1"));
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    // Tile 1 passed its target 3 on the second tap, but tile 2 was still on 3 instead of 1.
    EXPECT_EQ(done, 0);

    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(game.shows("cp/1"), 1) << "an unsolved board starts over";
    game.tapPiece("cp/1", 2);
    game.tapPiece("cp/2");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(p.isOpen);
    EXPECT_EQ(game.analytics().of("game", "event").size(), 1u);
    game.tapPiece("cp/2");
    EXPECT_EQ(game.shows("cp/2"), 1) << "a solved board changes nothing";
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(game.shows("cp/1"), 3) << "and keeps its pictures";
}

TEST(ChangePicture, MissingPicturesShowNothingAndAMissingTargetIsAMismatch) {
    Turning game;
    auto* o = game.board("cp");
    auto& p = *o->addComponent<Change_picture_op>();
    p.item_btn = game.pieces(o, 1, 3);
    // The second tile sits in its own holder, which keeps its path apart from cp/1 as both are
    // named 1, and lower down so that the two do not overlap.
    auto* holder = game.world().create("few", o);
    holder->transform().setLocalPosition({0, -200, 0});
    auto few = game.pieces(holder, 1, 1);
    p.item_btn.push_back(few[0]);
    p.start = {1, 1};
    p.ans = {2};
    int& done = game.completions(p);
    o->setActive(true);
    // Tiles share one picture count, so the tile with a single picture goes from 1 on to 2 rather
    // than staying at 1.
    game.tapPiece("cp/few/1");
    EXPECT_EQ(game.shows("cp/few/1"), 0) << "picture 2 of a tile with one";
    game.tapPiece("cp/1");
    EXPECT_EQ(done, 0);

    // A board with no tiles has to survive being switched on and report a count of 0.
    auto* e = game.board("none");
    auto& q = *e->addComponent<Change_picture_op>();
    e->setActive(true);
    EXPECT_EQ(q.MAXImage, 0);
}

TEST(Knob, LightsItsLampsAndOpensAtStepNine) {
    struct Case {
        int lamps;
        int litAtNine;
    };
    // The number of lit lamps does not simply grow with the step: seven are lit at step 1 and two
    // at step 9, or fewer when the board has fewer lamps.
    for (const Case c : {Case{7, 2}, Case{1, 1}}) {
        Turning game;
        auto* o = game.board("knob");
        game.pieces(o, 1);
        auto* lamps = game.world().create("lightRoot", o);
        for (int i = 0; i < c.lamps; ++i) game.world().create("lamp" + std::to_string(i), lamps);
        auto& p = *o->addComponent<g1_s1_zhuananniu>();
        int& done = game.completions(p);
        o->setActive(true);
        auto lit = [&] {
            int n = 0;
            for (int i = 0; i < lamps->childCount(); ++i) n += lamps->child(i)->activeSelf() ? 1 : 0;
            return n;
        };
        game.tapPiece("knob/1");
        EXPECT_EQ(lit(), std::min(7, c.lamps));
        // Eight more taps reach step 9, and 9 times 30 degrees is the 270 checked below. Three
        // more make 12, a full turn, so the step returns to 0; nine from there open it a second
        // time.
        game.tapPiece("knob/1", 8);
        game.advance(0.25);
        EXPECT_EQ(p.star1, 9);
        EXPECT_EQ(game.angle("knob/1"), 270);
        EXPECT_EQ(lit(), c.litAtNine);
        EXPECT_TRUE(lamps->child(0)->activeSelf());
        EXPECT_EQ(done, 1);
        game.tapPiece("knob/1", 3);
        EXPECT_EQ(p.star1, 0);
        EXPECT_EQ(lit(), 0);
        game.tapPiece("knob/1", 9);
        EXPECT_EQ(done, 2) << "every return to step nine opens it again";
    }
}
