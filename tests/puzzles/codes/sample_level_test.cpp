/*
 * Plays the keypad, wheel lock and typed form where they sit in the hidden room, through the
 * room's own views. Each test opens one view by number, makes sure it is the one on top, enters a
 * wrong or unfinished code and finds the lock still shut. It then completes the code and expects
 * the view's "done" node to show and its step to read 1.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/hidden_room.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace {

struct Codes : HiddenRoom {
    // Typing adds to what the field already holds, so this suits an empty field; a correction is
    // made with erase and type directly.
    void typeInto(const std::string& path, const std::string& text) {
        tapView(path, 0.1);
        ASSERT_NE(eng::InputField::editing(engine()), nullptr);
        eng::InputField::editing(engine())->type(text);
        eng::InputField::submit(engine());
        advance(0.5);
    }
};

} // namespace

TEST(HiddenRoomCodes, TheKeypadOpensForTheNotesCode) {
    Codes game;
    game.open(3);
    ASSERT_EQ(game.top(), "s5_guizi3");
    // Looks the text up afresh on each call, so every check sees the current display.
    auto display = [&] {
        return game.get(std::string(Board::kRoot) + "s5_guizi3/keypad/InputText").getComponent<eng::Text>()->getText();
    };
    game.keys("s5_guizi3/keypad/keys", "189");
    EXPECT_EQ(display(), "189");
    game.keys("s5_guizi3/keypad/keys", "5");
    EXPECT_EQ(display(), "密码错误") << "wrong: cleared with a word, still locked";
    EXPECT_TRUE(game.shown("s5_guizi3/keypad"));
    game.keys("s5_guizi3/keypad/keys", "18");
    // Without the clear key, the 18 would stay and the next two keys would make 1818, a wrong
    // entry.
    game.tapView("s5_guizi3/keypad/ReSetBtn", 0.3);
    EXPECT_EQ(display(), "");
    game.keys("s5_guizi3/keypad/keys", "1894");
    EXPECT_TRUE(game.shown("s5_guizi3/done"));
    EXPECT_EQ(game.step(3), 1);
}

TEST(HiddenRoomCodes, TheWheelLockOpensForTheWatchsCode) {
    Codes game;
    game.open(4);
    ASSERT_EQ(game.top(), "s5_guizi4");
    auto wheel = [&](int n) {
        return game.get(std::string(Board::kRoot) + "s5_guizi4/wheels/" + std::to_string(n) + "/Text")
            .getComponent<eng::Text>()
            ->getText();
    };
    for (int i = 0; i < 4; ++i) game.tapView("s5_guizi4/wheels/1", 0.1);
    // Six taps stop one short: wheel 1 already has its 4, and the seventh tap on wheel 3 makes the
    // 7 that opens the lock.
    for (int i = 0; i < 6; ++i) game.tapView("s5_guizi4/wheels/3", 0.1);
    EXPECT_EQ(wheel(1), "4");
    EXPECT_EQ(wheel(3), "6");
    EXPECT_FALSE(game.shown("s5_guizi4/done"));
    game.tapView("s5_guizi4/wheels/3");
    EXPECT_TRUE(game.shown("s5_guizi4/done"));
    EXPECT_EQ(game.step(4), 1);
}

TEST(HiddenRoomCodes, TheCodeFormOpensForTheTypedNameAndNumber) {
    Codes game;
    game.open(5);
    ASSERT_EQ(game.top(), "s5_guizi5");
    game.typeInto("s5_guizi5/form/1", "holmes");
    game.typeInto("s5_guizi5/form/2", "222");
    EXPECT_FALSE(game.shown("s5_guizi5/done")) << "a wrong number keeps it locked";
    // The field holds "222" by now, so its hint must be hidden.
    EXPECT_FALSE(game.shown("s5_guizi5/form/2/hint"));
    game.tapView("s5_guizi5/form/2", 0.1);
    // Takes the last 2 off "222"; the 1 typed next makes "221".
    eng::InputField::editing(game.engine())->erase();
    eng::InputField::editing(game.engine())->type("1");
    game.tapAt(0, -200); // a tap elsewhere on the view ends the edit
    game.advance(0.5);
    EXPECT_TRUE(game.shown("s5_guizi5/done"));
    EXPECT_EQ(game.step(5), 1);
}
