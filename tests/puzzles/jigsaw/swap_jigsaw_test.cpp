/*
 * Exercises the puzzles in which tapping two slots exchanges their pictures, down to the moment
 * the completion event fires. Jigsaw puts the slots directly under the puzzle node, while Square
 * puts them under a "btn" child and can add selection marks under "seleRoot". Both hand back a
 * puzzle that is still inactive: a test sets the remaining fields and its completion counter
 * first, then activates it, which deals out the starting pictures. After that, boards are mostly
 * driven by taps and judged by the picture a slot shows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "puzzles/jigsaw/changePosOP.h"
#include "puzzles/jigsaw/pingtuOP.h"

namespace {

struct Jigsaw : Board {
    // Builds the board "pt" with the slots as direct children of the puzzle node, and leaves it
    // inactive so that the caller can still set a gate or a counter.
    template <class P>
    P& make(const std::string& ansStr, int slotCount = 16, int pictures = 16) {
        auto* o = board("pt");
        slots(o, slotCount, pictures);
        auto* p = o->addComponent<P>();
        p->ansStr = ansStr;
        return *p;
    }
};

struct Square : Board {
    // Builds the board "cp" with one slot per entry of numb. The numbers say which picture a slot
    // starts with, so an entry without a picture of that name leaves its slot blank.
    template <class P>
    P& make(std::vector<int> numb, int pictures, bool marks) {
        auto* o = board("cp");
        slots(world().create("btn", o), static_cast<int>(numb.size()), pictures);
        if (marks) {
            auto* root = world().create("seleRoot", o);
            // Marks start hidden, so a visible one can be put down to a selection.
            for (size_t k = 1; k <= numb.size(); ++k) world().create(std::to_string(k), root)->setActive(false);
        }
        auto* p = o->addComponent<P>();
        // Moved last, because the slots and marks above are sized from numb.
        p->numb = std::move(numb);
        return *p;
    }
    bool marked(int k) { return get(std::string(kRoot) + "cp/seleRoot/" + std::to_string(k)).activeSelf(); }
};

} // namespace

TEST(PingtuOP, StartsInOrderAndSwapsTwoTappedSlots) {
    Jigsaw game;
    auto& p = game.make<pingtuOP>("2,1");
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    for (int k = 1; k <= 16; ++k) ASSERT_EQ(game.shows("pt/" + std::to_string(k)), k);
    // The answer names two slots, yet the array covers all 16; the entries left out put no demand
    // on their slots, as the completion after a single swap shows.
    EXPECT_EQ(p.ansArray.size(), 16u);

    game.tapSlot("pt/1");
    EXPECT_TRUE(game.outlined("pt/1"));
    game.tapSlot("pt/1");
    EXPECT_FALSE(game.outlined("pt/1")) << "tapping the selection again clears it";
    EXPECT_EQ(p.seleOBJ.get(), nullptr);
    EXPECT_EQ(done, 0);

    game.swap("pt/1", "pt/2");
    EXPECT_EQ(game.shows("pt/1"), 2);
    EXPECT_EQ(game.shows("pt/2"), 1);
    EXPECT_FALSE(game.outlined("pt/1"));
    EXPECT_FALSE(game.outlined("pt/2"));
    EXPECT_EQ(done, 1);
    // One sound per tap: two on slot 1 to select and clear, two for the swap.
    EXPECT_EQ(game.sounds("music/btnCommon"), 4);

    game.swap("pt/2", "pt/1"); // away
    EXPECT_EQ(done, 1);
    game.swap("pt/1", "pt/2"); // and back: nothing marks it finished
    EXPECT_EQ(done, 2);
}

TEST(PingtuOP, ZerosAcceptAnyPicture_AndTheGateHoldsTheCompletion) {
    Jigsaw game;
    // Just slot 3 has a demand, and the starting order already meets it, so swapping other slots
    // keeps the board solved.
    auto& p = game.make<pingtuOP>("0,0,3");
    p.isCheck = true;
    p.checkStringList = {"2,6"};
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.swap("pt/1", "pt/2");
    EXPECT_EQ(done, 0) << "solved, but the room step is not done";
    // Saving the step completes nothing by itself; the board is tested again at the next swap.
    SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, 2, 6, 1);
    game.swap("pt/5", "pt/4");
    EXPECT_EQ(done, 1) << "the next swap that keeps it matching completes";
    game.swap("pt/3", "pt/4");
    EXPECT_EQ(done, 1) << "slot 3 must show 3";
}

TEST(PingtuOP, EveryChildIsTreatedAsASlotAtCreation) {
    Jigsaw game;
    auto& p = game.make<pingtuOP>("", 2, 3);
    // A third child that is no slot at all: it has no picture, and its own child has no number for
    // a name. Activation still handles it like a slot and switches that child off.
    auto* extra = game.world().create("frame", &p.gameObject());
    auto* inside = game.world().create("inside", extra);
    game.get(std::string(Board::kRoot) + "pt/1/3").getComponent<eng::Image>()->outline = true;
    p.gameObject().setActive(true);
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_FALSE(game.outlined("pt/1"));
    EXPECT_EQ(game.shows("pt/2"), 2);
    game.swap("pt/1", "pt/2");
    EXPECT_EQ(game.shows("pt/1"), 2);
}

// Slots are numbered row by row, 1 to 9. A swap needs a difference of 3 (one above the other) or a
// difference of 1 within a row, so 5 and 6 swap but 6 and 7 do not.
TEST(PingtuOP_1, SwapsOnlyNeighboursOfItsThreeByThreeBoard) {
    // line is the log entry expected from a refused pair, and null where the pair swaps.
    struct Case {
        int selected, tapped;
        bool swaps;
        const char* line;
    };
    // The log entries give the tapped slot first, then the selected one, after 222 for different
    // rows or 1111 for the same row.
    const Case cases[] = {
        {3, 4, false, "222----4--3"},  // different rows, difference 1
        {3, 6, true, nullptr},         // difference 3
        {1, 3, false, "1111----3--1"}, // same row, difference 2
        {5, 4, true, nullptr},         {8, 9, true, nullptr},
        {1, 9, false, "222----9--1"},  {5, 6, true, nullptr}, // the middle row ends at 6
        {6, 7, false, "222----7--6"},                         // and the bottom row starts at 7
        {7, 6, false, "222----6--7"},
    };
    // The fixed opening of this board, with index 0 unused so that start[k] is the picture in slot
    // k.
    const int start[10] = {0, 9, 8, 5, 4, 1, 7, 6, 3, 2};
    for (const auto& c : cases) {
        Jigsaw game;
        auto& p = game.make<pingtuOP_1>("", 9, 9);
        p.gameObject().setActive(true);
        for (int k = 1; k <= 9; ++k) ASSERT_EQ(game.shows("pt/" + std::to_string(k)), start[k]);
        const std::string a = "pt/" + std::to_string(c.selected), b = "pt/" + std::to_string(c.tapped);
        game.swap(a, b);
        SCOPED_TRACE(a + " then " + b);
        // For 3 then 6, start[3] is 5 and start[6] is 7, so after the swap slot 6 shows 5 and slot
        // 3 shows 7.
        EXPECT_EQ(game.shows(b), c.swaps ? start[c.selected] : start[c.tapped]);
        EXPECT_EQ(game.shows(a), c.swaps ? start[c.tapped] : start[c.selected]);
        if (c.swaps) continue;
        EXPECT_EQ(p.seleOBJ.get(), game.find(std::string(Board::kRoot) + b)) << "the selection moves";
        EXPECT_TRUE(game.outlined(b));
        EXPECT_FALSE(game.outlined(a));
        EXPECT_TRUE(game.log().contains(c.line));
    }
}

// Slots 1 and 2 open with 9 and 8, so one swap gives the "8,9" asked for. It completes although
// the step "2,6" is not done, unlike pingtuOP with the same gate.
TEST(PingtuOP_1, HasNoPrerequisiteGate) {
    Jigsaw game;
    auto& p = game.make<pingtuOP_1>("8,9", 9, 9);
    p.isCheck = true;
    p.checkStringList = {"2,6"};
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.swap("pt/1", "pt/2");
    EXPECT_EQ(done, 1);
}

TEST(ChangePosOP, StartsFromItsListAndNeedsTheExactTarget) {
    Square game;
    game.allowContentWarnings(); // no picture 0 on purpose
    // The numbers run 3,1,2,0, then 1,3,2,0 after the first swap and 1,2,3,0 after the second,
    // which equals the target filled up with 0.
    auto& p = game.make<changePosOP>({3, 1, 2, 0}, 3, false);
    p.ansStr = "1,2,3"; // shorter: the last target is 0
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    EXPECT_EQ(p.ansArray, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(game.shows("cp/btn/1"), 3);
    EXPECT_EQ(game.shows("cp/btn/4"), 0) << "no picture 0";
    game.tapSlot("cp/btn/2");
    EXPECT_TRUE(game.outlined("cp/btn/2"));
    game.tapSlot("cp/btn/1");
    EXPECT_EQ(game.shows("cp/btn/1"), 1);
    EXPECT_EQ(game.shows("cp/btn/2"), 3);
    EXPECT_EQ(done, 0);
    game.swap("cp/btn/2", "cp/btn/3");
    EXPECT_EQ(p.numb, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(done, 1);
    game.swap("cp/btn/3", "cp/btn/4");
    game.swap("cp/btn/4", "cp/btn/3");
    EXPECT_EQ(done, 2) << "swapped away and back completes again";
}

// The swap reaches the target 1,2, but the open prerequisite holds back the completion. The
// pictures still change places, so the gate does not block the taps.
TEST(ChangePosOP, TheGateKeepsASolvedBoardPlayable) {
    Square game;
    auto& p = game.make<changePosOP>({2, 1}, 2, false);
    p.ansStr = "1,2";
    p.isCheck = true;
    p.checkStringList = {"1,4,4"};
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.swap("cp/btn/1", "cp/btn/2");
    EXPECT_EQ(done, 0);
    EXPECT_EQ(game.shows("cp/btn/1"), 1);
}

TEST(ChangePosOP, SelectionMarksUnderSeleRoot) {
    Square game;
    auto& p = game.make<changePosOP>({1, 2, 3}, 3, true);
    // Switches the sign of a selection from outlining the pictures to showing the node of the same
    // number under seleRoot.
    p.hasSeleTransform = true;
    // There is no picture 9, so the board cannot complete while the marks are being checked.
    p.ansStr = "9";
    p.gameObject().setActive(true);
    game.tapSlot("cp/btn/2");
    EXPECT_TRUE(game.marked(2));
    EXPECT_FALSE(game.outlined("cp/btn/2"));
    game.tapSlot("cp/btn/2");
    EXPECT_FALSE(game.marked(2));
    game.swap("cp/btn/3", "cp/btn/1");
    EXPECT_FALSE(game.marked(3));
    EXPECT_EQ(game.shows("cp/btn/1"), 3);
}

TEST(ChangePosOP_shudu, ShufflesOnceAndCompletesOnRowAndColumnSums) {
    Square game;
    // Rows and columns sum to 10; the diagonals do not (4 and 16).
    const std::vector<int> solved = {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3};
    auto& p = game.make<changePosOP_shudu>(solved, 4, true);
    // This variant gets no answer string; the sum that rows and columns must reach takes its
    // place.
    p.ansNumb = 10;
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    // Activation keeps the designer's order in numbAns and shuffles numb, so the two differ from
    // here on.
    EXPECT_EQ(p.numbAns, solved);
    auto sorted = p.numb, expected = solved;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << "a shuffle keeps the numbers";
    EXPECT_NE(p.numb, solved);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(game.shows("cp/btn/" + std::to_string(k)), p.numb[k - 1]);

    // Sort it into the designer's arrangement as a player would, tap by tap.
    for (int k = 1; k <= 16; ++k) {
        // Slots before k are already right and stay untouched, so the board is sorted from the
        // front.
        if (p.numb[k - 1] == solved[k - 1]) continue;
        // Looks further on for the number slot k needs, passing over slots that already hold their
        // own: slot 2 needs a 2, but a 2 in slot 5 belongs there. The search needs no upper bound,
        // because the shuffle keeps the numbers and a wrong slot k means that a misplaced copy
        // lies behind it.
        int from = k + 1;
        while (p.numb[from - 1] != solved[k - 1] || p.numb[from - 1] == solved[from - 1]) ++from;
        game.tapSlot("cp/btn/" + std::to_string(k));
        EXPECT_TRUE(game.marked(k));
        game.tapSlot("cp/btn/" + std::to_string(from));
    }
    EXPECT_EQ(p.numb, solved);
    // At least one, not exactly one: an arrangement met on the way may also have every sum at 10
    // and complete early.
    EXPECT_GE(done, 1);
}

// Calls check() directly on given numbers, so the sum rule is tested apart from tapping and
// shuffling.
TEST(ChangePosOP_shudu, TheSumTestCoversRowsAndColumnsOnly) {
    struct Case {
        std::vector<int> numb;
        bool solved;
    };
    // In the second case the last row 4,1,3,2 still makes 10, but columns three and four make 11
    // and 9. In the fourth, 15 numbers leave the last row and column at 0; adding the final 10
    // solves it.
    const Case cases[] = {
        {{1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3}, true},
        {{1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 3, 2}, false}, // last row fine, two columns off
        {{4, 3, 2, 1, 3, 4, 1, 2, 1, 2, 3, 4, 2, 1, 4, 3}, true},
        {{10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0, 0, 0, 0}, false}, // the missing cell holds 0
        {{10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10}, true},
    };
    for (const auto& c : cases) {
        Square game;
        game.allowContentWarnings(); // a board of one picture: the numbers have none
        auto& p = game.make<changePosOP_shudu>(c.numb, 1, true);
        p.ansNumb = 10;
        int& done = game.completions(p);
        p.gameObject().setActive(true);
        // Activation has shuffled numb, so the case's own order is put back before the sums are
        // tested.
        p.numb = c.numb;
        p.check();
        EXPECT_EQ(done, c.solved ? 1 : 0) << ::testing::PrintToString(c.numb);
    }
}
