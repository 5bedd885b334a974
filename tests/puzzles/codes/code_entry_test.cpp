/*
 * Plays three code locks (a keypad, a row of digit wheels and a typed form) by tapping small
 * boards that are built in code. Lock builds the board under test and keeps it in o, which its
 * other helpers read, so a builder has to run before open, keys, turn or field. A test sets the
 * expected code and takes its completion counter before opening the board, then enters codes and
 * checks both the text shown and the count. Each lock is also tried with its prerequisites still
 * undone.
 */
#include <gtest/gtest.h>

#include "core/texts/otherInfo.h"

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "puzzles/codes/inputNumbPassWord.h"
#include "puzzles/codes/inputPasword.h"
#include "puzzles/codes/jisuanqiPassWord.h"
#include "puzzles/frame/btnClick.h"

namespace {

// Builders name the children by digit or number, and the tapping and reading helpers put the same
// paths together again. Renaming a node in a builder therefore means changing the helpers too.
struct Lock : Board {
    eng::GameObject* o = nullptr;

    // One lock at a time: a new one replaces the last.
    eng::GameObject* lock() {
        // The old board goes first, so the paths under "lock" lead to the new one. Component
        // references returned by an earlier builder must not be used after this.
        if (o) world().destroyImmediate(o);
        return o = board("lock");
    }

    eng::GameObject* node(const std::string& n, eng::GameObject* under, float x, float y) {
        auto* b = world().create(n, under);
        b->transform().setSize({60, 60});
        b->transform().setLocalPosition({x, y, 0});
        b->addComponent<eng::Image>();
        return b;
    }
    eng::Text* label(eng::GameObject* under, const std::string& name, const std::string& text) {
        auto* t = world().create(name, under)->addComponent<eng::Text>();
        t->setText(text);
        return t;
    }
    // Keys "0" .. "9" forwarding "Click1", the display "InputText" and the clear key "ReSetBtn".
    jisuanqiPassWord& keypad(const std::string& code) {
        // The keys, display and clear key exist before the component is added, so a lookup it
        // makes from then on can find them.
        lock();
        auto* keys = world().create("keys", o);
        // Keys are 60 wide and 60 apart, from x = -270 for "0" to 270 for "9", so they touch
        // without overlapping.
        for (int d = 0; d <= 9; ++d) node(std::to_string(d), keys, -270.f + 60.f * d, 0)->addComponent<btnClick>();
        // The filler text makes the clearing on enabling visible; a display that started out empty
        // would prove nothing.
        label(o, "InputText", "????");
        node("ReSetBtn", o, 0, -150);
        auto* p = o->addComponent<jisuanqiPassWord>();
        p->Answerstr = code;
        return *p;
    }
    // Wheels "1" .. "count" showing `start` on their child "Text"; `missing` leaves one out.
    inputNumbPassWord& wheels(int count, const std::string& start, int missing = 0) {
        lock();
        for (int n = 1; n <= count; ++n) {
            // The default 0 matches no wheel, because n starts at 1. A skipped wheel leaves a gap,
            // and the others keep their names and places.
            if (n == missing) continue;
            label(node(std::to_string(n), o, -270.f + 70.f * n, 0), "Text", start);
        }
        return *o->addComponent<inputNumbPassWord>();
    }
    // Fields "1" .. "count" typed on the keyboard.
    inputPasword& form(int count) {
        lock();
        for (int n = 1; n <= count; ++n) {
            auto* f = node(std::to_string(n), o, -200.f + 110.f * n, 0);
            // Widened from node's 60 to 100; with centres 110 apart, neighbouring fields keep a
            // gap of 10.
            f->transform().setSize({100, 50});
            auto* field = f->addComponent<eng::InputField>();
            field->textComponent = label(f, "label", "");
        }
        return *o->addComponent<inputPasword>();
    }
    void open() {
        o->setActive(true);
        frames(1);
    }
    // Switches the view off and on without running a frame, so what is checked next comes from the
    // enabling itself.
    void reopen() {
        o->setActive(false);
        o->setActive(true);
    }
    // Each character is used as the name of a key node, so only 0 to 9 may appear here.
    void keys(const std::string& digits) {
        for (char d : digits) tap(std::string(kRoot) + "lock/keys/" + std::string(1, d));
    }
    std::string display() { return o->findChild("InputText")->getComponent<eng::Text>()->getText(); }
    void turn(int wheel, int times = 1) {
        for (int i = 0; i < times; ++i) tap(std::string(kRoot) + "lock/" + std::to_string(wheel));
    }
    std::string wheel(int n) { return o->find(std::to_string(n) + "/Text")->getComponent<eng::Text>()->getText(); }
    // Taps the field, types and ends the edit with Return.
    void typeInto(int n, const std::string& text) {
        tap(std::string(kRoot) + "lock/" + std::to_string(n));
        // ASSERT_NE returns from this helper only, which protects the dereference below; the
        // calling test carries on with the failure recorded.
        ASSERT_NE(eng::InputField::editing(engine()), nullptr) << "field " << n << " takes no input";
        eng::InputField::editing(engine())->type(text);
        eng::InputField::submit(engine());
    }
    eng::InputField& field(int n) { return *o->findChild(std::to_string(n))->getComponent<eng::InputField>(); }
    // Makes the puzzle depend on "4,8", the same pair that passGate records as done.
    void gate(baseGuizi& p) {
        p.isCheck = true;
        p.checkStringList = {"4,8"};
    }
    void passGate() { SQLManager::GetInstance().SaveOverGuiZi(GameManager::cur_level, 4, 8, 1); }
};

} // namespace

