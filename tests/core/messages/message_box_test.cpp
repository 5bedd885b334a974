/*
 * Opens the two message boxes through the game manager and checks their texts, animation, buttons
 * and lifetime by advancing game time in small steps. The plain box is one shared object: OK hides
 * it and the next message fills it again, while its store button destroys it. The box with an
 * action is built for one request, refuses a second while it is open, and is destroyed once it has
 * scaled out. Weak references held across the steps tell a hidden box from a destroyed one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/content_copy.h"
#include "tests/support/popup_level.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/text.h"

namespace {
constexpr const char* kBox = "Canvas_ui/Root/messageBox(Clone)";
constexpr const char* kCB = "Canvas_ui/Root/messageBoxHaveCB(Clone)";

// The shipped content plus the button click, which ships with the audio manager.
std::filesystem::path contentWithClick() {
    // Silence is enough, because the tests only count how often the sound was requested.
    return contentCopy("popup", [](const std::filesystem::path& d) { writeSilentWav(d / "music/btnCommon.wav"); });
}

struct Level : PopupLevel {
    explicit Level(const std::string& lang = "zh") : PopupLevel(contentWithClick(), lang) {}
    float scale(const std::string& path) { return get(path).transform().localScale().x; }
    // Counts the plays the audio recorder has noted under this name, which carries no file
    // extension.
    int clicks() { return engine().ext<eng::AudioSystem>().recorder().count("music/btnCommon"); }
};
} // namespace

TEST(MessageBox, ScalesInShowsItsTextsAndOkHidesItForReuse) {
    Level game;
    game.gm().showMessage("标题", "正文", 0);
    eng::Ref<eng::GameObject> box(game.find(kBox));
    ASSERT_TRUE(box);
    const std::string root = std::string(kBox) + "/root";
    EXPECT_LT(game.scale(root), 0.5f) << "scaling in from 0";
    // The times add up from the opening: at 0.2 s the scale is past 1, and at 0.45 s it has
    // settled on exactly 1.
    game.advance(0.2);
    EXPECT_GT(game.scale(root), 1.0f) << "the back-out ease overshoots";
    game.advance(0.25);
    EXPECT_FLOAT_EQ(game.scale(root), 1.0f);
    EXPECT_EQ(game.text(root + "/message1"), "标题");
    EXPECT_EQ(game.text(root + "/message"), "正文");
    EXPECT_FALSE(game.get(root + "/storeBtn").activeSelf());

    game.tap(root + "/ok");
    EXPECT_EQ(game.clicks(), 1);
    // The closing is bracketed the same way: the box is still active 0.15 s after the tap and
    // hidden by 0.35 s.
    game.advance(0.15);
    EXPECT_TRUE(box->activeSelf()) << "still scaling out";
    game.advance(0.2);
    ASSERT_TRUE(box) << "the shared box is hidden, not destroyed";
    EXPECT_FALSE(box->activeSelf());

    // The next message reuses it, scales it in again and brings it in front of a later sibling.
    game.gm().showTip(1);
    game.gm().showMessage("第二个", "内容二", 0);
    EXPECT_EQ(game.find(kBox), box.get());
    EXPECT_EQ(game.childrenNamed("Canvas_ui/Root", "messageBox(Clone)"), 1);
    // The tip opened just before would otherwise be the last sibling and cover the box.
    EXPECT_EQ(box->siblingIndex(), box->parent()->childCount() - 1);
    EXPECT_TRUE(box->activeSelf());
    game.advance(0.45);
    EXPECT_FLOAT_EQ(game.scale(root), 1.0f);
    EXPECT_EQ(game.text(root + "/message1"), "第二个");
}

TEST(MessageBox, AMessageShownWhileTheBoxClosesStaysShown) {
    Level game;
    game.gm().showMessage("一", "第一条", 0);
    game.advance(0.5);
    game.tap(std::string(kBox) + "/root/ok");
    game.advance(0.1);
    // Only 0.1 s after OK, so the box is still scaling out. The new message has to cancel that
    // closing, or its end would hide the box with the new text in it.
    game.gm().showMessage("二", "第二条", 0);
    // Long enough for the old closing to have finished if it were still running.
    game.advance(1.0);
    eng::GameObject& box = game.get(kBox);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_FLOAT_EQ(game.scale(std::string(kBox) + "/root"), 1.0f);
    EXPECT_EQ(game.text(std::string(kBox) + "/root/message"), "第二条");
    game.tap(std::string(kBox) + "/root/ok");
    game.advance(0.35);
    EXPECT_FALSE(box.activeSelf()) << "and OK still closes it";
}

TEST(MessageBox, StoreButtonForTypeOneOnlyAndItOpensTheStoreOnce) {
    Level game;
    const std::string root = std::string(kBox) + "/root";
    game.gm().showMessage("提示", "法郎不足", 0);
    // Read while the store button is hidden. Type 1 moves the text to y = 33 to make room, and
    // type 0 must put it back at this height.
    const float home = game.get(root + "/message").transform().localPosition().y;
    game.gm().showMessage("提示", "法郎不足", 1);
    EXPECT_TRUE(game.get(root + "/storeBtn").activeSelf());
    EXPECT_FLOAT_EQ(game.get(root + "/message").transform().localPosition().y, 33);
    game.gm().showMessage("提示", "普通消息", 0);
    EXPECT_FALSE(game.get(root + "/storeBtn").activeSelf());
    EXPECT_FLOAT_EQ(game.get(root + "/message").transform().localPosition().y, home);

    // Showing type 1 twice on the reused box must not bind the store button twice, or one tap
    // would open two store panels.
    game.gm().showMessage("提示", "法郎不足", 1);
    game.gm().showMessage("提示", "法郎不足", 1);
    game.advance(0.5);
    eng::Ref<eng::GameObject> box(game.find(kBox));
    game.tap(root + "/storeBtn");
    game.frames(1);
    EXPECT_EQ(game.childrenNamed("Canvas_ui/Root", "storePanel(Clone)"), 1);
    EXPECT_FALSE(box) << "the store button destroys the box";
    game.gm().showMessage("提示", "新的一条", 0);
    EXPECT_TRUE(game.find(kBox)) << "a fresh box replaces it";
}

TEST(MessageBoxWithAction, RunsItsActionOnceOnADoubleTapThenCloses) {
    Level game("en");
    int watched = 0;
    // The three rows supply the title, the text and the button label, in that order, as the
    // English strings below show.
    game.gm().showMessageHaveCB(otherInfo::getInfo(26), otherInfo::getInfo(515), otherInfo::getInfo(523),
                                [&] { ++watched; });
    const std::string root = std::string(kCB) + "/root";
    eng::Ref<eng::GameObject> box(game.find(kCB));
    ASSERT_TRUE(box);
    EXPECT_EQ(game.text(root + "/message1"), "Notice");
    EXPECT_EQ(game.text(root + "/message"), "Not enough gold. Watch a video to earn some.");
    EXPECT_EQ(game.text(root + "/ok/Text"), "Watch video");
    game.advance(0.4);
    EXPECT_FLOAT_EQ(game.scale(root), 1.0f);

    game.tap(root + "/ok");
    EXPECT_EQ(watched, 1) << "the action runs before the box starts closing";
    game.tap(root + "/ok");
    EXPECT_EQ(watched, 1) << "a second tap while closing does not run it again";
    // The ignored second tap makes no sound either, so one click is counted for two taps.
    EXPECT_EQ(game.clicks(), 1);
    game.advance(0.3);
    EXPECT_FALSE(box) << "destroyed once scaled out";
    EXPECT_EQ(watched, 1);
}

TEST(MessageBoxWithAction, OneAtATimeTheCloseButtonNeverActsAndThePlainBoxDoesNotBlock) {
    Level game;
    game.gm().showMessage("提示", "普通消息", 0);
    int first = 0, second = 0;
    game.gm().showMessageHaveCB("一", "第一个", "好", [&] { ++first; });
    ASSERT_TRUE(game.find(kCB)) << "the plain box does not block it";
    // Dropped together with its action: nothing is queued for when the first box closes.
    game.gm().showMessageHaveCB("二", "第二个", "好", [&] { ++second; });
    EXPECT_EQ(game.childrenNamed("Canvas_ui/Root", "messageBoxHaveCB(Clone)"), 1);
    EXPECT_EQ(game.text(std::string(kCB) + "/root/message"), "第一个") << "the second request is dropped";
    game.advance(0.5);
    game.tap(std::string(kCB) + "/root/close");
    game.advance(0.35);
    EXPECT_FALSE(game.find(kCB));
    EXPECT_EQ(first, 0) << "close does not run the action";

    // Uses the same counter as the dropped request, so a final value of 1 also proves that the
    // dropped action never ran.
    game.gm().showMessageHaveCB("三", "第三个", "好", [&] { ++second; });
    game.advance(0.5);
    game.tap(std::string(kCB) + "/root/ok");
    EXPECT_EQ(second, 1) << "after the first closed, a new box opens";
}
