/*
 * Plays the door puzzle by taps on a board built in code and reads the outcome from active flags,
 * outline marks and the component's selection fields. Door::make lays out slots, tray and finished
 * pictures and adds the component last; a test then activates the object itself, which leaves room
 * to set isCheck and checkStringList first. Slots come in two sizes, small under "put" and large
 * under "put_da", matched by tray pieces "1_k" and "2_k". Within a test the taps build on each
 * other, since each works on the selection and the filled slots left by the ones before.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "puzzles/door/pingtuOP_g1_kaimen.h"

namespace {

// A door board laid out as the scene data would: empty slots, a full tray, hidden finished pictures.
struct Door : Board {
    // Entries in skip are a holder and a number, such as "put/10". A skipped slot is not created
    // at all, nor is its piece, while the other slots keep their names and positions.
    pingtuOP_g1_kaimen& make(const std::vector<std::string>& skip = {}) {
        auto* o = board("door");
        auto skipped = [&](const std::string& p) { return std::find(skip.begin(), skip.end(), p) != skip.end(); };
        // The piece inside a slot is created hidden and is no raycast target, so a tap on a filled
        // slot still lands on the slot itself.
        auto node = [&](const std::string& name, eng::GameObject* parent, bool shown, bool tappable) {
            auto* n = world().create(name, parent);
            n->transform().setSize({40, 40});
            n->addComponent<eng::Image>()->raycastTarget = tappable;
            n->setActive(shown);
            return n;
        };
        auto grid = [&](const std::string& holder, int count, float y) {
            auto* h = world().create(holder, o);
            for (int k = 1; k <= count; ++k) {
                if (skipped(holder + "/" + std::to_string(k))) continue;
                auto* slot = node(std::to_string(k), h, true, true);
                // Slots are 40 wide and 45 apart, which leaves a gap of 5, so a tap hits one slot
                // only: slot 1 stands at x -260, slot 3 at -170.
                slot->transform().setLocalPosition({-260.f + 45.f * (k - 1), y, 0});
                node("piece", slot, false, false);
            }
        };
        grid("put", 21, 200);
        grid("put_da", 13, 100);
        auto* tray = world().create("gzi", o);
        // Six small pieces here and four large ones below are just enough for the ten placements
        // that finish all six patterns.
        for (int k = 1; k <= 6; ++k)
            node("1_" + std::to_string(k), tray, true, true)->transform().setLocalPosition({-260.f + 45.f * k, 0, 0});
        for (int k = 1; k <= 4; ++k)
            node("2_" + std::to_string(k), tray, true, true)->transform().setLocalPosition({-260.f + 45.f * k, -100, 0});
        auto* ok = world().create("ok", o);
        for (int k = 1; k <= 6; ++k) node(std::to_string(k), ok, false, false);
        return *o->addComponent<pingtuOP_g1_kaimen>();
    }
    void tapPart(const std::string& p) { tap(std::string(kRoot) + "door/" + p); }
    // Tray piece, then slot.
    void place(const std::string& piece, const std::string& slot) {
        tapPart("gzi/" + piece);
        tapPart(slot);
    }
    // A slot counts as filled when its "piece" child is active.
    bool full(const std::string& slot) { return get(std::string(kRoot) + "door/" + slot + "/piece").activeSelf(); }
    bool finished(int k) { return get(std::string(kRoot) + "door/ok/" + std::to_string(k)).activeSelf(); }
    bool available(const std::string& piece) { return get(std::string(kRoot) + "door/gzi/" + piece).activeSelf(); }
    bool marked(const std::string& p) { return get(std::string(kRoot) + "door/" + p).getComponent<eng::Image>()->outline; }
};

} // namespace

TEST(DoorPuzzle, PiecesGoFromTheTrayIntoEmptySlotsOfTheirSize) {
    Door game;
    auto& p = game.make();
    p.gameObject().setActive(true);

    game.tapPart("gzi/1_1");
    EXPECT_TRUE(game.marked("gzi/1_1"));
    game.tapPart("put_da/2");
    EXPECT_FALSE(game.full("put_da/2")) << "a small piece never goes into a large slot";
    EXPECT_EQ(p.seleNewXiao.get(), game.find(std::string(Board::kRoot) + "door/gzi/1_1"));

    game.tapPart("gzi/1_2");
    EXPECT_FALSE(game.marked("gzi/1_1")) << "a new tray tap moves the mark";
    game.tapPart("put/2");
    EXPECT_TRUE(game.full("put/2"));
    EXPECT_FALSE(game.available("1_2")) << "the tray piece is used up";
    EXPECT_TRUE(game.available("1_1"));
    EXPECT_EQ(p.seleNewXiao.get(), nullptr);
    EXPECT_FALSE(game.marked("put/2/piece"));

    game.place("2_1", "put_da/2");
    EXPECT_TRUE(game.full("put_da/2"));
    EXPECT_FALSE(game.available("2_1"));
    // Six taps were made, two of them inside place, with one sound for each, the refused tap on
    // the large slot included.
    EXPECT_EQ(game.sounds("music/btnCommon"), 6);
}

TEST(DoorPuzzle, PlacedPiecesMoveBetweenEmptySlotsOnly) {
    Door game;
    auto& p = game.make();
    p.gameObject().setActive(true);
    // Filling put/1, put/2 or put/3 finishes no pattern here, so full() shows the effect of the
    // tap alone. A slot like put/6 would be emptied at once by its finished pattern.
    game.place("1_1", "put/1");
    game.place("1_2", "put/2");

    game.tapPart("put/5");
    EXPECT_EQ(p.seleXiao.get(), nullptr) << "an empty slot with nothing selected does nothing";

    game.tapPart("put/1");
    EXPECT_TRUE(game.marked("put/1/piece"));
    game.tapPart("put/1");
    EXPECT_FALSE(game.marked("put/1/piece")) << "the selected slot again clears the selection";
    EXPECT_EQ(p.seleXiao.get(), nullptr);

    // Slot 1 has to be selected again because the tap before cleared it. The tap on the filled
    // slot 2 then drops the selection without passing it on, so the move below starts with another
    // tap on slot 1.
    game.tapPart("put/1");
    game.tapPart("put/2");
    EXPECT_TRUE(game.full("put/1")) << "onto a filled slot nothing moves";
    EXPECT_TRUE(game.full("put/2"));
    EXPECT_EQ(p.seleXiao.get(), nullptr);
    EXPECT_FALSE(game.marked("put/1/piece"));

    game.tapPart("put/1");
    game.tapPart("put/3");
    EXPECT_FALSE(game.full("put/1"));
    EXPECT_TRUE(game.full("put/3"));
    EXPECT_FALSE(game.marked("put/1/piece"));
    EXPECT_FALSE(game.marked("put/3/piece"));

    // A filled slot tapped with a tray piece selected takes the selection from it.
    game.tapPart("gzi/1_3");
    game.tapPart("put/3");
    EXPECT_EQ(p.seleNewXiao.get(), nullptr);
    EXPECT_FALSE(game.marked("gzi/1_3"));
    EXPECT_EQ(p.seleXiao.get(), game.find(std::string(Board::kRoot) + "door/put/3"));
    EXPECT_TRUE(game.available("1_3"));

    // A large slot stays selected over a large tray tap, and its piece still moves.
    game.place("2_1", "put_da/5");
    game.tapPart("put_da/5");
    game.tapPart("gzi/2_2");
    EXPECT_EQ(p.seleDA.get(), game.find(std::string(Board::kRoot) + "door/put_da/5"));
    game.tapPart("put_da/6");
    EXPECT_TRUE(game.full("put_da/6"));
    EXPECT_FALSE(game.full("put_da/5"));
}

TEST(DoorPuzzle, AFilledPatternTurnsIntoItsFinishedPicture) {
    Door game;
    auto& p = game.make();
    p.gameObject().setActive(true);
    game.place("2_1", "put_da/4");
    EXPECT_FALSE(game.finished(2)) << "pattern 2 also needs put/10";
    EXPECT_TRUE(game.full("put_da/4"));
    game.place("1_1", "put/10");
    EXPECT_TRUE(game.finished(2));
    EXPECT_FALSE(game.full("put_da/4")) << "both slots empty again";
    EXPECT_FALSE(game.full("put/10"));

    // A piece moved into the last slot of a pattern finishes it too.
    game.place("1_2", "put/7");
    game.tapPart("put/7");
    game.tapPart("put/6");
    EXPECT_TRUE(game.finished(5));
    EXPECT_FALSE(game.full("put/6"));
    EXPECT_FALSE(game.finished(1));
}

TEST(DoorPuzzle, APatternThatEmptiesTheSelectedSlotClearsTheSelection) {
    Door game;
    auto& p = game.make();
    p.gameObject().setActive(true);
    game.place("1_1", "put/10");
    game.tapPart("put/10"); // the small slot is selected ...
    ASSERT_EQ(p.seleXiao.get(), game.find(std::string(Board::kRoot) + "door/put/10"));
    game.place("2_1", "put_da/4"); // ... when a large piece finishes its pattern
    ASSERT_TRUE(game.finished(2));
    EXPECT_EQ(p.seleXiao.get(), nullptr);
    EXPECT_FALSE(game.marked("put/10/piece"));
    // With put/10 still held in seleXiao, this tap on an empty slot would count as a move and fill
    // put/9 from a slot whose piece went into the picture.
    game.tapPart("put/9");
    EXPECT_FALSE(game.full("put/9")) << "no piece from nothing";
}

TEST(DoorPuzzle, SixFinishedPatternsOpenTheDoorOnceThePrerequisitesAreDone) {
    Door game;
    auto& p = game.make();
    // The entry "6,3" matches the two numbers given to SaveOverGuiZi after the level below. Until
    // that step is saved, six finished patterns complete nothing.
    p.isCheck = true;
    p.checkStringList = {"6,3"};
    // A reference to the running count, so done shows later completions without another call.
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    // The slots of a finished pattern empty as the placements go on: put_da/1 and put/6 finish one
    // alone, put_da/4 waits for put/10.
    game.place("2_1", "put_da/1");
    game.place("2_2", "put_da/4");
    game.place("1_1", "put/10");
    game.place("2_3", "put_da/7");
    game.place("1_2", "put/12");
    game.place("1_3", "put/8");
    game.place("1_4", "put/13");
    game.place("1_5", "put/6");
    game.place("2_4", "put_da/3");
    EXPECT_EQ(done, 0);
    game.place("1_6", "put/11");
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(game.finished(k)) << k;
    EXPECT_EQ(done, 0) << "the room step is not done";

    SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, 6, 3, 1);
    // Slot put/1 is empty and nothing is selected, so the tap moves nothing and serves to run the
    // completion check.
    game.tapPart("put/1");
    EXPECT_EQ(done, 1) << "the next slot tap completes";
    // Completion is reported again on a further slot tap, so whatever handles it has to cope with
    // repeats.
    game.tapPart("put_da/9");
    EXPECT_EQ(done, 2) << "nothing marks it finished";
}

TEST(DoorPuzzle, AMissingPartIsSkipped) {
    Door game;
    game.allowContentWarnings(); // faulty on purpose
    auto& p = game.make({"put/10", "put/3"});
    int& done = game.completions(p);
    p.gameObject().setActive(true);
    EXPECT_TRUE(game.log().contains("\"put/10\"; skipped"));
    // A missing slot leaves a null entry at its own number in btn, so code that walks btn must
    // expect nulls.
    EXPECT_EQ(p.btn[10].get(), nullptr);
    // Half of pattern 2 goes down first and can never be joined by put/10. Pattern 1, which needs
    // put_da/1 alone, must still finish after it.
    game.place("2_1", "put_da/4");
    game.place("2_2", "put_da/1");
    EXPECT_TRUE(game.finished(1));
    EXPECT_FALSE(game.finished(2)) << "a pattern with a missing slot stays open";
    EXPECT_EQ(done, 0);
}