TEST(JisuanqiPassWord, KeysFillTheDisplayAndAFullEntryOpensOrClears) {
    Lock game;
    auto& p = game.keypad("2417");
    int& done = game.completions(p);
    game.open();
    EXPECT_EQ(game.display(), "") << "cleared on enabling";
    game.keys("241");
    EXPECT_EQ(game.display(), "241");
    // 2418 is as long as the code 2417, so this fourth key triggers the comparison.
    game.keys("8");
    EXPECT_EQ(game.display(), otherInfo::getInfo(jisuanqiPassWord::kWrongCodeText))
        << "a wrong code clears the entry and says so";
    // Without this, an info text that came back empty would let the check above pass on a display
    // that was merely cleared.
    EXPECT_NE(game.display(), "");
    EXPECT_EQ(done, 0);
    game.keys("2");
    EXPECT_EQ(game.display(), "2") << "the next key starts a new entry";
    game.keys("4");
    game.tap(std::string(Board::kRoot) + "lock/ReSetBtn");
    EXPECT_EQ(game.display(), "");
    game.keys("2417");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(p.isOver);
    EXPECT_EQ(game.display(), "2417");
    // 3 keys for 241, then 8, 2 and 4, then 4 keys for 2417 make 10.
    EXPECT_EQ(game.sounds("music/btnCommon"), 10) << "every key sounds, the clear key does not";

    game.keys("2417");
    game.tap(std::string(Board::kRoot) + "lock/ReSetBtn");
    EXPECT_EQ(game.display(), "2417") << "solved: keys and the clear key do nothing";
    EXPECT_EQ(done, 1);
    game.reopen();
    EXPECT_EQ(game.display(), "") << "reopened: cleared even when solved";
}

TEST(JisuanqiPassWord, ACorrectCodeBeforeThePrerequisitesClears) {
    Lock game;
    auto& p = game.keypad("55");
    game.gate(p);
    int& done = game.completions(p);
    game.open();
    game.keys("55");
    EXPECT_EQ(done, 0);
    EXPECT_EQ(game.display(), otherInfo::getInfo(jisuanqiPassWord::kWrongCodeText));
    game.passGate();
    // Meeting the prerequisites does not open the lock by itself. The first entry was cleared, so
    // the whole code is typed again.
    game.keys("55");
    EXPECT_EQ(done, 1);

    auto& empty = game.keypad("");
    int& never = game.completions(empty);
    game.open();
    game.keys("0");
    EXPECT_EQ(never, 0) << "no code never opens";
}

TEST(InputNumbPassWord, WheelsCountUpAndTheFirstKCodeOpens) {
    Lock game;
    auto& p = game.wheels(4, "7");
    p.btnCount = 3;
    p.a[1] = "1";
    p.a[2] = "0";
    p.a[3] = "9";
    int& done = game.completions(p);
    game.open();
    EXPECT_EQ(game.wheel(1), "7") << "the scene data's digit until the view is enabled again";
    // The first opening leaves the 7 in place, so one tap counts on from it to 8; only the
    // reopening below resets the wheels to 0.
    game.turn(1);
    EXPECT_EQ(game.wheel(1), "8");
    game.reopen();
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(game.wheel(n), "0");

    // Wheel 3 passes its right digit 9 on the way round, but wheel 1 still shows 0 and the lock
    // stays shut.
    game.turn(3, 10);
    EXPECT_EQ(game.wheel(3), "0") << "9 turns to 0";
    game.turn(4, 6); // beyond btnCount: anything goes
    game.turn(1);
    EXPECT_EQ(done, 0);
    game.turn(3, 9);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(p.isOver);
    game.turn(3);
    EXPECT_EQ(game.wheel(3), "9") << "solved: taps are ignored";
    // 1 tap before the reset, then 10, 6, 1 and 9 make 27; the ignored tap on the solved lock adds
    // none.
    EXPECT_EQ(game.sounds("music/btnCommon"), 27);
    game.reopen();
    EXPECT_EQ(game.wheel(1), "0") << "still reset on enabling";
    EXPECT_EQ(done, 1);
}

