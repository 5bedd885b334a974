/*
 * Builds small towers of six discs on three pegs and plays them by tapping, to check the move
 * rule, the completion, the recorded sides and the paid moves of HanluoTa and HanluoTa_1.
 * Tower::make lays out the objects and adds the component, a test then sets its fields, and the
 * later setActive(true) deals the discs onto the pegs. From there peg, move, moves and carry send
 * taps, while stack, marked, message and towerEvents read the outcome back. Gold and saved states
 * live in singletons, so those helpers go around the component.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "core/texts/otherInfo.h"
#include "engine/services/json_analytics.h"
#include "engine/ui/text.h"
#include "puzzles/hanoi/HanluoTa.h"
#include "puzzles/hanoi/HanluoTa_1.h"

namespace {

// Pegs "root/1" .. "root/3", discs "1" .. "6" under "child" (each with its mark), tap areas
// "btn/1" .. "btn/3", and the tavern tower's two buttons.
struct Tower : Board {
    template <class P>
    P& make() {
        auto* o = board("ta");
        auto* pegs = world().create("root", o);
        auto* areas = world().create("btn", o);
        for (int p = 1; p <= 3; ++p) {
            world().create(std::to_string(p), pegs);
            auto* area = world().create(std::to_string(p), areas);
            area->transform().setSize({180, 300});
            // The areas stand at x -200, 0 and 200. At 180 wide they leave a gap of 20, so a tap
            // on one peg cannot hit its neighbour.
            area->transform().setLocalPosition({-200.f + 200.f * (p - 1), 0, 0});
            area->addComponent<eng::Image>();
        }
        auto* discs = world().create("child", o);
        // The mark child also tells a disc from a peg or tap area of the same name, which marked()
        // relies on.
        for (int d = 1; d <= 6; ++d) world().create("mark", world().create(std::to_string(d), discs))->setActive(false);
        for (const char* b : {"Move_L", "Move_R"}) {
            auto* button = world().create(b, o);
            button->transform().setSize({100, 50});
            button->transform().setLocalPosition({std::string(b) == "Move_L" ? -200.f : 200.f, -250, 0});
            button->addComponent<eng::Image>();
        }
        auto* p = o->addComponent<P>();
        // HanluoTa_1 gets its discs and buttons through fields, which must be filled before the
        // test activates the object.
        if constexpr (std::is_same_v<P, HanluoTa_1>) {
            // Runs from 6 down to 1, the bottom-to-top order in which the tower is expected on the
            // middle peg.
            for (int d = 6; d >= 1; --d) p->allChild.push_back(discs->findChild(std::to_string(d)));
            p->Move_L = o->findChild("Move_L");
            p->Move_R = o->findChild("Move_R");
        }
        return *p;
    }
    // The disc numbers on a peg (1 .. 3), bottom first.
    std::vector<int> stack(int peg) {
        std::vector<int> out;
        auto& p = get(std::string(kRoot) + "ta/root/" + std::to_string(peg));
        // Child order is stacking order, with index 0 at the bottom. A peg may hold only discs,
        // since each child's name is parsed as a number.
        for (int i = 0; i < p.childCount(); ++i) out.push_back(std::stoi(p.child(i)->name()));
        return out;
    }
    bool marked(int disc) {
        auto* d = &get(std::string(kRoot) + "ta");
        // A disc changes parent when it moves, so the search covers the whole board. Pegs and tap
        // areas are also named 1 to 3; asking for a mark child skips them.
        std::function<eng::GameObject*(eng::GameObject*)> search = [&](eng::GameObject* o) -> eng::GameObject* {
            if (o->name() == std::to_string(disc) && o->findChild("mark")) return o;
            for (int i = 0; i < o->childCount(); ++i)
                if (auto* f = search(o->child(i))) return f;
            return nullptr;
        };
        return search(d)->findChild("mark")->activeSelf();
    }
    void peg(int p) { tap(std::string(kRoot) + "ta/btn/" + std::to_string(p)); }
    // The first tap selects the top disc of `from`, the second drops it on `to`. Nothing may be
    // selected beforehand, or the first tap would already count as the drop.
    void move(int from, int to) {
        peg(from);
        peg(to);
    }
    // Moves, given as "from to" digit pairs.
    void moves(const std::string& pairs) {
        // "3132" plays 3 to 1, then 3 to 2. A single digit left at the end is ignored.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2) move(pairs[i] - '0', pairs[i + 1] - '0');
    }
    // The whole tower of n discs from one peg to another, by hand.
    void carry(int n, int from, int to, int via) {
        // The smaller n - 1 discs step aside to `via`, the largest crosses, and the smaller ones
        // follow, which makes 2^n - 1 moves. For example, carry(2, 2, 1, 3) plays 2 to 3, 2 to 1,
        // 3 to 1.
        if (n == 0) return;
        carry(n - 1, from, via, to);
        move(from, to);
        carry(n - 1, via, to, from);
    }
    void tapMove(const char* button) {
        tap(std::string(kRoot) + "ta/" + button);
        frames(1);
    }
    void setGold(int n) {
        auto& gm = GameManager::GetInstance();
        // The setter takes a change, not a total: going from 30 to 9 passes -21.
        gm.setGoldCount(n - gm.getGoldCount());
    }
    void closeMessage() {
        tap("Canvas_ui/Root/messageBox(Clone)/root/ok");
        advance(0.5);
    }
    bool tavern(const char* op) { return SQLManager::GetInstance().GetOPState(op, 1, 18, false); }
    std::string message() {
        auto* t = find("Canvas_ui/Root/messageBox(Clone)/root/message");
        // A missing or hidden box gives an empty string, so a comparison with the expected text
        // fails instead of dereferencing null.
        return t && t->activeInHierarchy() ? t->getComponent<eng::Text>()->getText() : "";
    }
    std::vector<nlohmann::ordered_json> towerEvents() {
        std::vector<nlohmann::ordered_json> out;
        // The same service also receives events that are not about the tower, so they are filtered
        // by name.
        for (auto& e : analytics().of("game", "event"))
            if (e["name"] == "酒馆房间-汉诺塔") out.push_back(e["params"]);
        return out;
    }
};

// The fifteen moves from the scattered start to the tower on the middle peg.
constexpr const char* kSolveMiddle = "313212132123131232312132131232";

} // namespace

TEST(HanluoTa, StartsScatteredAndLaysTheDiscsOut) {
    Tower game;
    auto& p = game.make<HanluoTa>();
    p.gameObject().setActive(true);
    EXPECT_EQ(game.stack(1), (std::vector<int>{4, 3}));
    EXPECT_EQ(game.stack(2), (std::vector<int>{6, 5}));
    EXPECT_EQ(game.stack(3), (std::vector<int>{2, 1}));
    auto& top = game.get(std::string(Board::kRoot) + "ta/root/1/3").transform();
    EXPECT_FLOAT_EQ(top.localPosition().x, -39);
    EXPECT_FLOAT_EQ(top.localPosition().y, -117);
    // The discs are moved out of their holder onto the pegs, not copied.
    EXPECT_EQ(game.get(std::string(Board::kRoot) + "ta/child").childCount(), 0);
}

TEST(HanluoTa, MovesFollowTheRule) {
    Tower game;
    auto& p = game.make<HanluoTa>();
    p.gameObject().setActive(true);
    game.peg(1);
    EXPECT_TRUE(game.marked(3)) << "the top disc of the tapped peg is selected";
    game.peg(3);
    EXPECT_EQ(game.stack(1), (std::vector<int>{4, 3})) << "3 never lands on 1";
    EXPECT_EQ(game.stack(3), (std::vector<int>{2, 1}));
    EXPECT_FALSE(game.marked(3)) << "a refused move clears the selection";
    EXPECT_EQ(p.seleItemRootIndex, -1);

    game.peg(2);
    game.peg(2);
    EXPECT_FALSE(game.marked(5)) << "the selected peg again: deselected";
    EXPECT_EQ(game.stack(2), (std::vector<int>{6, 5}));

    game.move(3, 1);
    EXPECT_EQ(game.stack(1), (std::vector<int>{4, 3, 1})) << "1 onto 3 is legal";
    EXPECT_FALSE(game.marked(1));
    auto& moved = game.get(std::string(Board::kRoot) + "ta/root/1/1").transform();
    // Each layer lies 10 higher: disc 3 in second place is at -117, disc 1 in third place at -107.
    EXPECT_FLOAT_EQ(moved.localPosition().y, -107);
    // Six taps so far: two for the refused move, two for select and deselect, two for the legal
    // move. Refused and deselecting taps sound as well.
    EXPECT_EQ(game.sounds("music/btnCommon"), 6);

    // With disc 1 gone from peg 3, disc 2 is on top there and may land on 5.
    game.move(3, 2);
    EXPECT_EQ(game.stack(2), (std::vector<int>{6, 5, 2})) << "2 onto 5";
    EXPECT_EQ(game.stack(3), (std::vector<int>{}));
    game.move(2, 1);
    EXPECT_EQ(game.stack(2), (std::vector<int>{6, 5, 2})) << "2 never lands on 1";
    EXPECT_EQ(game.stack(1), (std::vector<int>{4, 3, 1}));
    game.peg(3);
    EXPECT_EQ(p.seleItemRootIndex, -1) << "an empty peg with nothing selected";
}

TEST(HanluoTa, TheMiddleTowerCompletesAndEveryOtherMoveClosesItsObject) {
    Tower game;
    auto& p = game.make<HanluoTa>();
    auto* hint = game.world().create("hint", game.find("Canvas_scene/PanelRoot"));
    // Kept inactive until its key is set, so that the component first wakes with the key in place.
    hint->setActive(false);
    auto* hintOp = hint->addComponent<baseGuizi>();
    hintOp->saveOpenInfoKey = "taHint";
    hint->setActive(true);
    p.baicuoCloseOP = hint;
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    auto& sql = SQLManager::GetInstance();

    const std::string all = kSolveMiddle;
    // Leaves off the last pair, "32", which brings disc 1 from peg 3 onto the otherwise complete
    // tower.
    game.moves(all.substr(0, all.size() - 2));
    EXPECT_FALSE(hint->activeSelf()) << "a move that leaves the tower unfinished";
    // Passing true and still reading false shows that the closing was saved, not just the argument
    // handed back.
    EXPECT_FALSE(sql.GetOPState("taHint", p.LevelInGame, p.sceneInGame, true));
    EXPECT_EQ(done, 0);
    game.moves(all.substr(all.size() - 2));
    EXPECT_EQ(game.stack(2), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(done, 1) << "the finishing move completes once";

    // Reopened by hand, so that the next unfinished move has something to close.
    hint->setActive(true);
    game.move(2, 1);
    EXPECT_FALSE(hint->activeSelf());
    game.move(1, 2);
    EXPECT_EQ(done, 2) << "no finished flag: the tower finished again completes again";
}

TEST(HanluoTa, TheGateHoldsTheCompletion_AndAMissingObjectIsSkipped) {
    Tower game;
    auto& p = game.make<HanluoTa>();
    // The gate asks for step 9 of room 3, which is not saved yet. baicuoCloseOP stays unset here,
    // so the unfinished moves also run without an object to close.
    p.isCheck = true;
    p.checkStringList = {"3,9"};
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    game.moves(kSolveMiddle);
    EXPECT_EQ(game.stack(2), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(done, 0);
    SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, 3, 9, 1);
    // Saving the step does not complete the puzzle by itself, because the test runs on a move.
    // Disc 1 therefore steps off to peg 3 and back.
    game.move(2, 3);
    game.move(3, 2);
    EXPECT_EQ(done, 1);
}

TEST(HanluoTa_1, TheWholeTowerMovedByHandOpensItsSide) {
    Tower game;
    auto& p = game.make<HanluoTa_1>();
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    EXPECT_EQ(game.stack(2), (std::vector<int>{6, 5, 4, 3, 2, 1}));

    // Six discs take 63 moves. The unfinished towers in between send no event, as the single event
    // below shows.
    game.carry(6, 2, 1, 3);
    EXPECT_EQ(game.stack(1), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(game.tavern("g1_s18_guizi1_1"));
    EXPECT_FALSE(game.tavern("g1_s18_guizi1_2"));
    auto events = game.towerEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], nlohmann::ordered_json({{"移到左边", "未使用法郎跳过"}}));

    // Taking just disc 1 off the side is enough to clear its saved state.
    game.move(1, 3);
    EXPECT_FALSE(game.tavern("g1_s18_guizi1_1")) << "moved away: closed again";
    game.move(3, 1);
    EXPECT_TRUE(game.tavern("g1_s18_guizi1_1"));
    EXPECT_EQ(done, 0) << "it has no completion of its own";
}

TEST(HanluoTa_1, APaidMoveCarriesTheTowerForTenGold) {
    Tower game;
    auto& p = game.make<HanluoTa_1>();
    p.isCheck = true;
    p.checkStringList = {"3,9"}; // never tested
    p.gameObject().setActive(true);
    game.peg(2); // a selection left over from before the paid move
    // Exactly the price of one paid move, so the balance must end at 0.
    game.setGold(10);
    game.tapMove("Move_R");
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 0);
    EXPECT_EQ(game.stack(3), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(game.stack(2), (std::vector<int>{}));
    for (int d = 1; d <= 6; ++d) EXPECT_FALSE(game.marked(d));
    auto& bottom = game.get(std::string(Board::kRoot) + "ta/root/3/6").transform();
    // The lowest layer sits at -127, so disc 6 was placed first.
    EXPECT_FLOAT_EQ(bottom.localPosition().y, -127);
    EXPECT_TRUE(game.tavern("g1_s18_guizi1_2"));
    EXPECT_FALSE(game.tavern("g1_s18_guizi1_1"));
    auto events = game.towerEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], nlohmann::ordered_json({{"移到右边", "使用法郎跳过"}}));

    game.setGold(30);
    game.tapMove("Move_R");
    EXPECT_EQ(game.message(), otherInfo::getInfo(521)) << "already on the right";
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 30);
    // Closed before the next refusal, so that message() then reads the new text and not this one.
    game.closeMessage();

    game.peg(3);
    // The tower is now split, 6 to 2 on the right peg and 1 in the middle. The paid move has to
    // gather discs from both.
    game.peg(2); // 1 to the middle by hand, then paid to the left
    game.tapMove("Move_L");
    // 30 less one price of 10. The refused move before it cost nothing.
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 20);
    EXPECT_EQ(game.stack(1), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(game.tavern("g1_s18_guizi1_1"));
    EXPECT_FALSE(game.tavern("g1_s18_guizi1_2"));
    game.tapMove("Move_L");
    EXPECT_EQ(game.message(), otherInfo::getInfo(520));
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 20);
}

TEST(HanluoTa_1, ShortOfGoldThePaidMoveOffersAVideo) {
    Tower game;
    auto& p = game.make<HanluoTa_1>();
    p.gameObject().setActive(true);
    // One short of the price of 10: neither the gold, the discs, the saved side nor the event
    // record may change.
    game.setGold(9);
    game.tapMove("Move_L");
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 9);
    EXPECT_EQ(game.stack(2), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_FALSE(game.tavern("g1_s18_guizi1_1"));
    EXPECT_TRUE(game.towerEvents().empty());
    ASSERT_NE(game.find("Canvas_ui/Root/messageBoxHaveCB(Clone)"), nullptr);
}
