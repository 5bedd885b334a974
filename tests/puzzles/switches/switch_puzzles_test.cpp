/*
 * Presses the switch puzzles' buttons on a test board and reads the outcome from which child
 * objects are shown, where they stand, what was logged and how often the puzzle completed. One
 * fixture per puzzle builds the named object tree that puzzle works on and keeps it in a shared
 * pointer used for tapping. A test then sets the optional gate, hooks the completion counter if it
 * needs one, and activates the object before the first tap. The puzzles differ after a win: the
 * lamps and the pin lock can be solved again, while the wires and the rings ignore further taps.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "puzzles/frame/btnClick.h"
#include "puzzles/switches/g1_.h"
#include "puzzles/switches/g1_btnClickGame.h"
#include "puzzles/switches/g1_jiedianxian.h"
#include "puzzles/switches/g1_s5_kaisuo.h"
#include "puzzles/switches/g5_game_qiu.h"
#include "engine/tween/tween.h"

namespace {

using Shown = std::set<std::string>;

struct Switches : Board {
    // Set by make() in the derived fixtures. press() dereferences it, so make() has to come first.
    eng::GameObject* puzzle = nullptr;

    eng::GameObject* button(const std::string& name, eng::GameObject* under, float x, float y = -200) {
        auto* b = world().create(name, under);
        b->transform().setSize({60, 60});
        b->transform().setLocalPosition({x, y, 0});
        b->addComponent<eng::Image>();
        return b;
    }
    eng::GameObject* node(const std::string& name, eng::GameObject* under, bool active = true) {
        auto* o = world().create(name, under);
        o->setActive(active);
        return o;
    }
    Shown shownUnder(const std::string& path) {
        Shown out;
        auto& r = get(std::string(kRoot) + path);
        for (int i = 0; i < r.childCount(); ++i)
            if (r.child(i)->activeSelf()) out.insert(r.child(i)->name());
        return out;
    }
    void press(const std::string& path) { tapSlot(puzzle->name() + "/" + path); }
    int debugLines(const std::string& text) {
        int n = 0;
        for (const auto& l : log().lines()) n += l.text == text;
        return n;
    }
    // From here on the puzzle cannot complete until openGate() saves the record for the same pair,
    // 8 and 9.
    void gateOn(baseGuizi& p) {
        p.isCheck = true;
        p.checkStringList = {"8,9"};
    }
    void openGate() { SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, 8, 9, 1); }
};

struct Lamps : Switches {
    g1_& make(const Shown& on) {
        puzzle = board("g1");
        for (int k = 1; k <= 5; ++k) button("btn" + std::to_string(k), puzzle, -240.f + 100.f * k);
        button("reStartBtn", puzzle, 0, 200);
        auto* root = node("root", puzzle);
        for (int k = 1; k <= 5; ++k) node(std::to_string(k), root, on.count(std::to_string(k)) > 0);
        return *puzzle->addComponent<g1_>();
    }
};

} // namespace

TEST(G1Lamps, EachButtonSwitchesItsLamps) {
    struct Case {
        const char* button;
        Shown from, to;
    };
    // The buttons set lamps rather than flip them: in the last case lamp 2 is on before btn5 and
    // still on after it, and lamp 1 is left alone. A button may also put lamps out, as btn2 does
    // with lamp 1.
    const Case cases[] = {
        {"btn1", {}, {"1"}},    {"btn2", {"1"}, {"2", "3"}}, {"btn3", {"4"}, {"3", "5"}},
        {"btn4", {"2"}, {"4"}}, {"btn5", {"3"}, {"2", "5"}}, {"btn5", {"1", "2"}, {"1", "2", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Lamps game;
        game.make(c.from).gameObject().setActive(true);
        game.press(c.button);
        EXPECT_EQ(game.shownUnder("g1/root"), c.to);
        EXPECT_EQ(game.sounds("music/btnCommon"), 1);
    }
}

TEST(G1Lamps, AllFiveShownCompletesOnEveryTapThatLeavesThem) {
    Lamps game;
    auto& p = game.make({});
    game.gateOn(p);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    // After btn3 lamps 3 and 5 are on, then btn4 adds 4, btn2 adds 2 and btn1 adds 1. The order
    // matters, since btn4 puts out lamp 2 and btn2 puts out lamp 1.
    for (const char* b : {"btn3", "btn4", "btn2", "btn1"}) game.press(b);
    ASSERT_EQ(game.shownUnder("g1/root").size(), 5u);
    EXPECT_EQ(done, 0) << "the gate holds it";
    game.openGate();
    // All five lamps are on already. The tap is there to make the puzzle test itself again, which
    // opening the gate does not do.
    game.press("btn1");
    EXPECT_EQ(done, 1);
    game.press("btn1");
    EXPECT_EQ(done, 2) << "still playable: it completes again";
    game.press("reStartBtn");
    EXPECT_EQ(game.shownUnder("g1/root"), Shown{});
    EXPECT_EQ(done, 2);
    EXPECT_EQ(game.sounds("music/btnCommon"), 7);
}

namespace {

struct Counters : Switches {
    g1_btnClickGame& make(int markers = 6) {
        puzzle = board("cg");
        for (int k = 1; k <= 3; ++k) button("btn" + std::to_string(k), puzzle, -200.f + 100.f * k);
        button("reStart", puzzle, 0, 200);
        for (int k = 1; k <= 3; ++k) {
            auto* column = node("root" + std::to_string(k), puzzle);
            // Alternate markers start shown, a pattern with gaps, so a column that was not redrawn
            // reads as -1 in drawn() instead of passing for a count.
            for (int m = 0; m < markers; ++m) node("m" + std::to_string(m), column, m % 2 == 0);
        }
        return *puzzle->addComponent<g1_btnClickGame>();
    }
    std::vector<int> counters(g1_btnClickGame& p) { return {p.start1, p.start2, p.start3}; }
    // What the columns show: the number of leading markers shown (-1 when the shown ones are not
    // the first ones).
    std::vector<int> drawn() {
        std::vector<int> out;
        for (int k = 1; k <= 3; ++k) {
            auto& c = get(std::string(kRoot) + "cg/root" + std::to_string(k));
            int n = 0;
            while (n < c.childCount() && c.child(n)->activeSelf()) ++n;
            for (int i = n; i < c.childCount(); ++i)
                if (c.child(i)->activeSelf()) n = -1;
            out.push_back(n);
        }
        return out;
    }
};

} // namespace

TEST(G1BtnClickGame, ButtonsMoveTheCountersWithinTheirBoundsToFourTwoFour) {
    Counters game;
    auto& p = game.make();
    game.gateOn(p);
    game.openGate();
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    EXPECT_EQ(game.counters(p), (std::vector<int>{2, 5, 4}));
    EXPECT_EQ(game.drawn(), (std::vector<int>{2, 5, 4}));
    struct Step {
        const char* button;
        std::vector<int> after;
    };
    // btn1 adds 3 to the first counter and takes 2 from the second, btn2 takes 2 from the first
    // and 1 from the third, btn3 adds 1 to the second and 2 to the third. From 2, 5, 4 the five
    // presses end on the winning 4, 2, 4.
    const Step steps[] = {
        {"btn1", {5, 3, 4}}, {"btn2", {3, 3, 3}}, {"btn1", {6, 1, 3}}, {"btn2", {4, 1, 2}}, {"btn3", {4, 2, 4}},
    };
    for (const Step& s : steps) {
        game.press(s.button);
        EXPECT_EQ(game.counters(p), s.after) << s.button;
        EXPECT_EQ(game.drawn(), s.after);
    }
    EXPECT_EQ(done, 1);
    game.press("btn1"); // 6, 0, 4
    game.press("reStart");
    EXPECT_EQ(game.counters(p), (std::vector<int>{2, 5, 4}));
    EXPECT_EQ(game.sounds("music/btnCommon"), 7);

    // Written straight into the fields to get near the lower bound: without it, btn2 would make
    // them -1, 0 and -1.
    p.start1 = 1;
    p.start2 = 0;
    p.start3 = 0;
    game.press("btn2");
    EXPECT_EQ(game.counters(p), (std::vector<int>{0, 0, 0})) << "steps stop at 0";
    EXPECT_EQ(done, 1);
}

TEST(G1BtnClickGame, ShowingItAgainStartsTheCountersOver_AndTheGateHoldsTheWin) {
    Counters game;
    auto& p = game.make();
    game.gateOn(p);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    for (const char* b : {"btn1", "btn2", "btn1", "btn2", "btn3"}) game.press(b);
    EXPECT_EQ(game.counters(p), (std::vector<int>{4, 2, 4}));
    EXPECT_EQ(done, 0);
    // The counters stand on the winning values with the gate shut. Hiding and showing the object
    // throws them away, in contrast to the rings, which keep their order.
    p.gameObject().setActive(false);
    p.gameObject().setActive(true);
    EXPECT_EQ(game.counters(p), (std::vector<int>{2, 5, 4}));
    EXPECT_EQ(game.drawn(), (std::vector<int>{2, 5, 4}));
}

TEST(G1BtnClickGame, TooFewMarkersAreReportedAndDrawnAsFarAsTheyGo) {
    Counters game;
    game.allowContentWarnings(); // too few markers on purpose
    auto& p = game.make(3);
    p.gameObject().setActive(true);
    EXPECT_TRUE(game.log().contains("column root1 has 3 markers for counts up to 6"));
    EXPECT_EQ(game.drawn(), (std::vector<int>{2, 3, 3}));
}

namespace {

struct Wires : Switches {
    // Wire r from left terminal k is the node link/k/r, so the sixteen possible wires exist from
    // the start and drawing one means showing it. The nodes sele/k and linkBool/k start hidden as
    // well; sele/k marks the selected left terminal.
    g1_jiedianxian& make() {
        puzzle = board("jd");
        auto* left = node("btn", puzzle);
        auto* right = node("btn2", puzzle);
        auto* sele = node("sele", puzzle);
        auto* link = node("link", puzzle);
        auto* marks = node("linkBool", puzzle);
        for (int k = 1; k <= 4; ++k) {
            const std::string n = std::to_string(k);
            button(n, left, -200, 150.f - 100.f * k)->addComponent<btnClick>();
            button(n, right, 200, 150.f - 100.f * k)->addComponent<btnClick>();
            node(n, sele, false);
            node(n, marks, false);
            auto* from = node(n, link);
            for (int r = 1; r <= 4; ++r) node(std::to_string(r), from, false);
        }
        button("reStart", puzzle, 0, 250);
        return *puzzle->addComponent<g1_jiedianxian>();
    }
    void connect(int left, int right) {
        press("btn/" + std::to_string(left));
        press("btn2/" + std::to_string(right));
    }
    Shown wires() {
        Shown out;
        for (int k = 1; k <= 4; ++k)
            for (const auto& r : shownUnder("jd/link/" + std::to_string(k))) out.insert(std::to_string(k) + "-" + r);
        return out;
    }
};

} // namespace

TEST(G1Jiedianxian, TheFourRightWiresSolveItAndFreezeIt) {
    Wires game;
    auto& p = game.make();
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.press("btn/1");
    EXPECT_EQ(game.shownUnder("jd/sele"), Shown{"1"});
    // Selecting another left terminal replaces the choice, so the next right tap wires 2, not 1,
    // and 1 has to be selected anew below.
    game.press("btn/2");
    EXPECT_EQ(game.shownUnder("jd/sele"), Shown{"2"}) << "the mark follows the selection";
    game.press("btn2/3");
    EXPECT_EQ(game.shownUnder("jd/sele"), Shown{});
    game.connect(1, 2);
    game.connect(3, 1);
    EXPECT_EQ(done, 0);
    game.connect(4, 4);
    EXPECT_EQ(game.wires(), (Shown{"1-2", "2-3", "3-1", "4-4"}));
    EXPECT_EQ(game.shownUnder("jd/linkBool"), (Shown{"1", "2", "3", "4"}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(p.Over);
    const int sounds = game.sounds("music/btnCommon");
    game.press("btn/1");
    EXPECT_EQ(game.sounds("music/btnCommon"), sounds) << "solved: taps are ignored";
    EXPECT_EQ(game.shownUnder("jd/sele"), Shown{});
}

TEST(G1Jiedianxian, WiredOrUnselectedRightTerminalsDrawNothing) {
    Wires game;
    auto& p = game.make();
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.press("btn2/1");
    EXPECT_EQ(game.wires(), Shown{}) << "no selection: only the tap sound";
    EXPECT_EQ(game.sounds("music/btnCommon"), 1);
    game.connect(1, 2);
    game.connect(3, 2); // right 2 is taken: the selection is only cleared
    EXPECT_EQ(game.wires(), Shown{"1-2"});
    EXPECT_EQ(game.shownUnder("jd/sele"), Shown{});

    // Two wires from one left terminal fail the board until it is restarted.
    game.connect(1, 3);
    game.connect(3, 1);
    game.connect(4, 4);
    // Right terminals 2, 3, 1 and 4 are all in use by now, so left 2 cannot get its wire to 3 and
    // no further connection can solve the board.
    game.connect(2, 2); // taken
    EXPECT_EQ(done, 0);
    game.press("reStart");
    EXPECT_EQ(game.wires(), Shown{});
    EXPECT_EQ(game.shownUnder("jd/linkBool"), Shown{});
    const int sounds = game.sounds("music/btnCommon");
    // Only the first pair spells out its type; the others are braced lists that take the element
    // type deduced from it.
    for (auto [l, r] : {std::pair{1, 2}, {2, 3}, {3, 1}, {4, 4}}) game.connect(l, r);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game.sounds("music/btnCommon"), sounds + 8) << "the restart itself plays no sound";
}

TEST(G1Jiedianxian, WiresAreFoundByNameWhateverTheirOrder) {
    Wires game;
    auto& p = game.make();
    auto& link = game.get(std::string(Board::kRoot) + "jd/link");
    // Done before activation, so the puzzle meets the shuffled order from the start. Taken by
    // position, left 1 would land on node "4".
    link.findChild("4")->setSiblingIndex(0); // link: 4, 1, 2, 3
    link.findChild("1")->findChild("2")->setSiblingIndex(0);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    for (auto [l, r] : {std::pair{1, 2}, {2, 3}, {3, 1}}) game.connect(l, r);
    EXPECT_EQ(game.shownUnder("jd/link/1"), Shown{"2"}) << "drawn by name";
    EXPECT_EQ(done, 0);
    game.connect(4, 4);
    EXPECT_EQ(done, 1) << "and tested by name";
}

namespace {

struct Rings : Switches {
    // Anchors under "pos" and balls under "balls" share names: the left ring counts from 1, the
    // right ring from 7. The balls get no position here, so finding one on its anchor shows that
    // the puzzle put it there. zuoTrRoot and youTrRoot are filled in slot order, first slot first.
    g5_game_qiu& make(int left, int right) {
        puzzle = board("qiu");
        auto* pos = node("pos", puzzle);
        auto* balls = node("balls", puzzle);
        for (int i = 1; i <= left; ++i) node(std::to_string(i), pos)->transform().setLocalPosition({-200.f, 60.f * i, 0});
        for (int j = 0; j < right; ++j) node(std::to_string(j + 7), pos)->transform().setLocalPosition({200.f, 60.f * j, 0});
        auto* btn = node("btn", puzzle);
        for (int k = 1; k <= 3; ++k) button(std::to_string(k), btn, -200.f + 100.f * k);
        auto* p = puzzle->addComponent<g5_game_qiu>();
        for (int i = 1; i <= left; ++i) p->zuoTrRoot.emplace_back(node(std::to_string(i), balls));
        for (int j = 0; j < right; ++j) p->youTrRoot.emplace_back(node(std::to_string(j + 7), balls));
        return *p;
    }
    eng::Vec3 at(const std::string& ball) {
        return get(std::string(kRoot) + "qiu/balls/" + ball).transform().localPosition();
    }
    eng::Vec3 anchor(const std::string& name) {
        return get(std::string(kRoot) + "qiu/pos/" + name).transform().localPosition();
    }
};

} // namespace

TEST(G5GameQiu, RotatingTheLeftRingRoundBringsTheBallsHome) {
    Rings game;
    auto& p = game.make(4, 3);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    EXPECT_EQ(game.at("1").y, game.anchor("1").y) << "placed on their anchors at creation";
    EXPECT_EQ(done, 0) << "home at the start, but the test runs only after a tap";
    // One turn moves the ball of slot 2 to slot 1 and sends the first ball to the end, so a ring
    // of four is home again after four turns.
    game.press("btn/1");
    game.advance(0.25);
    EXPECT_EQ(game.at("2").y, game.anchor("1").y) << "slot 2's ball moved to slot 1";
    EXPECT_EQ(game.at("1").y, game.anchor("4").y) << "slot 1's ball went to the last slot";
    game.press("btn/1");
    game.press("btn/1");
    EXPECT_EQ(done, 0);
    game.press("btn/1");
    // Counted at the tap itself: no time has passed for the last move when done is read.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(p.isOver);
    game.advance(0.25);
    for (const char* b : {"1", "2", "3", "4"}) EXPECT_EQ(game.at(b).y, game.anchor(b).y) << b;
    game.press("btn/1");
    EXPECT_EQ(p.zuoTrRoot[0]->name(), "1") << "solved: taps are ignored";
    EXPECT_EQ(game.sounds("music/btnCommon"), 0) << "the rings make no tap sound";
}

TEST(G5GameQiu, TheExchangeSwapsLeftFourWithRightZero_AndEachBallHasOneMoveAtATime) {
    Rings game;
    auto& p = game.make(5, 2);
    game.gateOn(p);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.press("btn/2");
    game.advance(0.25);
    EXPECT_EQ(game.at("4").x, game.anchor("7").x);
    EXPECT_EQ(game.at("7").x, game.anchor("4").x);
    game.press("btn/2");
    EXPECT_EQ(done, 0) << "home again, but the gate holds it";
    EXPECT_FALSE(p.isOver);

    // Two turns of the right ring in quick succession: each ball ends on its newest slot.
    game.press("btn/3");
    game.press("btn/3");
    // The two taps came with no time between them. Without the kill, ball 7 would carry two moves
    // that pull it to different slots.
    EXPECT_EQ(eng::Tweens::count(*p.youTrRoot[0]), 1) << "the running move was killed";
    game.advance(0.25);
    EXPECT_EQ(game.at("7").y, game.anchor("7").y);
    EXPECT_EQ(game.at("8").y, game.anchor("8").y);

    game.openGate();
    game.press("btn/3");
    game.press("btn/3");
    EXPECT_EQ(done, 1);
}

TEST(G5GameQiu, ShowingItAgainSnapsTheBallsToTheirSlots) {
    Rings game;
    auto& p = game.make(4, 1);
    p.gameObject().setActive(true);
    // No time passes before the object is hidden, so ball 2 has had no chance to reach slot 1 by
    // moving. The turned order itself is kept while hidden.
    game.press("btn/1");
    p.gameObject().setActive(false);
    p.gameObject().setActive(true);
    EXPECT_EQ(game.at("2").y, game.anchor("1").y) << "at once, not after a move";
}

TEST(G5GameQiu, RingsOfTheWrongSizeStayStill) {
    // Three balls on the left leave no fourth slot for the exchange, seven are too many, and an
    // empty right ring has nothing to exchange with.
    for (auto [left, right] : {std::pair{3, 2}, {7, 2}, {4, 0}}) {
        SCOPED_TRACE(std::to_string(left) + "+" + std::to_string(right));
        Rings game;
        game.allowContentWarnings(); // wrong sizes on purpose
        auto& p = game.make(left, right);
        int& done = game.completions(p);
        p.gameObject().setActive(true);
        EXPECT_TRUE(game.log().contains("the rings stay still"));
        game.press("btn/2");
        game.press("btn/1");
        EXPECT_EQ(done, 0);
        EXPECT_EQ(p.zuoTrRoot[0]->name(), "1");
    }
}

namespace {

struct Lock : Switches {
    // Pin k rests at Y 33.8 and X -435 + 55k, from -380 to -160. The answer is set before
    // activation, because its first two pins are raised then.
    g1_s5_kaisuo& make(const std::string& answer) {
        puzzle = board("lock");
        auto* pick = node("tiegun", puzzle);
        pick->transform().setLocalPosition({0, 100, 0});
        auto* pins = node("suoxin", puzzle);
        for (int k = 1; k <= 5; ++k)
            node(std::to_string(k), pins)->transform().setLocalPosition({-435.f + 55 * k, 33.8f, 0});
        auto* btn = node("btn", puzzle);
        button("shang", btn, 100);
        button("xia", btn, -100);
        button("ok", btn, 0);
        auto* p = puzzle->addComponent<g1_s5_kaisuo>();
        p->Answerstr = answer;
        return *p;
    }
    std::set<int> raised() {
        std::set<int> out;
        for (int k = 1; k <= 5; ++k)
            if (get(std::string(kRoot) + "lock/suoxin/" + std::to_string(k)).transform().localPosition().y > 49.9f)
                out.insert(k);
        return out;
    }
    float pickX() { return get(std::string(kRoot) + "lock/tiegun").transform().localPosition().x; }
    // Relies on curIndex changing at the tap itself, before the pick has slid there. The position
    // has to be within 0 to 4: the pick stops at both ends, so any other value would keep the loop
    // running for ever.
    void goTo(g1_s5_kaisuo& p, int position) {
        while (p.curIndex < position) press("btn/shang");
        while (p.curIndex > position) press("btn/xia");
        advance(0.6);
    }
    // Pins count from 1 and pick positions from 0, so pin 5 needs position 4. The 0.3 lets the
    // tilt end; taps made during it are ignored, which would leave the next goTo() looping.
    void raise(g1_s5_kaisuo& p, int pin) {
        goTo(p, pin - 1);
        press("btn/ok");
        advance(0.3);
    }
};

} // namespace

TEST(G1S5Kaisuo, PinsRaisedInTheAnswerOrderOpenTheLockAndResetIt) {
    Lock game;
    auto& p = game.make("3,1,5,2,4");
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.advance(0.6);
    // The first two pins of the answer, 3 and 1, are up from the start, which leaves 5, 2 and 4 to
    // raise in that order.
    EXPECT_EQ(game.raised(), (std::set<int>{1, 3}));
    EXPECT_FLOAT_EQ(game.pickX(), -435);
    EXPECT_TRUE(game.log().contains("第3个锁心已经挂上去了"));
    EXPECT_TRUE(game.log().contains("第2个锁心不变"));
    game.raise(p, 5);
    game.raise(p, 2);
    EXPECT_EQ(game.raised(), (std::set<int>{1, 2, 3, 5}));
    EXPECT_EQ(done, 0);
    game.raise(p, 4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game.debugLines("11"), 1);
    EXPECT_EQ(game.raised(), (std::set<int>{1, 3})) << "reset after the win, still playable";
    game.raise(p, 5);
    game.raise(p, 2);
    game.raise(p, 4);
    EXPECT_EQ(done, 2);
}

TEST(G1S5Kaisuo, AWrongPinResetsAllButThePreRaisedOnes) {
    Lock game;
    auto& p = game.make("3,1,5,2,4");
    game.gateOn(p);
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.raise(p, 5);
    game.raise(p, 2); // the right one
    // Pin 1 is already up, but choosing it still counts as a wrong answer. Pins 5 and 2 fall back,
    // while 1 and 3 stay.
    game.raise(p, 1); // 4 was next
    EXPECT_EQ(game.raised(), (std::set<int>{1, 3}));
    // index is the place in the answer, counted from 0, of the pin wanted next; 2 means pin 5
    // again.
    EXPECT_EQ(p.index, 2);
    for (int pin : {5, 2, 4}) game.raise(p, pin);
    EXPECT_EQ(done, 0) << "the gate holds the win; the lock resets all the same";
    EXPECT_EQ(game.raised(), (std::set<int>{1, 3}));
}

TEST(G1S5Kaisuo, ThePickStopsAtBothEnds_AndTapsDuringATiltAreIgnored) {
    Lock game;
    auto& p = game.make("3,1,5,2,4");
    p.gameObject().setActive(true);
    // Taps made while the pick is sliding still count: with no time passing between them, four
    // reach position 4 and the last two are held there.
    for (int i = 0; i < 6; ++i) game.press("btn/shang");
    game.advance(0.6);
    EXPECT_EQ(p.curIndex, 4);
    // Four steps of 55.5 from -435 give -213.
    EXPECT_FLOAT_EQ(game.pickX(), -213);
    game.goTo(p, 0);
    game.press("btn/xia");
    game.advance(0.6);
    EXPECT_EQ(p.curIndex, 0);
    EXPECT_FLOAT_EQ(game.pickX(), -435);

    game.goTo(p, 4);
    game.press("btn/ok");  // pin 5, the right one
    game.press("btn/xia"); // during the tilt: ignored
    EXPECT_EQ(p.curIndex, 4);
    game.advance(0.3);
    EXPECT_EQ(p.index, 3) << "the pin raised at the ok tap is the one judged";
    game.press("btn/xia");
    EXPECT_EQ(p.curIndex, 3);
}

TEST(G1S5Kaisuo, TooShortAnAnswerNeverOpens) {
    Lock game;
    game.allowContentWarnings(); // faulty on purpose
    // Both pins of this answer are raised at the start, so no further pin could be the right one
    // and the lock must not take that for solved.
    auto& p = game.make("3,1");
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    EXPECT_TRUE(game.log().contains("needs more than 2 pins"));
    game.raise(p, 2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(game.raised(), (std::set<int>{1, 3}));
}