TEST(InputNumbPassWord, BadWheelsAndCountsNeverOpen) {
    Lock game;
    {
        auto& p = game.wheels(2, "x");
        p.btnCount = 2;
        p.a[1] = "1";
        p.a[2] = "1";
        int& done = game.completions(p);
        // No reopening here: it would reset the wheels to 0 and the "x" would never be read.
        game.open();
        game.turn(1);
        EXPECT_EQ(game.wheel(1), "1") << "a text that is not a digit reads as 0";
        EXPECT_EQ(done, 0);
        game.turn(2);
        EXPECT_EQ(done, 1);
    }
    for (int count : {0, 9}) {
        auto& p = game.wheels(8, "0");
        p.btnCount = count;
        int& done = game.completions(p);
        game.open();
        game.turn(1, 10);
        EXPECT_EQ(done, 0) << "btnCount " << count;
    }
    auto& p = game.wheels(3, "5", 2);
    p.btnCount = 3;
    p.a[1] = p.a[3] = "6";
    p.a[2] = "";
    int& done = game.completions(p);
    game.open();
    // Resets the wheels from 5 to 0, so six taps end on 6. Starting from 5, they would end on 1.
    game.reopen();
    game.turn(1, 6);
    game.turn(3, 6);
    EXPECT_EQ(done, 0) << "a wheel the view lacks fails the comparison";
}

TEST(InputNumbPassWord, ACorrectCodeBeforeThePrerequisitesKeepsTheWheels) {
    Lock game;
    auto& p = game.wheels(1, "0");
    p.btnCount = 1;
    p.a[1] = "2";
    game.gate(p);
    int& done = game.completions(p);
    game.open();
    game.turn(1, 2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(game.wheel(1), "2");
    game.passGate();
    // The lock is checked on a tap, so wheel 1 goes once round, from 2 through 9 and 0 back to 2,
    // and opens on the tenth.
    game.turn(1, 10);
    EXPECT_EQ(done, 1);
}

TEST(InputPasword, TypedFieldsOpenWhenEveryFieldMatches) {
    Lock game;
    auto& p = game.form(3);
    p.btnCount = 2;
    p.a[1] = "Lupin";
    p.a[2] = "813";
    int& done = game.completions(p);
    game.open();
    game.typeInto(1, "Lupin");
    EXPECT_EQ(done, 0);
    game.typeInto(2, "814");
    EXPECT_EQ(done, 0) << "wrong";
    // Tapping a field keeps its text: erase takes the 4 off "814" and typing adds the 3, giving
    // "813".
    game.tap(std::string(Board::kRoot) + "lock/2");
    eng::InputField::editing(game.engine())->erase();
    eng::InputField::editing(game.engine())->type("3");
    game.tapAt(0, 280); // elsewhere: the edit ends
    EXPECT_EQ(game.field(2).getText(), "813");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(p.isOver);
    // Field 3 lies beyond btnCount and plays no part in the code, yet solving locks it as well.
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(game.field(n).interactable) << "field " << n;
    game.tap(std::string(Board::kRoot) + "lock/1");
    EXPECT_EQ(eng::InputField::editing(game.engine()), nullptr) << "solved: the fields take no input";
    EXPECT_EQ(game.field(1).getText(), "Lupin");
}

TEST(InputPasword, CaseCountsAndGatesAndMissingFieldsKeepItLocked) {
    Lock game;
    auto& p = game.form(2);
    p.btnCount = 2;
    p.a[1] = "Lupin";
    p.a[2] = "813";
    game.gate(p);
    int& done = game.completions(p);
    game.open();
    game.typeInto(1, "lupin");
    game.typeInto(2, "813");
    EXPECT_EQ(done, 0) << "compared exactly";
    game.tap(std::string(Board::kRoot) + "lock/1");
    // erase returns false once nothing is left, which ends the loop; text typed without this would
    // join the old "lupin".
    while (eng::InputField::editing(game.engine())->erase()) {}
    eng::InputField::editing(game.engine())->type("Lupin");
    eng::InputField::submit(game.engine());
    EXPECT_EQ(done, 0) << "prerequisites not done";
    EXPECT_TRUE(game.field(1).interactable);
    game.passGate();
    // Ending an edit runs the comparison even when the text is unchanged, so field 2 needs no
    // retyping.
    game.tap(std::string(Board::kRoot) + "lock/2");
    eng::InputField::submit(game.engine());
    EXPECT_EQ(done, 1);

    auto& short_ = game.form(2);
    // Three fields are asked for and the form has two, so matching both is not enough.
    short_.btnCount = 3;
    short_.a[1] = short_.a[2] = "a";
    int& never = game.completions(short_);
    game.open();
    game.typeInto(1, "a");
    game.typeInto(2, "a");
    EXPECT_EQ(never, 0) << "a field the view lacks fails the comparison";
}
