/*
 * Plays the puzzles of a hidden-room level from the outside: taps and key strings go in, and the
 * top view, node visibility, label text and saved step are read back. Each test builds its own
 * game, so no progress carries over from one to the next. Node paths passed to get need
 * Board::kRoot in front, while the other helpers take them relative to it.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/hidden_room.h"
#include "core/texts/otherInfo.h"
#include "engine/ui/text.h"

TEST(HiddenRoomSequence, TheStudyLeadsToTheHiddenRoomAndBack) {
    HiddenRoom game;
    ASSERT_EQ(game.top(), "scene5");
    EXPECT_EQ(game.get(std::string(Board::kRoot) + "scene5/title").getComponent<eng::Text>()->getText(), "密室");
    game.tapView("scene5/btn_9");
    ASSERT_EQ(game.top(), "scene1");
    auto* label = game.get(std::string(Board::kRoot) + "scene1/btn_11/label").getComponent<eng::Text>();
    EXPECT_EQ(label->getText(), otherInfo::getInfo(9401));
    EXPECT_EQ(label->getText(), "暗门");
}

TEST(HiddenRoomSequence, TheLampPanelOpensForTheCarvedOrder) {
    HiddenRoom game;
    game.open(1);
    ASSERT_EQ(game.top(), "s5_guizi1");
    game.keys("s5_guizi1/lamps/keys", "31");
    EXPECT_TRUE(game.shown("s5_guizi1/lamps/lightRoot/3"));
    EXPECT_TRUE(game.shown("s5_guizi1/lamps/lightRoot/1"));
    game.keys("s5_guizi1/lamps/keys", "5");
    EXPECT_FALSE(game.shown("s5_guizi1/lamps/lightRoot/3")) << "a miss puts the lamps out";
    // The miss also dropped the two right keys entered before it, so the order is typed again from
    // its first key.
    game.keys("s5_guizi1/lamps/keys", "3141");
    EXPECT_FALSE(game.shown("s5_guizi1/lamps"));
    EXPECT_TRUE(game.shown("s5_guizi1/done"));
    EXPECT_EQ(game.step(1), 1);

    // After the restart the cabinet has to take its solved look from the stored step, since no key
    // is pressed again.
    game.restartGame();
    game.enter();
    game.open(1);
    EXPECT_FALSE(game.shown("s5_guizi1/lamps")) << "rebuilt from the save";
    EXPECT_TRUE(game.shown("s5_guizi1/done"));
}

TEST(HiddenRoomSequence, TheDialTurnsToEachPressAndOpensForItsOrder) {
    HiddenRoom game;
    game.open(2);
    ASSERT_EQ(game.top(), "s5_guizi2");
    auto& pointer = game.get(std::string(Board::kRoot) + "s5_guizi2/dial/item").transform();
    game.keys("s5_guizi2/dial/keys", "27");
    EXPECT_FLOAT_EQ(pointer.localRotationZ(), -270);
    game.tapView("s5_guizi2/dial/reStart", 0.3);
    EXPECT_FLOAT_EQ(pointer.localRotationZ(), 0);
    // Had the restart kept 2 and 7, this 5 would have completed 275 and opened the dial.
    game.keys("s5_guizi2/dial/keys", "5");
    EXPECT_FALSE(game.shown("s5_guizi2/done")) << "the restart began the order again";
    game.keys("s5_guizi2/dial/keys", "275");
    EXPECT_TRUE(game.shown("s5_guizi2/done"));
    EXPECT_EQ(game.step(2), 1);
}
