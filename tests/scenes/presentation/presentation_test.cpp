/*
 * Checks the presentation steps: tips, animations, captions and typed letters, each of which fires
 * its OverEvent when its showing ends. One test plays a whole chain from the scene data, with a
 * restart in the middle, while the others make single steps at run time and count their
 * completions. Such a step is created inactive, gets its fields, and starts when it is activated.
 * The clock is then advanced to just before and just after the expected end, so the margins in the
 * waits belong to the checks.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/texts/otherInfo.h"
#include "engine/ui/text.h"
#include "scenes/presentation/readText.h"
#include "scenes/presentation/showAnim.h"
#include "scenes/presentation/showTip.h"
#include "scenes/presentation/textShowEffect.h"
#include "scenes/talk/readMessagePanel.h"
#include "tests/scenes/items/item_level.h"

namespace {

constexpr const char* kChest = "s9_guizi1";
// The tip is an instance of a prefab on the interface canvas, hence the "(Clone)" in its name.
constexpr const char* kToast = "Canvas_ui/Root/tipPanel(Clone)";

// Adds the attic's views and the means to make single steps to the item level. The completion
// counts are kept by step name, and a step that has not completed reads as 0.
struct AtticLevel : ItemLevel {
    // The study's attic door, then the old chest.
    void openChest() {
        // A failed ASSERT here leaves only this helper and not the calling test, so callers that
        // depend on the chest check further state themselves.
        tapView("scene1/btn_14");
        ASSERT_EQ(top(), "scene9");
        tapView("scene9/btn_1");
        ASSERT_EQ(top(), kChest);
    }
    bool step(const std::string& name) { return shown(std::string(kChest) + "/" + name); }
    std::string caption(const std::string& name) {
        return view(std::string(kChest) + "/" + name + "/Text").getComponent<eng::Text>()->getText();
    }

    // A step made at run time under the study, hidden until its fields are set; counts completions.
    template <class T>
    T& made(const std::string& name, const std::string& parent = "Canvas_scene/PanelRoot/scene1") {
        // Made inactive before the component is added, so the step does not start until the test
        // has filled in its fields and activates the object.
        auto* o = world().create(name, find(parent));
        o->setActive(false);
        auto* s = o->addComponent<T>();
        // The name is captured by value because the parameter refers to an argument that is gone
        // when the event fires.
        s->OverEvent.add([this, name] { ++completions[name]; });
        return *s;
    }
    // The child has to be called "Text", the name under which the caption steps' text stands in
    // the scene too.
    eng::Text& textChild(eng::GameObject& parent) { return *world().create("Text", &parent)->addComponent<eng::Text>(); }
    std::map<std::string, int> completions;
};

} // namespace

// The chest's chain: the pick-up's tip, a dust cloud, a memory flash, captions, a last caption, a
// typed letter; each opens the next only when its own showing is over, and the last one marks the
// attic's step, which files the photo in the room.
TEST(PresentationSteps, TheAtticChestPlaysItsChainInOrderAndResumesAfterARestart) {
    AtticLevel game;
    game.openChest();
    EXPECT_FALSE(game.shown("scene9/photoIcon/icon"));
    game.tapView(std::string(kChest) + "/chest/mask/item", 0.1);

    ASSERT_TRUE(game.step("tip"));
    EXPECT_TRUE(game.find(kToast)) << "the pick-up shows its tip";
    // With the 0.1 seconds of the tap this makes 1.8, still short of the tip's 2 seconds; the next
    // 0.3 brings it to 2.1.
    game.advance(1.7);
    EXPECT_FALSE(game.step("dust")) << "the tip holds for 2 seconds";
    game.advance(0.3);
    EXPECT_FALSE(game.step("tip"));
    ASSERT_TRUE(game.step("dust"));
    EXPECT_TRUE(game.find("Canvas_anim/Root/s9_dust(Clone)"));

    game.advance(1.5);
    ASSERT_TRUE(game.step("memory"));
    EXPECT_TRUE(game.find("Canvas_anim/Root/s9_memory(Clone)"));
    // The memory step waits for the end of its animation and not for a time of its own, so the
    // flash must be gone when "captions" appears.
    game.advance(2.0);
    EXPECT_FALSE(game.step("captions")) << "the flash is still on the screen";
    game.advance(0.5);
    EXPECT_FALSE(game.find("Canvas_anim/Root/s9_memory(Clone)"));
    ASSERT_TRUE(game.step("captions")) << "the flash's end completes its step";
    game.advance(0.3);
    EXPECT_EQ(game.caption("captions"), otherInfo::getInfo(9710));
    game.advance(2.5);
    EXPECT_EQ(game.caption("captions"), otherInfo::getInfo(9711));

    // Quit in the middle of the captions: the level reopens on the chest, on the captions again.
    game.reenter();
    game.advance(0.7);
    ASSERT_EQ(game.top(), kChest);
    EXPECT_FALSE(game.shown(std::string(kChest) + "/chest/mask/item")) << "the photo was taken";
    EXPECT_FALSE(game.step("tip"));
    EXPECT_FALSE(game.step("memory"));
    ASSERT_TRUE(game.step("captions"));
    game.advance(0.3);
    EXPECT_EQ(game.caption("captions"), otherInfo::getInfo(9710)) << "the captions start again";

    game.advance(7.3);
    ASSERT_TRUE(game.step("after"));
    game.advance(2.6);
    ASSERT_TRUE(game.step("letter"));
    const std::string letter = otherInfo::getInfo(9714);
    // The expected time is computed from the text itself, so the test holds whatever the letter's
    // length or language.
    const double typing = readMessagePanel::typingTime(letter, 0.08f);
    game.advance(typing / 2);
    EXPECT_NE(game.view(std::string(kChest) + "/letter").getComponent<eng::Text>()->getText(), letter);
    // -1 means that no row exists: the attic's step is saved when the last step completes and not
    // when it starts.
    EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 9, 1), -1) << "the letter is still being typed";
    // The two halves add up to the full typing time, and 0.2 seconds are left for the completion
    // to be saved.
    game.advance(typing / 2 + 0.2);
    EXPECT_EQ(game.view(std::string(kChest) + "/letter").getComponent<eng::Text>()->getText(), letter);
    EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 9, 1), 1);

    game.back();
    ASSERT_EQ(game.top(), "scene9");
    EXPECT_TRUE(game.shown("scene9/photoIcon/icon")) << "the room shows the photo filed";
}

// A showTime of zero completes within the activation itself, and a positive one after its delay.
// Both must end with exactly one completion.
TEST(PresentationSteps, ATipCompletesAtOnceForZeroElseAfterItsTime) {
    for (float showTime : {0.0f, 0.5f}) {
        SCOPED_TRACE(showTime);
        AtticLevel game;
        auto& tip = game.made<showTip>("tip");
        tip.tipID = 9700;
        tip.showTime = showTime;
        tip.gameObject().setActive(true);
        EXPECT_TRUE(game.find(kToast));
        EXPECT_EQ(game.completions["tip"], showTime == 0 ? 1 : 0);
        game.advance(0.44);
        EXPECT_EQ(game.completions["tip"], showTime == 0 ? 1 : 0);
        // The total is now 0.54 seconds, past the 0.5; for the zero case this also shows that no
        // second completion follows.
        game.advance(0.1);
        EXPECT_EQ(game.completions["tip"], 1);
    }
}

TEST(PresentationSteps, ATipStepDestroyedBeforeItsTimeNeverCompletes) {
    AtticLevel game;
    auto& tip = game.made<showTip>("tip");
    tip.showTime = 0.5f;
    tip.gameObject().setActive(true);
    // Destroyed right after activation, while the tip's 0.5 second wait is pending; the wait must
    // not complete a step that is gone.
    game.world().destroy(&tip.gameObject());
    game.advance(1.0);
    EXPECT_EQ(game.completions["tip"], 0);
}

// Runs the growing captions and the plain ones through the same timing; only the scale tells the
// two apart.
TEST(PresentationSteps, CaptionsCompleteAfterEveryOneHasFadedInHeldAndFadedOut) {
    for (bool grows : {true, false}) {
        SCOPED_TRACE(grows);
        AtticLevel game;
        textShowEffect& captions =
            grows ? game.made<textShowEffect>("captions") : game.made<textShowEffectNormal>("captions");
        eng::Text& text = game.textChild(captions.gameObject());
        captions.infoIDList = {9710, 9711, 9712};
        captions.inTime = 1;
        captions.stalTime = 2;
        captions.outTime = 1;
        captions.gameObject().setActive(true);
        game.frames(1);
        EXPECT_EQ(text.getText(), otherInfo::getInfo(9710));
        // The first caption takes 1 + 2 + 1 = 4 seconds, so at 5 the second has just finished its
        // 1 second fade-in and the growing kind stands at 1.5.
        game.advance(5.0);
        EXPECT_EQ(text.getText(), otherInfo::getInfo(9711));
        EXPECT_EQ(text.gameObject().transform().localScale().x, grows ? 1.5f : 1.0f);
        // 5.0 + 6.8 = 11.8 seconds is just short of the full 12, and the 0.4 that follows passes
        // it.
        game.advance(6.8);
        EXPECT_EQ(game.completions["captions"], 0) << "3 x (1 + 2 + 1) = 12 seconds";
        game.advance(0.4);
        EXPECT_EQ(game.completions["captions"], 1);
        EXPECT_FLOAT_EQ(text.alpha(), 0);
    }
}

// An empty list and a missing text child both complete the step, so a chain that contains such a
// step is not stuck on it.
TEST(PresentationSteps, CaptionsWithNothingToShowCompleteAtOnce) {
    AtticLevel game;
    game.allowContentWarnings(); // faulty on purpose
    auto& empty = game.made<textShowEffect>("empty");
    game.textChild(empty.gameObject());
    empty.gameObject().setActive(true);
    auto& noText = game.made<textShowEffectNormal>("noText");
    noText.infoIDList = {9710};
    noText.gameObject().setActive(true);
    game.frames(1);
    EXPECT_EQ(game.completions["empty"], 1);
    EXPECT_EQ(game.completions["noText"], 1);
}

TEST(PresentationSteps, TypedTextTakesTheTalkPanelsTimeAndANegativeTimeCountsAsNone) {
    AtticLevel game;
    auto& plain = game.made<readText>("plain");
    plain.gameObject().addComponent<eng::Text>();
    plain.TextID_ByOther = 9700; // "阁楼" / "Attic": no tags, no punctuation
    plain.speed = 0.5f;
    plain.gameObject().setActive(true);
    // Asking for the time at speed 1 and halving it gives the time at 0.5, as the pauses grow in
    // proportion to the speed value.
    const double plainTime = 0.5 * readMessagePanel::typingTime(otherInfo::getInfo(9700), 1.0f);
    auto& backwards = game.made<readText>("backwards");
    backwards.gameObject().addComponent<eng::Text>();
    backwards.TextID_ByOther = 9700;
    backwards.speed = -1;
    backwards.gameObject().setActive(true);
    // Two frames are enough for the negative speed, which behaves as if there were no pause at
    // all.
    game.frames(2);
    EXPECT_EQ(game.completions["backwards"], 1);
    // Stops about 0.1 seconds before the end, with the two frames above already spent out of that
    // margin.
    game.advance(plainTime - 0.1);
    EXPECT_EQ(game.completions["plain"], 0);
    game.advance(0.2);
    EXPECT_EQ(game.completions["plain"], 1);
}

// A showAnim step ends by its own time, while showAnimHasCB ends when its animation reports the
// end. Without that report, or with the scene unloading, the second kind stays incomplete.
TEST(PresentationSteps, AnAnimationWithoutEndCallbackNeverCompletesAndOneUnloadedWithItsSceneRunsNothing) {
    AtticLevel game;
    game.allowContentWarnings(); // faulty on purpose
    auto& timed = game.made<showAnim>("timed");
    timed.path = "Prefabs/Anim/s9_dust";
    timed.time = 0.5f;
    timed.gameObject().setActive(true);
    auto& missing = game.made<showAnimHasCB>("missing");
    missing.path = "Prefabs/Anim/s9_dust"; // has no animCB
    missing.gameObject().setActive(true);
    // Unloading takes the animation layer before the interface layer where this step stands.
    auto& waiting = game.made<showAnimHasCB>("waiting", "Canvas_ui/Root");
    waiting.path = "Prefabs/Anim/s9_memory";
    waiting.gameObject().setActive(true);
    EXPECT_TRUE(game.find("Canvas_anim/Root/s9_memory(Clone)"));
    // Past the 0.5 second time of "timed" but well within the flash, so "waiting" is still waiting
    // when the scene is left.
    game.advance(0.6);
    EXPECT_EQ(game.completions["timed"], 1);
    EXPECT_TRUE(game.find("Canvas_anim/Root/s9_dust(Clone)")) << "the step leaves its animation";

    // The level is left while the flash is up: its end does not complete a step being torn down.
    game.engine().scenes().loadScene("home");
    // The counts are read after the new scene is in, when the old one has been taken down
    // completely.
    game.runUntilScene("home");
    EXPECT_EQ(game.completions["waiting"], 0);
    EXPECT_EQ(game.completions["missing"], 0);
}
