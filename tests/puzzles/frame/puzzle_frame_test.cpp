/*
 * Checks the small parts that puzzles share: taps forwarded from a part to its puzzle, the pairing
 * of event parameters, the paid skip button and the hasqiuying object. The boards are built by
 * hand from Frame's UI parts and collider sprites. A recorder component on the puzzle node stores
 * what arrives, while the skip tests count completions and watch the gold.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/frame/board_fixture.h"
#include "tests/core/scene_data.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/physics/collider2d.h"
#include "puzzles/frame/btnClick.h"
#include "puzzles/frame/hasqiuying.h"
#include "puzzles/frame/puzzleEvent.h"
#include "puzzles/frame/useGoldSkip.h"

namespace {

// A puzzle that records what its parts forward.
class clickRecorder : public eng::Component {
public:
    // Two lists, so a test can tell which kind of argument the sender passed and not only that a
    // tap arrived.
    std::vector<std::string> objects, nodes;
    static void reflect(eng::Reflect<clickRecorder>& r) {
        // Both methods listen to the same message name and differ only in their parameter type, so
        // the argument sent decides which one runs.
        r.message("Click1", &clickRecorder::byObject);
        r.message("Click1", &clickRecorder::byNode);
    }
    void byObject(eng::GameObject* o) { objects.push_back(o ? o->name() : "null"); }
    void byNode(eng::Transform* t) { nodes.push_back(t ? t->gameObject().name() : "null"); }
};

// Builds the two kinds of tappable node: part gets an Image and is hit as UI, while sprite gets
// only a 2D collider and stands at y -200.
struct Frame : Board {
    // puzzle/holder/part, the part tappable as UI and through a collider.
    eng::GameObject* part(eng::GameObject* under, const std::string& name, float x) {
        auto* p = world().create(name, under);
        p->transform().setSize({80, 80});
        p->transform().setLocalPosition({x, 0, 0});
        p->addComponent<eng::Image>();
        return p;
    }
    eng::GameObject* sprite(const std::string& name, eng::GameObject* under, float x) {
        auto* p = world().create(name, under);
        p->transform().setSize({80, 80});
        p->transform().setLocalPosition({x, -200, 0});
        p->addComponent<eng::BoxCollider2D>();
        return p;
    }
};

} // namespace

TEST(PuzzleFrame, PartsForwardTheirTapsAsClick1) {
    Frame game;
    auto* puzzle = game.world().create("puzzle", game.find("Canvas_scene/PanelRoot"));
    auto* rec = puzzle->addComponent<clickRecorder>();
    auto* holder = game.world().create("holder", puzzle);
    // The recorder sits two levels above the part, so btnClick has to reach past the holder to the
    // puzzle.
    game.part(holder, "7", -100)->addComponent<btnClick>();
    game.tap("Canvas_scene/PanelRoot/puzzle/holder/7");
    EXPECT_EQ(rec->objects, (std::vector<std::string>{"7"}));
    EXPECT_TRUE(rec->nodes.empty());

    // Room sprites: a press released on or off the collider both forward.
    auto* room = game.world().create("room");
    auto* roomPuzzle = game.world().create("p", room);
    auto* roomRec = roomPuzzle->addComponent<clickRecorder>();
    auto* rows = game.world().create("rows", roomPuzzle);
    game.sprite("a", rows, -300)->addComponent<btnClick_c>();
    // This sprite is a direct child of the puzzle, while "a" has rows in between. btnClick_one
    // forwards to its parent and passes a Transform; btnClick_c forwards to its grandparent and
    // passes the object.
    game.sprite("b", roomPuzzle, 300)->addComponent<btnClick_one>();
    game.tapAt(-300, -200);
    game.press(300, -200);
    game.frames(1);
    // Released far from the sprite at (300, -200), and the press must still be forwarded.
    game.release(0, 100);
    EXPECT_EQ(roomRec->objects, (std::vector<std::string>{"a"}));
    EXPECT_EQ(roomRec->nodes, (std::vector<std::string>{"b"}));
}

TEST(PuzzleFrame, AForwardedTapWithoutReceiverIsOnlyReported) {
    Frame game;
    auto* puzzle = game.world().create("plain", game.find("Canvas_scene/PanelRoot"));
    auto* holder = game.world().create("holder", puzzle);
    game.part(holder, "1", 0)->addComponent<btnClick>();
    game.tap("Canvas_scene/PanelRoot/plain/holder/1");
    // The message goes to the grandparent "plain", which has no component for Click1; the tap ends
    // in a log entry and must not break the game.
    EXPECT_TRUE(game.log().contains("SendMessage Click1 has no receiver on \"plain\""));
}

TEST(PuzzleFrame, EventParametersPairUpToTheShorterList) {
    using Map = std::map<std::string, std::string>;
    struct Case {
        std::vector<std::string> key, value;
        Map expected;
    };
    // Surplus entries on either side are dropped: three keys with two values give two pairs, and
    // one key with three values gives one.
    const Case cases[] = {
        {{"a", "b", "c"}, {"1", "2"}, {{"a", "1"}, {"b", "2"}}},
        {{"a"}, {"1", "2", "3"}, {{"a", "1"}}},
        {{}, {"1"}, {}},
        {{"level", "name"}, {"1", "pingtu"}, {{"level", "1"}, {"name", "pingtu"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(puzzleEventParams(c.key, c.value), c.expected);
    EXPECT_FALSE(sendPuzzleEvent("", {"a"}, {"1"})) << "no event name, no event";
    // Empty parameter lists are fine as long as the event has a name.
    EXPECT_TRUE(sendPuzzleEvent("xiaoyouxi", {}, {}));
}

TEST(UseGoldSkip, ChargesAndCompletesItsTargetEachTap) {
    Frame game;
    auto* target = game.board("lock");
    auto* g = target->addComponent<baseGuizi>();
    g->isCheck = true;
    g->checkStringList = {"3,3"}; // never done: the skip ignores it
    int& done = game.completions(*g);
    target->setActive(true);

    auto* node = game.part(game.find("Canvas_scene/PanelRoot"), "skip", 0);
    // Kept inactive until cost, target and event name are set, so the button does not start with
    // half its fields.
    node->setActive(false);
    auto* skip = node->addComponent<useGoldSkip>();
    skip->cost = 4;
    skip->baseGuizi = g;
    skip->EventName = "skip";
    node->setActive(true);

    auto& gm = GameManager::GetInstance();
    // setGoldCount adds to the current amount, so this sets the gold to 8. Two taps at 4 each then
    // take it to 4 and to 0.
    gm.setGoldCount(8 - gm.getGoldCount());
    game.tap("Canvas_scene/PanelRoot/skip");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(gm.getGoldCount(), 4);
    game.tap("Canvas_scene/PanelRoot/skip");
    EXPECT_EQ(done, 2) << "charged and completed again";
    EXPECT_EQ(gm.getGoldCount(), 0) << "exactly the price leaves none";
    EXPECT_EQ(game.find("Canvas_ui/Root/messageBoxHaveCB(Clone)"), nullptr);
    EXPECT_FALSE(g->GetCanOp());
}

TEST(UseGoldSkip, ShortOfGoldOffersAVideoAndTakesNothing) {
    Frame game;
    auto* target = game.board("lock");
    auto* g = target->addComponent<baseGuizi>();
    int& done = game.completions(*g);
    target->setActive(true);
    auto* node = game.part(game.find("Canvas_scene/PanelRoot"), "skip", 0);
    node->setActive(false);
    auto* skip = node->addComponent<useGoldSkip>();
    skip->cost = 5;
    skip->baseGuizi = g;
    node->setActive(true);
    auto& gm = GameManager::GetInstance();
    // Sets the gold to 4, one less than the price, so the tap must leave both the gold and the
    // puzzle as they were.
    gm.setGoldCount(4 - gm.getGoldCount());
    game.tap("Canvas_scene/PanelRoot/skip");
    game.frames(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(gm.getGoldCount(), 4);
    ASSERT_NE(game.find("Canvas_ui/Root/messageBoxHaveCB(Clone)"), nullptr);

    skip->cost = 0; // free
    // Takes away the last 4 gold. A price of 0 must go through with an empty purse, since 0 covers
    // 0.
    gm.setGoldCount(-4);
    // Click is called directly here, while the message box from the first tap has not been closed.
    skip->Click(node);
    EXPECT_EQ(done, 1);
}

TEST(Hasqiuying, BehavesAsTheBaseObject) {
    Frame game;
    auto* o = placeFromData(game, R"({"name": "q", "transform": {"size": [200, 200]},
        "components": [{"type": "Image"}, {"type": "hasqiuying", "isCheck": true, "checkStringList": ["5,5"]}],
        "children": [{"name": "pass", "transform": {"size": [50, 50]}}]})");
    ASSERT_NE(o, nullptr);
    auto* q = o->getComponent<hasqiuying>();
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(o->findChild("pass")->activeSelf()) << "the skip button follows the prerequisites";
    SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, 5, 5, 1);
    // Switching the object off and on runs its activation again, and by then the saved step 5,5
    // must bring the pass button back.
    o->setActive(false);
    o->setActive(true);
    EXPECT_TRUE(o->findChild("pass")->activeSelf());
}
