/*
 * Runs three small action boards on their own, without the rooms that use them: targets to hit in
 * time, a wriggling rope and a shaking cabinet. Every test builds a board, sets the component's
 * fields, hooks a completion counter to it and only then activates it, since activation starts the
 * play. Time is then stepped to just before and just after each expected change.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/frame/board_fixture.h"
#include "puzzles/actions/g1_doudong1.h"
#include "puzzles/actions/g1_game_daoba.h"
#include "puzzles/actions/g1_jietuo.h"

namespace {

struct Steps : Board {
    eng::GameObject* target(eng::GameObject* under, const std::string& name, float x) {
        auto* t = world().create(name, under);
        t->transform().setSize({100, 100});
        t->transform().setLocalPosition({x, 0, 0});
        t->addComponent<eng::Image>();
        t->setActive(false);
        return t;
    }
    // The centres lie 150 apart and the targets are 100 wide: three of them stand at -150, 0 and
    // 150 and never overlap. The fail mark goes 200 below the row. Targets start inactive, as the
    // game itself shows them one by one.
    g1_game_daoba& targets(int n, bool withFail = true) {
        auto* o = board("daba");
        auto* p = o->addComponent<g1_game_daoba>();
        for (int i = 1; i <= n; ++i) p->btns.emplace_back(target(o, "t" + std::to_string(i), -300.f + 150 * i));
        if (withFail) {
            p->FailTr = target(o, "fail", 0);
            p->FailTr->transform().setLocalPosition({0, -200, 0});
        }
        return *p;
    }
    bool shown(const std::string& path) { return get(std::string(kRoot) + path).activeSelf(); }
    void hit(const std::string& path) {
        // A target grows from scale zero, so a tap in its first instant would find next to nothing
        // to hit.
        advance(0.2); // grown enough to be hit
        tapSlot(path);
    }
};

} // namespace

TEST(G1GameDaoba, EveryTargetHitInTimeWins) {
    Steps game;
    auto& p = game.targets(3);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    EXPECT_TRUE(game.shown("daba/t1"));
    EXPECT_FALSE(game.shown("daba/t2"));
    game.hit("daba/t1");
    EXPECT_FALSE(game.shown("daba/t1"));
    EXPECT_TRUE(game.shown("daba/t2")) << "the next one shows at once";
    EXPECT_LT(game.get(std::string(Board::kRoot) + "daba/t2").transform().localScale().x, 0.5f)
        << "and starts growing from nothing";
    game.hit("daba/t2");
    EXPECT_EQ(done, 0);
    game.hit("daba/t3");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(p.isSuccess);
    // Long enough for the growth of every target to have run out, had it not been stopped by the
    // hit.
    game.advance(2);
    EXPECT_FALSE(p.isFail) << "the grown-out earlier targets fail nothing";
    EXPECT_FALSE(game.shown("daba/fail"));
    EXPECT_EQ(game.sounds("music/btnCommon"), 0);
}

TEST(G1GameDaoba, ATargetLeftToGrowFailsTheGameForGood) {
    Steps game;
    auto& p = game.targets(2);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.hit("daba/t1");
    // The second target appeared with the hit on the first. It is alive after 0.85 seconds and
    // lost after 1.05, so the limit is about one second.
    game.advance(0.85);
    EXPECT_FALSE(p.isFail) << "still growing";
    game.advance(0.2);
    EXPECT_TRUE(p.isFail);
    EXPECT_TRUE(game.shown("daba/fail"));
    EXPECT_TRUE(game.log().contains("失败"));
    game.tapSlot("daba/t2"); // still shrinking away
    // A counted hit hides its target at once, so one that is still shown proves that the tap was
    // dropped.
    EXPECT_TRUE(game.shown("daba/t2")) << "a failed game takes no taps";
    EXPECT_EQ(done, 0);
}

TEST(G1GameDaoba, NoTargetsAndNoFailMarkAreHandled) {
    Steps game;
    auto& none = game.targets(0, false);
    int& done = game.completions(none);
    none.gameObject().setActive(true);
    game.advance(1.5);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(none.isFail);

    // A second board with the same name joins the first, so it is checked through its reference
    // and not by path.
    auto& late = game.targets(1, false);
    late.gameObject().setActive(true);
    game.advance(1.1);
    EXPECT_TRUE(late.isFail) << "failed without a mark to show";
}

TEST(G1Jietuo, TheThirdFinishedWriggleCompletesAndTapsDuringOneAreIgnored) {
    Steps game;
    auto* o = game.board("rope");
    o->addComponent<eng::Image>();
    auto* p = o->addComponent<g1_jietuo>();
    int& done = game.completions(*p);
    o->setActive(true);
    game.tapSlot("rope");
    // One wriggle lasts about 1.5 seconds: near +14 degrees at 0.45, near -14 at 0.95, and exactly
    // 0 again at the end. The tap in between must not restart it or count, which the timer of 1
    // confirms.
    game.advance(0.45);
    EXPECT_NEAR(o->transform().localRotationZ(), 14, 2);
    game.tapSlot("rope"); // mid-wriggle: ignored
    game.advance(0.5);
    EXPECT_NEAR(o->transform().localRotationZ(), -14, 2);
    game.advance(0.55);
    EXPECT_FLOAT_EQ(o->transform().localRotationZ(), 0);
    EXPECT_EQ(p->timer, 1);
    game.tapSlot("rope");
    game.advance(1.6);
    game.tapSlot("rope");
    game.advance(1.4);
    EXPECT_EQ(done, 0) << "the third wriggle has not ended yet";
    game.advance(0.2);
    EXPECT_EQ(done, 1);
    game.tapSlot("rope");
    game.advance(1.6);
    EXPECT_EQ(done, 2) << "every later wriggle completes again";
}

TEST(G1Doudong1, TheShakeCompletesItselfAfterItsRepeats) {
    struct Case {
        int time;
        double seconds;
    };
    // The shake takes one second per repeat, and a count of zero or below still shakes once.
    // Samples at 0.1 seconds before and after the end pin the moment down.
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{-2, 1}}) {
        SCOPED_TRACE(c.time);
        Steps game;
        auto* o = game.board("shake");
        auto* cabinet = game.world().create("cabinet", o);
        // Away from the origin, so a shake that ended at zero instead of the starting place would
        // be noticed.
        cabinet->transform().setLocalPosition({10, 20, 0});
        auto* p = o->addComponent<g1_doudong1>();
        p->tr = cabinet;
        p->time = c.time;
        int& done = game.completions(*p);
        o->setActive(true);
        game.advance(c.seconds - 0.1);
        EXPECT_EQ(done, 0);
        game.advance(0.2);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(cabinet->transform().localPosition().x, 10) << "back where it stood";
        EXPECT_FLOAT_EQ(cabinet->transform().localPosition().y, 20);
    }
}
