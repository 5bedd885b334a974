// Designer values a puzzle or a catch table cannot work with: a fallback is a warning naming the
// file, the node and the field; a value that leaves the puzzle unsolvable refuses the load.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/statics.h"
#include "engine/object/game_object.h"
#include "engine/scene/loader.h"
#include "engine/testing/harness.h"
#include "puzzles/fishing/fishing.h"

namespace {

// A refused load leaves root null and the reason in error. A load that falls back keeps its root
// and lists what it said in warnings.
struct Built {
    std::unique_ptr<eng::GameObject> root;
    std::string error;
    std::vector<std::string> warnings;
};

// A template "room.json" with one node "lock" holding the component.
Built build(const std::string& component, bool freshRun = true) {
    // Forgets which warnings were already given. Passing false continues the same run, which the
    // once-per-node check needs.
    if (freshRun) eng::Statics::resetAll();
    // Has to exist before the template is built, or the warnings of the load would be missed.
    eng::testing::LogCapture log;
    Built b;
    // The component text is pasted in as it stands, so it may close "lock" and start another node.
    // Malformed JSON throws here and cannot pass for a refused load.
    const auto doc =
        nlohmann::json::parse(R"({"name": "room", "children": [{"name": "lock", "components": [)" + component + "]}]}");
    b.root = eng::Loader::buildTemplate(doc, "game1/scene/room.json", b.error);
    for (const auto& l : log.lines())
        if (l.level == eng::LogLevel::Warning) b.warnings.push_back(l.text);
    return b;
}

} // namespace

