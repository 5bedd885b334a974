/*
 * Runs a family of puzzles that are solved by pressing parts in the order of a comma-separated
 * answer. One fixture builds nearly the same board for each type, so shared cases can run over a
 * table of members started through a common function type. A matching press advances the run and a
 * miss sends it back to its beginning; one member also stays spoilt until its restart is tapped.
 * After the shared cases come tests of what single members add, such as lamps, a pointer, a hand,
 * moving keys, dials and switches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/services/json_analytics.h"
#include "puzzles/frame/btnClick.h"
#include "puzzles/sequence/click_by_one_by.h"
#include "puzzles/sequence/click_by_one_by_dials.h"
#include "puzzles/sequence/kaijiutong.h"

namespace {

// A press-in-order board as the scene data lays it out: parts "0" .. "9" in a holder under the
// puzzle, each forwarding its tap with btnClick, plus every member's extra children.
struct Sequence : Board {
    // Name of the newest board; the helpers below act on it, so an earlier board can no longer be
    // reached through them.
    std::string name;
    int boards = 0;

    template <class P>
    P& make(const std::string& answer) {
        // A fixture can hold several boards in the same place. The old one is switched off so that
        // taps reach only the new one.
        if (!name.empty()) find(kRoot + name)->setActive(false);
        name = "seq" + std::to_string(boards++);
        auto* o = board(name);
        const bool switches = std::is_same_v<P, kaijiutong>;
        const bool dials = std::is_same_v<P, click_by_one_by_r_g1>;
        // Members look for their parts under different names. The switch board uses "item" for its
        // parts, a name that the other boards need for a further child, made below.
        auto* holder = world().create(switches ? "item" : dials ? "btn" : "keys", o);
        for (int d = 0; d <= 9; ++d) {
            auto* part = node(std::to_string(d), holder, -250.f + 55.f * d, 0);
            part->addComponent<btnClick>();
            node("开", part, 0, 0, false)->setActive(false);
            // Not tappable, since both pictures lie over the part and would take its taps. Each
            // switch starts with this one showing.
            node("关", part, 0, 0, false);
        }
        // Its name is not a digit, which gives the tests a press that no answer element can match.
        node("other", holder, 0, -100)->addComponent<btnClick>();
        auto* lamps = world().create("lightRoot", o);
        auto* hand = world().create("hand", o);
        hand->setActive(false);
        for (int d = 0; d <= 9; ++d) {
            world().create(std::to_string(d), lamps);
            world().create(std::to_string(d), hand)->setActive(false);
        }
        if (!switches) world().create("item", o);
        // Each spelling is a separate button, tapped by a different member's test.
        node("reStart", o, -200, 200);
        node("rstartBtn", o, 0, 200);
        node("restart", o, 200, 200);
        // Added after the children, so that they exist whenever the component looks for them. The
        // answer goes in before the board is switched on.
        auto* p = o->addComponent<P>();
        p->Answerstr = answer;
        return *p;
    }
    eng::GameObject* node(const std::string& n, eng::GameObject* under, float x, float y, bool tappable = true) {
        auto* o = world().create(n, under);
        o->transform().setSize({50, 50});
        o->transform().setLocalPosition({x, y, 0});
        o->addComponent<eng::Image>()->raycastTarget = tappable;
        return o;
    }
    std::string holder() {
        auto* o = find(kRoot + name);
        // Order matters: the boards with "keys" or "btn" also have an "item" child, so "item" can
        // only be the fallback.
        return o->findChild("keys") ? "keys" : o->findChild("btn") ? "btn" : "item";
    }
    void press(const std::string& digits) {
        // One character is one press, and the half second lets its movement end before the next.
        for (char d : digits) {
            tap(kRoot + name + "/" + holder() + "/" + std::string(1, d));
            advance(0.5);
        }
    }
    void tapOwn(const std::string& child) { tap(kRoot + name + "/" + child); }
    eng::GameObject& part(const std::string& path) { return get(kRoot + name + "/" + path); }
    void reopen() {
        get(kRoot + name).setActive(false);
        get(kRoot + name).setActive(true);
    }
    // The largest value seen while the clock runs on.
    float peak(const std::function<float()>& read, double seconds) {
        // Meant for movements that turn back within the time given, where the value at the end
        // would not show how far they went. The value before the clock moves counts as well.
        float most = read();
        for (double t = 0; t < seconds; t += 0.02) {
            advance(0.02);
            most = std::max(most, read());
        }
        return most;
    }
};

// Returns the base type so that every member fits the Starter signature used in the table.
template <class P>
baseGuizi& start(Sequence& game, const std::string& answer) {
    auto& p = game.make<P>(answer);
    p.gameObject().setActive(true);
    game.frames(1);
    return p;
}

using Starter = std::function<baseGuizi&(Sequence&, const std::string&)>;
struct Member {
    const char* name;
    Starter start;
    bool needsCleanRun; // a miss spoils the attempt until its restart
};
const Member kMembers[] = {
    {"click_by_one_by", start<click_by_one_by>, false},
    {"click_by_one_by1", start<click_by_one_by1>, false},
    {"click_by_one_by_g1_czs", start<click_by_one_by_g1_czs>, false},
    {"click_by_one_by_g25", start<click_by_one_by_g25>, false},
    {"click_by_one_by_move", start<click_by_one_by_move>, false},
    {"click_by_one_by_r_g1", start<click_by_one_by_r_g1>, false},
    {"kaijiutong", start<kaijiutong>, true},
};

bool solved(baseGuizi& p) {
    // A board that is not a pressSequence counts as unsolved, which fails the cases that expect a
    // completion.
    if (auto* s = dynamic_cast<pressSequence*>(&p)) return s->isOver;
    return false;
}

} // namespace

TEST(PressSequence, EveryMemberFollowsTheSharedRule) {
    struct Case {
        const char* answer;
        const char* presses;
        int completions; // for the members that forgive a miss
        int cleanRunCompletions;
        const char* what;
    };
    // The digit that misses is not reused as a first press: in 1123 the second 1 puts the run back
    // to its start, and 2 and 3 then miss against 1. In 124123 the 4 resets it and 123 completes,
    // except where a clean run is needed. With 1,x,3 even a tap on the part without a digit does
    // not stand in for the x.
    const Case cases[] = {
        {"1,2,3", "123", 1, 1, "the answer in order"},
        {"1,2,3", "1123", 0, 0, "a repeated first digit restarts the run; the rest are misses"},
        {"1,2,3", "1523", 0, 0, "a miss in the middle"},
        {"1,2,3", "124123", 1, 0, "a miss at the last digit, then the answer"},
        {"1,2,3", "123123", 1, 1, "presses after solving do nothing"},
        {"5", "5", 1, 1, "a single digit completes at once"},
        {"0,9", "09", 1, 1, "zero is a digit"},
        {"1, 2", "12", 1, 1, "spaces around a number"},
        {"1,x,3", "1x3123", 0, 0, "an element that is not a number never matches"},
        {"", "0123456789", 0, 0, "no answer never completes"},
        {"1,,2", "112", 0, 0, "an empty element never matches"},
    };
    for (const auto& m : kMembers) {
        Sequence game;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.what);
            baseGuizi& p = m.start(game, c.answer);
            int& done = game.completions(p);
            for (char d : std::string(c.presses)) {
                if (d == 'x') {
                    game.tap(std::string(Board::kRoot) + game.name + "/" + game.holder() + "/other");
                    continue;
                }
                game.press(std::string(1, d));
            }
            const int expected = m.needsCleanRun ? c.cleanRunCompletions : c.completions;
            EXPECT_EQ(done, expected);
            EXPECT_EQ(solved(p), expected > 0);
        }
    }
}

TEST(PressSequence, TheGateHoldsTheLastPressAndTheRunStartsOver) {
    for (const auto& m : kMembers) {
        SCOPED_TRACE(m.name);
        Sequence game;
        baseGuizi& p = m.start(game, "4,2");
        p.isCheck = true;
        p.checkStringList = {"5,7"};
        int& done = game.completions(p);
        // Both digits are right, but "5,7" is not saved, so the run drops to its start. That is
        // why the lone 2 after saving does nothing and the full 4, 2 is pressed again.
        game.press("42");
        EXPECT_EQ(done, 0);
        EXPECT_FALSE(solved(p));
        SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, 5, 7, 1);
        game.press("2");
        EXPECT_EQ(done, 0) << "the run started over at the first digit";
        game.press("42");
        EXPECT_EQ(done, m.needsCleanRun ? 0 : 1) << "the held last press spoils a clean run";
        if (!m.needsCleanRun) continue;
        game.tapOwn("restart");
        game.press("42");
        EXPECT_EQ(done, 1);
    }
}

TEST(PressSequence, PressesPlayTheTapSound) {
    Sequence game;
    start<click_by_one_by_g25>(game, "1,2");
    game.press("3");
    game.tap(std::string(Board::kRoot) + game.name + "/keys/other");
    EXPECT_EQ(game.sounds("music/btnCommon"), 2) << "a part that is not a digit still sounds";
    // The sound count runs on across both boards: two from the first, none from the part without a
    // digit, then one each for 1 and 2.
    start<kaijiutong>(game, "1,2");
    game.tap(std::string(Board::kRoot) + game.name + "/item/other");
    EXPECT_EQ(game.sounds("music/btnCommon"), 2) << "showing first: a part that is not a digit does nothing";
    game.press("12");
    EXPECT_EQ(game.sounds("music/btnCommon"), 4);
    game.press("1");
    EXPECT_EQ(game.sounds("music/btnCommon"), 4) << "solved: presses are ignored";
}

TEST(ClickByOneBy1, LampsLightPerPressAndGoOutAtTheEndOfARun) {
    Sequence game;
    auto& p = start<click_by_one_by1>(game, "3,1,4");
    static_cast<click_by_one_by1&>(p).EventName = "书房-灯";
    static_cast<click_by_one_by1&>(p).key = {"关卡", "多余"};
    static_cast<click_by_one_by1&>(p).value = {"1"};
    game.press("31");
    EXPECT_TRUE(game.part("lightRoot/3").activeSelf());
    EXPECT_TRUE(game.part("lightRoot/1").activeSelf());
    EXPECT_FALSE(game.part("lightRoot/4").activeSelf());
    game.press("9");
    for (int d = 0; d <= 9; ++d) EXPECT_FALSE(game.part("lightRoot/" + std::to_string(d)).activeSelf()) << "a miss";
    game.press("31");
    game.reopen();
    EXPECT_FALSE(game.part("lightRoot/3").activeSelf()) << "reopened: the lamps are off";
    const size_t before = game.analytics().of("game", "event").size();
    game.press("314");
    for (int d = 0; d <= 9; ++d) EXPECT_FALSE(game.part("lightRoot/" + std::to_string(d)).activeSelf()) << "solved";
    auto events = game.analytics().of("game", "event");
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back()["name"], "书房-灯");
    EXPECT_EQ(events.back()["params"], nlohmann::ordered_json({{"关卡", "1"}}));
}

TEST(ClickByOneByG1Czs, ThePointerFollowsThePressesAndTheRestartTurnsItBack) {
    Sequence game;
    start<click_by_one_by_g1_czs>(game, "3,7,1");
    // The angle depends on the last digit alone: 45 minus 45 times the digit fits all the presses
    // here, 3 giving -90, 0 giving 45 and 7 giving -270. It is not brought into the range 0 to
    // 360.
    auto angle = [&] { return game.part("item").transform().localRotationZ(); };
    game.press("3");
    EXPECT_FLOAT_EQ(angle(), -90);
    game.press("0");
    EXPECT_FLOAT_EQ(angle(), 45) << "a miss leaves the pointer where it turned";
    game.press("37");
    EXPECT_FLOAT_EQ(angle(), -270);
    game.reopen();
    EXPECT_FLOAT_EQ(angle(), -270) << "reopened: the pointer keeps its angle";
    const int sounds = game.sounds("music/btnCommon");
    game.tapOwn("reStart");
    game.advance(0.5);
    EXPECT_FLOAT_EQ(angle(), 0);
    EXPECT_EQ(game.sounds("music/btnCommon"), sounds) << "the restart is silent";
}

TEST(ClickByOneByG1Czs, ReopeningInTheMiddleStartsTheSequenceAgain) {
    Sequence game;
    auto& p = start<click_by_one_by_g1_czs>(game, "3,7,1");
    int& done = game.completions(p);
    game.press("37");
    game.reopen();
    // The 1 would finish 3, 7, 1 had the run survived the reopening.
    game.press("1");
    EXPECT_EQ(done, 0);
    game.press("371");
    EXPECT_EQ(done, 1);
}

TEST(ClickByOneByG25, TheHandMarksEveryPressedKey) {
    Sequence game;
    start<click_by_one_by_g25>(game, "2,6");
    EXPECT_FALSE(game.part("hand").activeSelf());
    // A wrong key is marked as well, and this first press brings up the hand.
    game.press("4");
    EXPECT_TRUE(game.part("hand").activeSelf());
    EXPECT_TRUE(game.part("hand/4").activeSelf());
    game.press("26");
    EXPECT_TRUE(game.part("hand/4").activeSelf()) << "the marks are never taken away";
    EXPECT_TRUE(game.part("hand/2").activeSelf());
    EXPECT_TRUE(game.part("hand/6").activeSelf());
}

TEST(ClickByOneByMove, APressedKeySinksAndSpringsBack) {
    Sequence game;
    start<click_by_one_by_move>(game, "8,8");
    game.tap(std::string(Board::kRoot) + game.name + "/keys/8");
    auto y = [&] { return game.part("keys/8").transform().localPosition().y; };
    // From 0 the key reaches 98 and stands at -21 once the 0.6 seconds are over, so it does not
    // end where it began.
    EXPECT_FLOAT_EQ(game.peak(y, 0.6), 98);
    EXPECT_FLOAT_EQ(game.part("keys/8").transform().localPosition().y, -21);
    EXPECT_FLOAT_EQ(game.part("keys/1").transform().localPosition().y, 0) << "only the pressed key moves";
}

TEST(ClickByOneByRG1, DialsTurnInStepsAndTheRestartSetsThemBack) {
    Sequence game;
    auto& p = static_cast<click_by_one_by_r_g1&>(start<click_by_one_by_r_g1>(game, "1,1,2,4"));
    auto angle = [&](const std::string& path) { return game.part(path).transform().localRotationZ(); };
    // Dial steps are 30 degrees, so two presses of 1 give 60. The 4 then misses, since the answer
    // wants 2 next.
    game.press("11");
    EXPECT_EQ(p.star1, 2);
    EXPECT_FLOAT_EQ(angle("btn/1"), 60);
    game.press("4");
    EXPECT_EQ(p.star1, 0) << "a miss ends the run: all dials back";
    EXPECT_FLOAT_EQ(angle("btn/1"), 0);
    EXPECT_FLOAT_EQ(angle("btn/4"), 0) << "4 is a press, not a dial";

    game.press("2");
    const int sounds = game.sounds("music/btnCommon");
    game.tapOwn("rstartBtn");
    EXPECT_FLOAT_EQ(game.peak([&] { return angle("rstartBtn"); }, 0.6), 30);
    EXPECT_FLOAT_EQ(angle("rstartBtn"), 0);
    EXPECT_EQ(p.star2, 0);
    EXPECT_FLOAT_EQ(angle("btn/2"), 0);
    EXPECT_EQ(game.sounds("music/btnCommon"), sounds + 1);

    int& done = game.completions(p);
    game.press("1124");
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(angle("btn/1"), 0) << "solved: the dials turn back";
    EXPECT_EQ(p.star2, 0);

    // Twelve 3s and then a 4 keep the run open for all twelve presses, so the zero comes from the
    // wrap at 12 times 30 degrees and not from a miss or from solving.
    auto& dial = static_cast<click_by_one_by_r_g1&>(start<click_by_one_by_r_g1>(game, "3,3,3,3,3,3,3,3,3,3,3,3,4"));
    game.press("33333333333");
    EXPECT_EQ(dial.star3, 11);
    EXPECT_FLOAT_EQ(angle("btn/3"), 330);
    game.press("3");
    EXPECT_EQ(dial.star3, 0) << "the twelfth step wraps round";
    EXPECT_FLOAT_EQ(angle("btn/3"), 0);
}

TEST(ClickByOneByRG1, TheFirstEnablingClearsTheDialSteps) {
    Sequence game;
    // make() is used without start() so that the steps can be filled in before the board is first
    // enabled.
    auto& p = game.make<click_by_one_by_r_g1>("1");
    p.star1 = 5;
    p.star3 = 7;
    p.gameObject().setActive(true);
    EXPECT_EQ(p.star1, 0);
    EXPECT_EQ(p.star3, 0);
}

TEST(Kaijiutong, SwitchesStayThrownAndOnlyTheRestartSetsThemBack) {
    Sequence game;
    auto& p = static_cast<kaijiutong&>(start<kaijiutong>(game, "3,5,2"));
    int& done = game.completions(p);
    game.press("3");
    EXPECT_TRUE(game.part("item/3/开").activeSelf());
    EXPECT_FALSE(game.part("item/3/关").activeSelf());
    game.press("9");
    EXPECT_TRUE(p.isFail);
    game.reopen();
    EXPECT_TRUE(game.part("item/9/开").activeSelf()) << "reopening resets nothing";
    game.press("352");
    EXPECT_EQ(done, 0) << "spoilt by the miss";
    const int sounds = game.sounds("music/btnCommon");
    game.tapOwn("restart");
    EXPECT_EQ(game.sounds("music/btnCommon"), sounds + 1);
    for (int d = 0; d <= 9; ++d) {
        EXPECT_FALSE(game.part("item/" + std::to_string(d) + "/开").activeSelf());
        EXPECT_TRUE(game.part("item/" + std::to_string(d) + "/关").activeSelf());
    }
    game.press("352");
    EXPECT_EQ(done, 1);
    game.tapOwn("restart");
    EXPECT_TRUE(game.part("item/3/关").activeSelf()) << "the restart still acts once solved";
    // The switches are back, yet the board stays solved: the right presses are ignored and `done`
    // does not rise.
    game.press("352");
    EXPECT_EQ(done, 1);
}
