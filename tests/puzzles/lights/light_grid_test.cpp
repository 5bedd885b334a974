/*
 * Checks two lamp puzzles on a 3 by 3 grid: in one a tap flips a lamp and its neighbours, in the
 * other a tap flips a single lamp and the lit set must equal a listed answer. A shared fixture
 * lays out buttons and lamps named 1 to 9, and a small subtype per puzzle adds the component and
 * taps by number. Tests fill in the fields and take the completion counter before switching the
 * board on, then tap. Results are read from the active lamps, the counter and the recorded sounds,
 * log and events.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/services/json_analytics.h"
#include "puzzles/frame/btnClick.h"
#include "puzzles/lights/change_color_9gge.h"
#include "puzzles/lights/change_color_g5.h"

namespace {

using Lit = std::set<int>;

struct Grid : Board {
    eng::GameObject* grid = nullptr;

    // A 3 by 3 grid of buttons under `holder`, lit pictures under "dianLiangRoot" (and unlit ones
    // under "ximieRoot " when asked); `lit` are the lamps the scene starts lit.
    void build(const char* holder, const Lit& lit, bool unlit, bool forwarders) {
        grid = board("grid");
        auto* buttons = world().create(holder, grid);
        auto* on = world().create("dianLiangRoot", grid);
        // The trailing space belongs to the name, so lit() has to be given exactly the same text
        // to find these pictures.
        auto* off = unlit ? world().create("ximieRoot ", grid) : nullptr;
        for (int k = 1; k <= 9; ++k) {
            const std::string n = std::to_string(k);
            auto* b = world().create(n, buttons);
            b->transform().setSize({100, 100});
            // Numbers run row by row from the top left: 1 lands at (-110, 110), 5 at (0, 0) and 9
            // at (110, -110). Steps of 110 against a size of 100 keep the buttons apart, so a tap
            // on one centre hits no other button.
            b->transform().setLocalPosition({-110.f + 110.f * ((k - 1) % 3), 110.f - 110.f * ((k - 1) / 3), 0});
            b->addComponent<eng::Image>();
            if (forwarders) b->addComponent<btnClick>();
            world().create(n, on)->setActive(lit.count(k) > 0);
            if (off) world().create(n, off)->setActive(lit.count(k) == 0);
        }
    }
    Lit lit(const char* root = "dianLiangRoot") {
        Lit out;
        auto& r = get(std::string(kRoot) + "grid/" + root);
        for (int i = 0; i < r.childCount(); ++i)
            if (r.child(i)->activeSelf()) out.insert(std::stoi(r.child(i)->name()));
        return out;
    }
    static Lit complement(const Lit& s) {
        Lit out;
        for (int k = 1; k <= 9; ++k)
            if (!s.count(k)) out.insert(k);
        return out;
    }
};

struct NineGrid : Grid {
    change_color_9gge* p = nullptr;
    change_color_9gge& make(const Lit& lit = {}) {
        build("btnRoot", lit, true, false);
        p = grid->addComponent<change_color_9gge>();
        return *p;
    }
    void press(int k) { tapSlot("grid/btnRoot/" + std::to_string(k)); }
};

struct FiveGrid : Grid {
    change_color_g5* p = nullptr;
    change_color_g5& make(const std::string& answer, const std::string& answer1 = "") {
        build("btn", {}, false, true);
        p = grid->addComponent<change_color_g5>();
        p->Answerstr = answer;
        p->Answerstr1 = answer1;
        return *p;
    }
    void press(int k) { tapSlot("grid/btn/" + std::to_string(k)); }
};

} // namespace

TEST(ChangeColor9gge, ATapTogglesTheLampAndItsNeighbours) {
    struct Case {
        int tap;
        Lit lit;
    };
    // Neighbours are the lamps directly above, below, left and right, with no wrap at an edge: 3
    // flips 2 and 6 but not 4, the next number, which starts the row below.
    const Case cases[] = {
        {1, {1, 2, 4}},    {2, {1, 2, 3, 5}}, {3, {2, 3, 6}},    {4, {1, 4, 5, 7}}, {5, {2, 4, 5, 6, 8}},
        {6, {3, 5, 6, 9}}, {7, {4, 7, 8}},    {8, {5, 7, 8, 9}}, {9, {6, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        NineGrid game;
        game.make().gameObject().setActive(true);
        game.press(c.tap);
        EXPECT_EQ(game.lit(), c.lit);
        EXPECT_EQ(game.lit("ximieRoot "), Grid::complement(c.lit)) << "the unlit pictures flip too";
        EXPECT_EQ(game.sounds("music/btnCommon"), 1);
        game.press(c.tap);
        EXPECT_EQ(game.lit(), Lit{}) << "a second tap undoes the first";
    }
}

TEST(ChangeColor9gge, AllButTheCentreSolvesItOnceWhateverTheCentreAndThePrerequisites) {
    for (const bool centreLit : {true, false}) {
        SCOPED_TRACE(centreLit);
        NineGrid game;
        const Lit start = centreLit ? Lit{5} : Lit{};
        auto& p = game.make(start);
        p.isCheck = true;
        p.checkStringList = {"2,6"}; // never done: this grid has no prerequisite test
        p.EventName = "九宫格";
        p.key = {"房间", "多余"};
        p.value = {"档案室"};
        int& done = game.completions(p);
        p.gameObject().setActive(true);
        // From all dark the lit set goes 1 2 4, then 1 3 4 6, then 1 2 3 5 8, then 1 2 3 4 5 7;
        // the tap on 9 flips the missing 6, 8 and 9. Lamp 5 is flipped once, by its own tap, so it
        // ends opposite to its start and shows that the centre is not tested.
        for (int k : {1, 3, 5, 7}) {
            game.press(k);
            EXPECT_EQ(done, 0) << "after " << k;
        }
        game.press(9);
        EXPECT_EQ(game.lit().count(5), centreLit ? 0u : 1u);
        Lit lit = game.lit();
        lit.erase(5);
        ASSERT_EQ(lit, (Lit{1, 2, 3, 4, 6, 7, 8, 9}));
        EXPECT_EQ(done, 1);
        auto events = game.analytics().of("game", "event");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["name"], "九宫格");
        EXPECT_EQ(events[0]["params"], nlohmann::ordered_json({{"房间", "档案室"}}));

        const int sounds = game.sounds("music/btnCommon");
        game.press(5);
        EXPECT_EQ(game.sounds("music/btnCommon"), sounds) << "solved: taps are ignored";
        EXPECT_EQ(done, 1);
    }
}

TEST(ChangeColor9gge, TheFirstShowingKeepsTheSceneLampsAndEveryLaterOneTurnsThemOff) {
    NineGrid game;
    auto& p = game.make({1, 9});
    p.gameObject().setActive(true);
    EXPECT_EQ(game.lit(), (Lit{1, 9}));
    // The tap leaves 1, 2, 4, 5, 6, 8 and 9 lit, so the later showing can be told apart from one
    // that keeps the lamps or restores 1 and 9.
    game.press(5);
    p.gameObject().setActive(false);
    p.gameObject().setActive(true);
    EXPECT_EQ(game.lit(), Lit{});
    EXPECT_EQ(game.lit("ximieRoot "), Grid::complement({}));
}

TEST(ChangeColor9gge, Click1WithANodeClosesItAsAPopUp) {
    NineGrid game;
    auto& p = game.make();
    // The close fades this image to alpha 0: the object is still on after 0.2 seconds and off by
    // 0.5.
    p.gameObject().addComponent<eng::Image>();
    p.gameObject().setActive(true);
    EXPECT_EQ(p.gameObject().sendMessage("Click1", &p.gameObject().transform()), 1);
    game.advance(0.2);
    EXPECT_TRUE(p.gameObject().activeSelf());
    game.advance(0.3);
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(p.gameObject().getComponent<eng::Image>()->alpha(), 0);
}

TEST(ChangeColorG5, SolvedOnlyByExactlyOneOfItsTwoSets) {
    struct Case {
        const char* answer1;
        std::vector<int> taps;
        bool solved;
    };
    // The order of taps does not matter, but one extra lamp spoils the match: 2 with 1, 5 and 9 is
    // not a solution. With a second answer either set will do, while 1, 3, 5, 7 contains that set
    // and still fails.
    const Case cases[] = {
        {"", {1, 5, 9}, true}, {"", {9, 1, 5}, true},      {"", {2, 1, 5, 9}, false},
        {"", {1, 5}, false},   {"3,5,7", {3, 7, 5}, true}, {"3,5,7", {1, 3, 7, 5}, false},
    };
    for (const Case& c : cases) {
        FiveGrid game;
        auto& p = game.make("1,5,9", c.answer1);
        int& done = game.completions(p);
        p.gameObject().setActive(true);
        for (int k : c.taps) game.press(k);
        SCOPED_TRACE(::testing::PrintToString(c.taps));
        EXPECT_EQ(done, c.solved ? 1 : 0);
        EXPECT_EQ(game.sounds("music/btnCommon"), static_cast<int>(c.taps.size()));
        EXPECT_EQ(game.log().contains("11111"), c.solved);
        if (!c.solved) continue;
        game.press(2);
        EXPECT_EQ(game.lit().count(2), 0u) << "solved: taps are ignored";
    }
}

TEST(ChangeColorG5, WaitsForItsPrerequisitesAndStaysPlayable) {
    FiveGrid game;
    auto& p = game.make("1,5,9");
    p.isCheck = true;
    p.checkStringList = {"8,3"};
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    // The answer is lit while "8,3" is not yet saved, so nothing completes. Saving it does not
    // complete the board by itself either: the lit set is compared on a tap, so 2 is switched on
    // and off again to get back to 1, 5, 9.
    for (int k : {1, 5, 9}) game.press(k);
    EXPECT_EQ(done, 0);
    SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, 8, 3, 1);
    game.press(2);
    EXPECT_EQ(done, 0);
    game.press(2);
    EXPECT_EQ(done, 1) << "the next tap that leaves a matching set completes";
}

TEST(ChangeColorG5, AnEmptyAnswerNeverMatchesAndAMissingLampIsReported) {
    FiveGrid game;
    game.allowContentWarnings(); // faulty on purpose
    // Lamps are numbered 1 to 9, so the 12 can never be lit; both messages are logged when the
    // board is switched on.
    auto& p = game.make("", "1,12");
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    EXPECT_TRUE(game.log().contains("has no answer"));
    EXPECT_TRUE(game.log().contains("Answerstr1 names \"12\", which has no lamp"));
    game.press(4);
    game.press(4); // nothing lit, as the empty answer would have it
    EXPECT_EQ(done, 0);
}