// Each refusal must leave no root and name the file, the node path and the field, so that a
// designer can find the value.
TEST(DesignerChecks, APuzzleCountItCouldNeverSolveRefusesTheLoadNamingFileNodeAndField) {
    struct Case {
        std::string component;
        std::string says;
    };
    // A btnCount left out is reported as 0. The inputPasword text stops before its upper bound, so
    // that bound is not pinned here. A single negative weight counts as 0, which leaves nothing to
    // catch.
    const Case cases[] = {
        {R"({"type": "pic_ro_g1", "btnCount": 0})", "pic_ro_g1.btnCount: 0 is outside 1 to 6"},
        {R"({"type": "pic_ro_g1", "btnCount": 100000})", "pic_ro_g1.btnCount: 100000 is outside 1 to 6"},
        {R"({"type": "pic_ro_g1"})", "pic_ro_g1.btnCount: 0 is outside 1 to 6"},
        {R"({"type": "inputPasword", "btnCount": -3})", "inputPasword.btnCount: -3 is outside 1 to"},
        {R"({"type": "inputNumbPassWord", "btnCount": 9})", "inputNumbPassWord.btnCount: 9 is outside 1 to 8"},
        {R"({"type": "pic_R_L_move", "btnCount": 6})", "pic_R_L_move.btnCount: 6 is outside 1 to 5"},
        {R"({"type": "diaoyuOver", "itemNameList": ["a"], "itemImageList": ["item1/a"], "掉落概率": [0]})",
         "diaoyuOver.掉落概率: no entry has a weight above 0"},
        {R"({"type": "diaoyuOver", "itemNameList": ["a"], "itemImageList": ["item1/a"], "掉落概率": [-2000000000]})",
         "diaoyuOver.掉落概率: no entry has a weight above 0"},
        {R"({"type": "Timedestory", "time": 1e9})", "Timedestory.time: 1e+09 seconds is more than 3600"},
        {R"({"type": "playani1", "time": 90000})", "playani1.time: 90000 seconds is more than 3600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const Built b = build(c.component);
        EXPECT_EQ(b.root, nullptr);
        EXPECT_NE(b.error.find("game1/scene/room.json: node \"room/lock\": " + c.says), std::string::npos) << b.error;
    }
    // The upper limits themselves (6, 8 and 3600) are allowed and must load without a warning.
    for (const char* fine : {R"({"type": "pic_ro_g1", "btnCount": 6})", R"({"type": "inputNumbPassWord", "btnCount": 8})",
                             R"({"type": "Timedestory", "time": 3600})"}) {
        const Built b = build(fine);
        EXPECT_NE(b.root, nullptr) << fine << ": " << b.error;
        EXPECT_TRUE(b.warnings.empty()) << fine;
    }
}

TEST(DesignerChecks, AValueThatFallsBackIsWarnedOnceWithFileNodeAndField) {
    struct Case {
        std::string component;
        std::string says;
    };
    // In the first case the 40 keeps the table usable; with the negative weight alone the load
    // would be refused. With 2 names, 1 picture and 2 weights, the shortest list decides, so 1
    // entry can be caught.
    const Case cases[] = {
        {R"({"type": "diaoyuOver", "itemNameList": ["a", "b"], "itemImageList": ["item1/a", "item1/b"], "掉落概率": [-2000000000, 40]})",
         "diaoyuOver.掉落概率: entry 0 weighs -2e+09, below 0; taken as 0"},
        {R"({"type": "diaoyuOver", "itemNameList": ["a"], "itemImageList": ["item1/a"], "掉落概率": [1e30]})",
         "diaoyuOver.掉落概率: entry 0 weighs 1e+30, above 100"},
        {R"({"type": "diaoyuOver", "itemNameList": ["a", "b"], "itemImageList": ["item1/a"], "掉落概率": [10, 20]})",
         "diaoyuOver.掉落概率: 2 names, 1 pictures and 2 weights; only the first 1 entries can be caught"},
        {R"({"type": "Timedestory", "time": -5})", "Timedestory.time: -5 seconds is negative; taken as 0"},
        {R"({"type": "sellFashPanel", "prices": ["5", "-3", "lots"], "itemSeaveKey": ["a", "b", "c"], "itemImages": ["x", "y", "z"]})",
         "sellFashPanel.prices: entry 1 \"-3\" is neither a whole number of gold nor \"???\""},
        {R"({"type": "sellFashPanel", "prices": ["5", "6"], "itemSeaveKey": ["a"], "itemImages": ["x", "y"]})",
         "sellFashPanel.itemSeaveKey: 2 prices, 1 keys and 2 pictures"},
        {R"({"type": "pic_ro_g1", "btnCount": 3, "jiaodu": 1e40})", "pic_ro_g1.jiaodu: 1e+40 is outside the number range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const Built b = build(c.component);
        ASSERT_NE(b.root, nullptr) << b.error;
        bool found = false;
        // Looks through all the warnings, since a component may give others besides the expected
        // one.
        for (const auto& w : b.warnings)
            found = found || w.find("game1/scene/room.json: node \"room/lock\": " + c.says) != std::string::npos;
        EXPECT_TRUE(found) << testing::PrintToString(b.warnings);
    }
    // Once per node and message for the run: the same room loaded again says nothing new; another
    // node with the same fault says it for itself.
    ASSERT_EQ(build(cases[3].component).warnings.size(), 1u);
    // Same node and message in the same run as the load just above, so nothing is logged again.
    const Built again = build(cases[3].component, false);
    EXPECT_TRUE(again.warnings.empty()) << testing::PrintToString(again.warnings);
    // The text closes "lock" early and adds a sibling "lock2", whose own last brackets come from
    // build. "lock" has already warned in this run, so the one warning expected is for "lock2".
    const Built other = build(
        R"({"type": "Timedestory", "time": -5}]}, {"name": "lock2", "components": [{"type": "Timedestory", "time": -5})",
        false);
    ASSERT_EQ(other.warnings.size(), 1u) << testing::PrintToString(other.warnings);
    EXPECT_NE(other.warnings[0].find("node \"room/lock2\""), std::string::npos);

    // The weights the draw then uses.
    const Built b = build(cases[0].component);
    auto* draw = b.root->find("lock")->getComponent<diaoyuOver>();
    // The load stores the corrected weights: -2000000000 has become 0 and 40 is unchanged.
    EXPECT_EQ(draw->掉落概率, (std::vector<float>{0, 40}));
    // Entry 0 weighs 0 and cannot win, so a roll of 1 gives entry 1. A roll has to be below the
    // weight, so 40 against 40 gives -1, no catch.
    EXPECT_EQ(draw->pick(1), 1);
    EXPECT_EQ(draw->pick(40), -1);
}

// Weights set in code (or left from before a load) never reach a signed overflow or a float
// conversion out of range: a negative weight counts as 0, a huge one as certain.
TEST(DesignerChecks, TheDrawSurvivesAnyWeights) {
    // Built directly, without the loader, so no load has corrected the weights and pick has to
    // cope with them itself.
    diaoyuOver draw;
    draw.itemNameList = {"a", "b", "c"};
    draw.itemImageList = {"item1/a", "item1/b", "item1/c"};
    draw.掉落概率 = {-2000000000.f, -2000000000.f, 10};
    // Both negative weights count as 0, which leaves rolls 1 to 9 to entry 2 and the rest without
    // a catch.
    for (int r = 1; r <= 99; ++r) EXPECT_EQ(draw.pick(r), r < 10 ? 2 : -1) << r;
    draw.掉落概率 = {-1e30f, 1e30f, 10};
    // Entry 1 takes every roll, even those below 10 that entry 2 would win by itself.
    for (int r = 1; r <= 99; ++r) EXPECT_EQ(draw.pick(r), 1) << r;
}
