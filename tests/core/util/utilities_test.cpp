/*
 * Exercises small helpers and components: one-time keys, parsing and printing of numbers and
 * vectors, prefab loading and copying, the pointer check over UI, and components that manage their
 * children or themselves. Most tests build a few objects in the harness world, run a frame or two
 * so that component hooks take effect, and then inspect the tree. HookCount and Keeper are
 * components made for these tests. Two tests also restart the game, to tell stored state from
 * state that ends with a run.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/tutorial/GuideManager.h"
#include "core/state/GetInstance.h"
#include "core/util/OnDistableActiveFalse.h"
#include "core/util/RandomShowChild.h"
#include "core/panels/SceneOnlyOne.h"
#include "core/util/ShowText.h"
#include "core/texts/readItemData.h"
#include "core/util/Util.h"
#include "core/util/Util1.h"
#include "core/util/VorlUtils.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
// Counts activation hooks, which makes a redundant activation visible that activeSelf() alone
// wouldn't show.
struct HookCount : eng::Component {
    int enabled = 0, disabled = 0;
    void onEnable() override { ++enabled; }
    void onDisable() override { ++disabled; }
};
// Gives GetInstance a type of its own to create. The object is named after the type, so the
// lookups of "Keeper" below depend on this name.
struct Keeper : eng::Component {};
ENG_REGISTER(Keeper);
} // namespace

// Uses two keys to show that they don't affect each other. The mark is kept in Prefs under the
// caller's key itself: it outlasts the restart, and deleting "x" makes the next call true once
// more.
TEST(OnlyOnce, TrueOnceAcrossRunsUntilItsKeyIsDeleted) {
    GameHarness game;
    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting wipes nothing
    EXPECT_TRUE(VorlUtils::OnlyOnce("x"));
    EXPECT_FALSE(VorlUtils::OnlyOnce("x"));
    EXPECT_TRUE(VorlUtils::OnlyOnce("y")) << "each key on its own";
    game.restartGame();
    EXPECT_FALSE(VorlUtils::OnlyOnce("x"));
    eng::Prefs::deleteKey("x");
    EXPECT_TRUE(VorlUtils::OnlyOnce("x"));
    EXPECT_FALSE(VorlUtils::OnlyOnce("x"));
}

TEST(Utilities, SetActiveChangesOnlyWhatDiffers) {
    GameHarness game;
    auto* o = game.world().create("o");
    auto* hooks = o->addComponent<HookCount>();
    // Both helpers have to meet the same contract, including the last call, where a null object is
    // accepted without effect.
    for (auto set : {&Util::SetActive, &Util1::SetActive}) {
        // The object ends each round active, and zeroing the counters keeps the first helper's
        // hooks out of the second's figures.
        hooks->enabled = hooks->disabled = 0;
        set(o, true);
        EXPECT_EQ(hooks->enabled + hooks->disabled, 0);
        set(o, false);
        set(o, false);
        // Two calls with false, one hook: the second finds the object already inactive.
        EXPECT_EQ(hooks->disabled, 1);
        set(o, true);
        EXPECT_EQ(hooks->enabled, 1);
        set(nullptr, false);
    }
}

// Fixes what malformed text gives. A number that can't be read whole becomes 0, and a vector keeps
// the parts it could read.
TEST(Utilities, NumberAndVectorTexts) {
    GameHarness game;
    EXPECT_EQ(Util1::GetIntValue("42"), 42);
    EXPECT_EQ(Util1::GetIntValue(" -7 "), -7);
    // Not cut down to 1: text that isn't wholly an integer counts as unreadable.
    EXPECT_EQ(Util1::GetIntValue("1.5"), 0);
    EXPECT_EQ(Util1::GetIntValue("abc"), 0);
    // Larger than a 32-bit int can hold; the result is 0, neither wrapped nor clamped.
    EXPECT_EQ(Util1::GetIntValue("99999999999"), 0);
    EXPECT_FLOAT_EQ(Util1::GetFloatValue("2.25"), 2.25f);
    EXPECT_FLOAT_EQ(Util1::GetFloatValue(""), 0);
    EXPECT_TRUE(game.log().contains("\"abc\" is not an integer"));

    EXPECT_EQ(Util1::GetVector3Value("1,2.5,-3"), (eng::Vec3{1, 2.5f, -3}));
    // Spaces after commas are accepted and parts beyond the third are ignored.
    EXPECT_EQ(Util1::GetVector3Value("1, 2, 3, 4"), (eng::Vec3{1, 2, 3}));
    // Both the unreadable second part and the absent third become 0.
    EXPECT_EQ(Util1::GetVector3Value("5,x"), (eng::Vec3{5, 0, 0}));
    const std::string printed = Util1::Vector3ToString({1, 2.5f, -3});
    EXPECT_EQ(printed, "1.0, 2.5, -3.0");
    // Printed text can be read back, so the two functions have to agree on separator and number
    // format.
    EXPECT_EQ(Util1::GetVector3Value(printed), (eng::Vec3{1, 2.5f, -3}));

    // The middle row has no "id", so the search for "2" must get past it to the third row.
    std::vector<Util1::Dict> rows{{{"id", "1"}, {"n", "a"}}, {{"n", "b"}}, {{"id", "2"}, {"n", "c"}}};
    EXPECT_EQ(Util1::GetListDictValue(rows, "id", "2")->at("n"), "c");
    EXPECT_FALSE(Util1::GetListDictValue(rows, "id", "3").has_value());
    EXPECT_FALSE(Util1::GetListDictValue(rows, "x", "").has_value()) << "a map without the key never matches";
}

TEST(Utilities, PointerOverUiOfTheInterfaceCanvas) {
    GameHarness game;
    // Clears the home menu away, so that the button is what the pointer meets.
    game.hideHomeMenu();
    auto* b = game.world().create("btn", game.find("Canvas_ui/Root"));
    b->transform().setLocalPosition({300, 0, 0});
    b->addComponent<eng::Image>();
    game.move(300, 0);
    // A frame has to pass after each move before the pointer check is asked.
    game.frames(1);
    EXPECT_TRUE(Util1::CheckGuiRaycastObjects());
    game.move(-300, -250);
    game.frames(1);
    EXPECT_FALSE(Util1::CheckGuiRaycastObjects());
}

// A missing prefab or picture yields null instead of throwing, so callers have to check the
// result.
TEST(Utilities, LoadAndCopy) {
    GameHarness game;
    auto* parent = game.find("Canvas_ui/Root");
    auto* w = Util1::Load("Prefabs/public/waiting", parent);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parent(), parent);
    EXPECT_TRUE(w->activeInHierarchy());
    EXPECT_EQ(Util1::Load("Prefabs/public/none", parent), nullptr);
    auto* copy = Util1::CopyOjbect(w);
    ASSERT_NE(copy, nullptr);
    // A child found in the copy shows that the whole subtree was duplicated and not just the root.
    EXPECT_NE(copy->find("text"), nullptr);
    // The cast gives the null a pointer type; a bare nullptr carries none from which to choose the
    // function.
    EXPECT_EQ(Util1::CopyOjbect(static_cast<eng::GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Util1::loadUISprite("no/such/picture"), nullptr);
}

// Checks one newcomer, then two within the same frame: b, c and d shrink to d.
TEST(SmallComponents, SceneOnlyOneKeepsTheNewestChild) {
    GameHarness game;
    auto* box = game.world().create("box");
    box->addComponent<SceneOnlyOne>();
    auto add = [&](const char* n) { game.world().create(n, box); };
    auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < box->childCount(); ++i) out.push_back(box->child(i)->name());
        return out;
    };
    add("a");
    game.frames(1);
    add("b");
    game.frames(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
    add("c");
    add("d");
    game.frames(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"d"})) << "the remembered one goes, then the older newcomer";
}

TEST(SmallComponents, ShowTextTwiceLeavesOneLabel) {
    GameHarness game;
    auto* hud = game.world().create("show", game.find("Canvas_ui/Root"));
    // Kept inactive until "item" and "root" exist, so the component's hooks first run on the
    // complete tree.
    hud->setActive(false);
    hud->addComponent<ShowText>();
    auto* item = game.world().create("item", hud);
    item->addComponent<eng::Text>();
    item->setActive(false);
    auto* root = game.world().create("root", hud);
    hud->setActive(true);
    game.frames(1);
    ASSERT_EQ(ShowText::instance.get(), hud->getComponent<ShowText>());
    ShowText::instance->showText("锤子");
    game.frames(1);
    ShowText::instance->showText("钥匙");
    game.frames(1);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_TRUE(root->child(0)->activeSelf());
    ASSERT_NE(root->child(0)->getComponent<eng::Text>(), nullptr);
    // Guards the next line: if the lookup gave an empty text, an empty label would pass as
    // correct.
    EXPECT_FALSE(readItemData::getInfo("钥匙").empty());
    EXPECT_EQ(root->child(0)->getComponent<eng::Text>()->getText(), readItemData::getInfo("钥匙")) << "the item's name";
    EXPECT_FALSE(item->activeSelf()) << "the template stays hidden";
}

// Which child is chosen is random, so the number of visible ones is tested instead. No children
// must work as well, and with one child there is no choice.
TEST(SmallComponents, RandomShowChildShowsExactlyOne) {
    for (int kids : {0, 1, 4}) {
        GameHarness game;
        auto* box = game.world().create("box");
        for (int i = 0; i < kids; ++i) game.world().create("c" + std::to_string(i), box);
        box->addComponent<RandomShowChild>();
        game.frames(1);
        int shown = 0;
        for (int i = 0; i < kids; ++i) shown += box->child(i)->activeSelf();
        EXPECT_EQ(shown, kids ? 1 : 0) << kids;
    }
}

// Disables the component and not the object; the object then turns inactive by itself.
TEST(SmallComponents, DisablingOnDistableActiveFalseHidesItsObject) {
    GameHarness game;
    auto* o = game.world().create("o");
    auto* c = o->addComponent<OnDistableActiveFalse>();
    c->setEnabled(false);
    EXPECT_FALSE(o->activeSelf());
}

TEST(SmallComponents, GetInstanceMakesOneKeptObject) {
    GameHarness game;
    Keeper& k = GetInstance<Keeper>::Instance();
    EXPECT_EQ(&GetInstance<Keeper>::Instance(), &k);
    EXPECT_EQ(k.gameObject().name(), "Keeper");
    game.enterLevel(1);
    EXPECT_EQ(&GetInstance<Keeper>::Instance(), &k) << "survives scene loads";
    // From here on `k` refers to an object of the ended run and mustn't be used; the test goes by
    // name instead.
    game.restartGame();
    EXPECT_EQ(game.find("Keeper"), nullptr) << "a new run starts without it";
    // The result is dropped on purpose: asking for the instance is what creates the object again.
    GetInstance<Keeper>::Instance();
    EXPECT_NE(game.find("Keeper"), nullptr);
}
