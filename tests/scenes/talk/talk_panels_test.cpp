/*
 * Tests the talk and choice panels themselves: how speakers move between their places, how long a
 * line types, which options show, and how a panel closes and calls back. Tests add their own lines
 * to talkInfos or seleInfos or use texts already there, open a panel, step time, and read
 * positions, sprites and words from the object tree. A talk's callback does not run on the last
 * tap but during the closing that follows, so time must advance before it is counted. The older
 * panel is assembled by hand and driven through its own showTalk().
 */
#include <gtest/gtest.h>

#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/texts/seleInfos.h"
#include "core/texts/talkInfos.h"
#include "engine/ui/text.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/talk/readMessagePanel.h"
#include "scenes/talk/readMessagePanel_old.h"

namespace {

constexpr const char* kTalk = "Canvas_ui/Root/talkPanel(Clone)";
constexpr const char* kSele = "Canvas_ui/Root/selePanel(Clone)";

struct TalkLevel : ItemLevel {
    std::string at(const std::string& part) { return std::string(kTalk) + "/" + part; }
    std::string words(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
    const eng::Image& image(const std::string& path) { return *get(path).getComponent<eng::Image>(); }
    float x(const std::string& path) { return get(path).transform().localPosition().x; }
    bool nextShown() { return shownAt(at("next")); }
    // A missing object and one hidden by itself or by a parent both read as not shown.
    bool shownAt(const std::string& path) {
        auto* o = find(path);
        return o && o->activeInHierarchy();
    }
    void talk(int id, std::function<void()> cb = nullptr) {
        GameManager::GetInstance().showTalk(id, std::move(cb), "Canvas_ui/Root");
    }
    // Each line is "portrait|words": "1-1|甲乙丙" shows sprite avatar/1-1 and types 甲乙丙. The entry
    // must be in place before talk(id) is called, and it replaces whatever the id held.
    static void addTalk(int id, std::vector<std::string> lines) {
        talkInfos::langhuageDire[std::to_string(id)] = {{"中国", std::move(lines)}};
    }
};

void expectNear(eng::Vec3 v, eng::Vec3 want) {
    EXPECT_NEAR(v.x, want.x, 0.5f);
    EXPECT_NEAR(v.y, want.y, 0.5f);
}

} // namespace

TEST(TalkPanel, PartnerComesForwardGoesBackForThePlayerAndReturnsWithItsOtherPicture) {
    TalkLevel game;
    // Speaker 3 is the player, whose lines use the panel's own `avatar` object. Partner 1 moves
    // between its slot in allAvatarRoot and the front place in OtherTalkRoot, so this script sends
    // it out, back and out again.
    TalkLevel::addTalk(90, {"1-1|甲乙丙", "3-1|丁戊", "1-2|己"});
    int ended = 0;
    game.talk(90, [&] { ++ended; });
    const std::string slot = game.at("allAvatarRoot/1/avatar");
    ASSERT_TRUE(game.shownAt(slot)) << "partner 1 waits in its slot";
    EXPECT_EQ(game.image(slot).sprite, "avatar/1-1");
    // Colour channels run from 0 to 1, so this tint is about 0.443. After the partner has spoken
    // it waits slightly brighter, at 133 / 255 or about 0.522.
    EXPECT_NEAR(game.image(slot).color.r, 113 / 255.f, 0.01f);
    EXPECT_FALSE(game.shownAt(game.at("allAvatarRoot/2/avatar"))) << "the player takes no slot";

    game.advance(2.0); // fade-in, then line 0
    const std::string front = game.at("OtherTalkRoot/avatar");
    ASSERT_TRUE(game.find(front));
    expectNear(game.get(front).transform().localPosition(), {-568, -320, 0});
    EXPECT_NEAR(game.get(front).transform().localScale().x, 1, 0.01f);
    EXPECT_NEAR(game.image(front).color.r, 1, 0.01f);
    // Names are looked up at 100 plus the speaker's number: 101 for partner 1 and 103 for the
    // player.
    EXPECT_EQ(game.words(game.at("info/pbj")), otherInfo::getInfo(101));
    EXPECT_EQ(game.words(game.at("info/Text")), "甲乙丙");
    // The box is at -34 here, at -71 for the player's line and at 260 - 274 = -14 when the partner
    // speaks again, so the two partner lines do not share one position.
    EXPECT_NEAR(game.x(game.at("info")), 240 - 274, 0.5f) << "the box sits beside the portrait";
    ASSERT_TRUE(game.nextShown());

    game.tap(game.at("next"));
    game.advance(0.6);
    ASSERT_TRUE(game.find(slot)) << "back in its slot";
    EXPECT_NEAR(game.get(slot).transform().localScale().x, 0.7f, 0.01f);
    EXPECT_NEAR(game.image(slot).color.r, 133 / 255.f, 0.01f);
    EXPECT_EQ(game.image(game.at("avatar")).sprite, "avatar/3-1");
    EXPECT_NEAR(game.x(game.at("avatar")), 313, 0.5f);
    EXPECT_NEAR(game.x(game.at("info")), -71, 0.5f);
    EXPECT_EQ(game.words(game.at("info/pbj")), otherInfo::getInfo(103));

    game.tap(game.at("next"));
    game.advance(0.6);
    ASSERT_TRUE(game.find(front));
    EXPECT_EQ(game.image(front).sprite, "avatar/1-2");
    EXPECT_NEAR(game.x(game.at("avatar")), 799, 0.5f) << "the player steps out";
    EXPECT_NEAR(game.x(game.at("info")), 260 - 274, 0.5f);

    game.tap(game.at("next"));
    // Checked before time advances: the last tap only starts the closing, and the callback follows
    // within the next half second.
    EXPECT_EQ(ended, 0);
    game.advance(0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(game.find(kTalk));
    EXPECT_FALSE(readMessagePanel::instance);
}

TEST(TalkPanel, TheFirstOfTwoPartnersGoesBackBeforeTheSecondComesForward) {
    TalkLevel game;
    game.talk(1); // 1-1, 2-1, 1-2
    game.advance(2.0);
    game.tap(game.at("next"));
    game.advance(0.6);
    const std::string first = game.at("allAvatarRoot/1/avatar");
    ASSERT_TRUE(game.find(first));
    EXPECT_NEAR(game.get(first).transform().localScale().x, 0.7f, 0.01f);
    EXPECT_NEAR(game.image(first).color.g, 133 / 255.f, 0.01f);
    ASSERT_TRUE(game.find(game.at("OtherTalkRoot/avatar")));
    EXPECT_EQ(game.image(game.at("OtherTalkRoot/avatar")).sprite, "avatar/2-1");
    // If the second partner came forward while the first was still in front, this count would be
    // 2.
    EXPECT_EQ(game.get(game.at("OtherTalkRoot")).childCount(), 1);
}

TEST(TalkPanel, TypingTimeLeavesOutTagsAndPauseMarks) {
    struct Case {
        const char* text;
        double seconds;
    };
    // Tags and marks such as the comma and full stop cost no time: the first text counts a, b, c,
    // d and e, so 5 * 0.1 = 0.5 seconds. An ASCII "!" does count, giving "Hi!" 0.3, while the
    // full-width one does not.
    for (Case c : {Case{"<color=#ff0000>ab</color>c,d，e", 0.5}, Case{"你好。", 0.2}, Case{"Hi!", 0.3},
                   Case{"<color=#00ff00>x</color><color=#0000ff>y</color>", 0.2}, Case{"，。！？", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(readMessagePanel::typingTime(c.text, 0.1f), c.seconds, 1e-6);
    }
}

TEST(TalkPanel, ALineTypesInItsTimeAndATapOnThePanelCompletesIt) {
    TalkLevel game;
    TalkLevel::addTalk(91, {"1-1|<color=#ff0000>ab</color>c,d，e", "3-1|很长很长很长的一句话"});
    game.talk(91);
    readMessagePanel::instance->speed = 0.2f; // 5 counted characters: 1 second
    // 0.5 seconds of fade-in and 0.85 of the 1 second of typing. The 0.3 added below brings typing
    // time to 1.15, past the end of the line.
    game.advance(0.5 + 0.85);
    EXPECT_FALSE(game.nextShown()) << "still typing";
    game.advance(0.3);
    EXPECT_TRUE(game.nextShown());
    EXPECT_EQ(game.words(game.at("info/Text")), "<color=#ff0000>ab</color>c,d，e");

    game.tap(game.at("next"));
    // The new line has 10 counted characters at 0.2 seconds each, so two frames leave it far from
    // finished and next is hidden again.
    game.frames(2);
    EXPECT_FALSE(game.nextShown());
    game.tap(game.at("quickOverTalkClick"));
    EXPECT_EQ(game.words(game.at("info/Text")), "很长很长很长的一句话");
    EXPECT_TRUE(game.nextShown());
}

TEST(TalkPanel, PassSkipsTheRestAndTheCallbackRunsOnce) {
    TalkLevel game;
    int ended = 0;
    game.talk(1, [&] { ++ended; });
    game.advance(2.0);
    game.tap(game.at("pass"));
    EXPECT_FALSE(game.shownAt(game.at("pass")));
    // This tap lands while the closing is already under way; it must not start a second ending
    // that would run the callback again.
    game.tap(game.at("next")); // still there while the panel fades
    game.advance(0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(game.find(kTalk));
}

TEST(TalkPanel, ATalkIsRefusedWhileOneIsOpenAndItsCallbackNeverRuns) {
    TalkLevel game;
    std::vector<int> ended;
    game.talk(2, [&] { ended.push_back(2); });
    // Talk 3 is dropped, not queued: talk 2 keeps the panel, and 3 does not start once it ends.
    game.talk(3, [&] { ended.push_back(3); });
    game.advance(2.0);
    EXPECT_EQ(game.words(game.at("info/Text")), "这把钥匙上刻着一个数字。");
    game.tap(game.at("pass"));
    game.advance(0.5);
    EXPECT_EQ(ended, std::vector<int>{2});
}

TEST(TalkPanel, MissingPortraitAndMissingTalk) {
    TalkLevel game;
    game.allowContentWarnings(); // a missing portrait and a missing talk on purpose
    TalkLevel::addTalk(92, {"99-1|没有画像"});
    game.talk(92);
    game.advance(2.0);
    EXPECT_TRUE(game.log().contains("没有找到资源avatar/99-1"));
    EXPECT_EQ(game.image(game.at("OtherTalkRoot/avatar")).sprite, "") << "left as it was";
    EXPECT_EQ(game.words(game.at("info/Text")), "没有画像");
    game.tap(game.at("pass"));
    game.advance(0.5);

    int ended = 0;
    // With no line there is no next button to wait for, so the panel has to end the talk by itself
    // for the callback to run.
    game.talk(404, [&] { ++ended; });
    EXPECT_TRUE(game.log().contains("当前EXCEl里没有该对话id，请添加time--404"));
    game.advance(0.5);
    EXPECT_EQ(ended, 1) << "a talk with no lines ends at once, so the story goes on";
    EXPECT_FALSE(game.find(kTalk));
}

TEST(TalkPanel, ReturnGoesBackOneViewAndTheTalkGoesOn) {
    TalkLevel game;
    game.tapView("scene1/btn_3");
    ASSERT_EQ(game.top(), "scene2");
    game.talk(1);
    game.advance(2.0);
    game.tap(game.at("return"));
    game.advance(0.5);
    EXPECT_EQ(game.top(), "scene1");
    ASSERT_TRUE(game.find(kTalk));
    EXPECT_TRUE(game.nextShown());
    EXPECT_EQ(game.sounds("music/btnCommon") > 0, true);
}

TEST(ChoicePanel, ShowsItsOptionsAndAnOptionWithoutFollowUpEndsWithoutATalk) {
    TalkLevel game;
    // Each option is "follow-up talk|words", and a follow-up of 0 opens no talk. The panel puts
    // the option's number before the words, so "5|是" is shown as "1: 是".
    seleInfos::langhuageDire["93"] = {{"中国", {"5|是", "0|不是", "6|也许", ""}}};
    std::vector<int> chosen;
    // The final argument 2 limits how many options are shown: the third stays hidden although it
    // has words, and the fourth is both past the limit and empty. The callback receives the
    // option's number counted from 1.
    GameManager::GetInstance().showSele(
        93, [&](int k) { chosen.push_back(k); }, 2);
    game.frames(1);
    const std::string info = std::string(kSele) + "/info/";
    EXPECT_EQ(game.words(info + "1/Text"), "1: 是");
    EXPECT_EQ(game.words(info + "2/Text"), "2: 不是");
    EXPECT_FALSE(game.shownAt(info + "3"));
    EXPECT_FALSE(game.shownAt(info + "4"));
    game.tap(info + "2");
    game.frames(1);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_FALSE(game.find(kSele));
    EXPECT_FALSE(game.find(kTalk)) << "follow-up 0: no talk";
}

TEST(ChoicePanel, AnOptionStartsItsFollowUpAndATalkFromTheCallbackIsRefused) {
    TalkLevel game;
    int lateTalkEnded = 0;
    GameManager::GetInstance().showSele(
        1,
        [&](int k) {
            EXPECT_EQ(k, 1);
            // Asked for from inside the choice's callback, talk 3 loses to the option's own
            // follow-up, talk 2. Its callback is dropped with it, so lateTalkEnded is still 0
            // after talk 2 has closed.
            game.talk(3, [&] { ++lateTalkEnded; });
        },
        2);
    game.frames(1);
    EXPECT_EQ(game.words(std::string(kSele) + "/info/1/Text"), "1: 询问失踪当晚的情况");
    game.tap(std::string(kSele) + "/info/1");
    game.advance(2.0);
    ASSERT_TRUE(game.find(kTalk));
    EXPECT_EQ(game.words(game.at("info/Text")), "这把钥匙上刻着一个数字。") << "follow-up talk 2";
    game.tap(game.at("pass"));
    game.advance(0.5);
    EXPECT_EQ(lateTalkEnded, 0);
    EXPECT_FALSE(game.find(kTalk));
}

TEST(OldTalkPanel, PlayerSlidesInOncePartnersGetTheirFixedNames) {
    TalkLevel game;
    EXPECT_EQ(readMessagePanel_old::speakerName(14), "怪老头:");
    EXPECT_EQ(readMessagePanel_old::speakerName(3), "");
    // The text has 26 characters, and 15 of them are the opening tag. The 8 of the closing tag
    // still count here, giving 1.1 seconds, whereas readMessagePanel::typingTime leaves out both
    // tags.
    EXPECT_NEAR(readMessagePanel_old::typingTime("ab<color=#ff0000>c</color>", 0.1f), 0.1 * (26 - 15), 1e-6);
    // Lines for this panel carry a bare speaker number without a picture part: 3 is the player and
    // 4 a partner with a fixed name.
    TalkLevel::addTalk(94, {"3|我来了", "3|再说一句", "4|你好"});
    auto& w = game.world();
    auto* panel = w.create("oldTalk", game.find("Canvas_ui/Root"));
    // Kept inactive until the children and the component exist, so that the panel finds its whole
    // tree when it is first enabled.
    panel->setActive(false);
    auto* info = w.create("info", panel);
    info->addComponent<eng::Image>()->setAlpha(0);
    w.create("pbj", info)->addComponent<eng::Text>();
    w.create("Text", info)->addComponent<eng::Text>();
    auto* next = w.create("next", panel);
    next->transform().setSize({100, 50});
    next->addComponent<eng::Image>();
    w.create("Text", next)->addComponent<eng::Text>();
    auto* avatar = w.create("avatar", panel);
    auto& old = *panel->addComponent<readMessagePanel_old>();
    panel->setActive(true);
    // Enabling alone fills in this name, before any talk has been started.
    EXPECT_EQ(game.words("Canvas_ui/Root/oldTalk/info/pbj"), otherInfo::getInfo(7));
    int ended = 0;
    old.showTalk(94, [&] { ++ended; });
    game.advance(2.0);
    EXPECT_NEAR(avatar->transform().localPosition().x, -430, 0.5f);
    // The player's lines show no name box, in keeping with the empty speakerName(3); partner 4's
    // line below fills it with 科尔:.
    EXPECT_FALSE(game.find("Canvas_ui/Root/oldTalk/info/pbj")->activeSelf());
    game.tap("Canvas_ui/Root/oldTalk/next");
    // The second line has the same speaker, so the portrait must neither slide in again nor move
    // further: x stays at -430.
    game.advance(2.0);
    EXPECT_NEAR(avatar->transform().localPosition().x, -430, 0.5f) << "kept there";
    game.tap("Canvas_ui/Root/oldTalk/next");
    game.advance(2.0);
    EXPECT_EQ(game.words("Canvas_ui/Root/oldTalk/info/pbj"), "科尔:");
    EXPECT_EQ(game.words("Canvas_ui/Root/oldTalk/info/Text"), "你好");
    game.tap("Canvas_ui/Root/oldTalk/next");
    game.advance(0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(game.find("Canvas_ui/Root/oldTalk"));
}
