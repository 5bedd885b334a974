/*
 * Checks how text with colour and style tags is revealed one visible character at a time. The
 * first tests call TypedText directly, for the text shown after n characters and for the character
 * count. The later ones run the same reveal as a tween on a Text component, where the label must
 * hold well-formed markup at each step.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/tween/tween.h"
#include "engine/tween/typed_text.h"
#include "engine/ui/text.h"

using eng::TypedText;

// n counts visible characters, not bytes, and recognised tags do not count when rich is true.
struct PrefixCase {
    const char* text;
    bool rich;
    int n;
    const char* expected;
};

class TypedTextPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(TypedTextPrefix, ShowsWholeCharactersAndWholeTags) {
    const PrefixCase c = GetParam();
    EXPECT_EQ(TypedText(c.text, c.rich).prefix(c.n), c.expected);
}

// With n = 3 the first sample shows a, b and c, and the open colour tag gets a closer although the
// original one comes later. With n = 2 the tag is not reached and is left out entirely. Nested
// tags close innermost first. The key emoji takes four bytes in UTF-8 but counts as one character,
// and an n beyond the end gives the whole text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTextPrefix,
    ::testing::Values(PrefixCase{"ab<color=#00ff00>cd</color>ef", true, 0, ""},
                      PrefixCase{"ab<color=#00ff00>cd</color>ef", true, 2, "ab"},
                      PrefixCase{"ab<color=#00ff00>cd</color>ef", true, 3, "ab<color=#00ff00>c</color>"},
                      PrefixCase{"ab<color=#00ff00>cd</color>ef", true, 4, "ab<color=#00ff00>cd</color>"},
                      PrefixCase{"ab<color=#00ff00>cd</color>ef", true, 5, "ab<color=#00ff00>cd</color>e"},
                      PrefixCase{"ab<color=#00ff00>cd</color>ef", true, 6, "ab<color=#00ff00>cd</color>ef"},
                      PrefixCase{"<b><color=#ff0000aa>线索</color>在</b>这", true, 1, "<b><color=#ff0000aa>线</color></b>"},
                      PrefixCase{"<b><color=#ff0000aa>线索</color>在</b>这", true, 3,
                                 "<b><color=#ff0000aa>线索</color>在</b>"},
                      PrefixCase{"钥匙🔑x", true, 3, "钥匙🔑"}, PrefixCase{"a<b", true, 2, "a<"}, // not a tag: characters
                      PrefixCase{"<u>x</u>", true, 2, "<u"},                                    // unknown tag: characters
                      PrefixCase{"<b>x</b>", false, 2, "<b"}, // plain text: tags are characters
                      PrefixCase{"x</color>y", true, 1, "x"}, // a stray closer is left out
                      PrefixCase{"", true, 3, ""}));

TEST(TypedText, CountsVisibleCharacters) {
    EXPECT_EQ(TypedText("<color=#ff0000>红色</color>线索", true).characters(), 4);
    // As plain text the tags count too: 4 characters, 15 for the opening tag and 8 for the closing
    // one make 27.
    EXPECT_EQ(TypedText("<color=#ff0000>红色</color>线索", false).characters(), 4 + 15 + 8);
    // E4 begins a three-byte sequence that never continues, so a, b and the lone byte make 3.
    EXPECT_EQ(TypedText("ab\xE4", true).characters(), 3) << "a cut-off UTF-8 tail counts once";
}

TEST(TypeTextTween, TypesColouredChineseTextOverTheDuration) {
    eng::testing::HarnessOptions o;
    o.frameTime = 0.1;
    eng::testing::Harness h(o);
    auto* label = h.world().create("label")->addComponent<eng::Text>();
    label->setText("old");
    const std::string full = "<color=#ff0000>红色</color>线索";
    bool done = false;
    // Four visible characters over 0.4 s with a linear ease give one more character per 0.1 s
    // frame. Another ease would break the step list below.
    eng::Tweens::typeText(*label, full, 0.4).ease(eng::Ease::Linear).onComplete([&] { done = true; });
    const char* expected[] = {"<color=#ff0000>红</color>", "<color=#ff0000>红色</color>", "<color=#ff0000>红色</color>线",
                              "<color=#ff0000>红色</color>线索"};
    for (const char* e : expected) {
        h.frames(1);
        EXPECT_EQ(label->getText(), e);
    }
    EXPECT_TRUE(done);
    // Fatal, as runs()[0] is read next. The red part and the uncoloured rest form one run each.
    ASSERT_EQ(label->runs().size(), 2u);
    EXPECT_EQ(label->runs()[0].color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(label->plainText(), "红色线索");
}

TEST(TypeTextTween, CompleteNowShowsTheWholeString) {
    eng::testing::Harness h;
    auto* label = h.world().create("label")->addComponent<eng::Text>();
    auto t = eng::Tweens::typeText(*label, "<color=#00ff00>证据</color>", 2.0);
    h.frames(3);
    // Three frames in, the handle is completed, and the label must show the full markup whatever
    // part of it was visible before.
    t.complete();
    EXPECT_EQ(label->getText(), "<color=#00ff00>证据</color>");
}
