/*
 * Plays the engine's scene steps through a whole game level and checks what they show, hide,
 * store, sound and complete. Two tests walk the level's own views, a clock and a desk, by tapping
 * and letting game time pass. The others build bare steps at run time in the study room, set their
 * fields while they are hidden, show them, and read how often each completed. Time moves in the
 * steps by explicit advances, so the checks sit just before and just after each expected moment.
 * Saved progress, written by play or directly by a test, is what unlocks prerequisites.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/steps/OpenHeidOBJ.h"
#include "scenes/steps/OverScene.h"
#include "scenes/steps/chose1to2.h"
#include "scenes/steps/colorChange.h"
#include "scenes/steps/newOP.h"
#include "scenes/steps/open_guizi.h"
#include "scenes/steps/playImageAni.h"
#include "scenes/steps/playani.h"

namespace {

// Adds to ItemLevel the shortcuts these tests share: finding the study, making steps in it,
// showing them again and counting their completions. Each test makes its own instance, so counts
// and created objects start fresh.
struct StepLevel : ItemLevel {
    eng::GameObject* room() { return find("Canvas_scene/PanelRoot/scene1"); }
    // Looks the room up through the scene manager instead of the shown views, so it still answers
    // while a cabinet view is on top and the study is parked.
    scenePanel_common& study() {
        return *gameSceneManager::instance->FindGlobalOBJ("scene1")->getComponent<scenePanel_common>();
    }
    // A view, parked or shown.
    eng::GameObject& anyView(const std::string& name) { return *PanelManager::GetInstance().allPanelDic.at(name).get(); }
    // A step made at run time in the study, hidden until shown so its fields are set first; it
    // counts its completions.
    template <class T>
    T& step(const std::string& name, eng::GameObject* parent = nullptr) {
        // The object goes inactive before the component is added, so showing it is left to the
        // test, after the fields are filled in. The handler keeps a pointer to this level, which
        // therefore has to outlive the step.
        auto* o = world().create(name, parent ? parent : room());
        o->setActive(false);
        auto* s = o->addComponent<T>();
        s->OverEvent.add([this, name] { ++completions[name]; });
        return *s;
    }
    eng::GameObject* hidden(const std::string& name, eng::GameObject* parent) {
        auto* o = world().create(name, parent);
        o->setActive(false);
        return o;
    }
    // Switches off first because the steps react to being shown: the off and on pair gives them a
    // new showing even when the object is already active.
    static void reshow(eng::GameObject& o) {
        o.setActive(false);
        o.setActive(true);
    }
    const std::string& sprite(const std::string& path) { return view(path).getComponent<eng::Image>()->sprite; }
    float alpha(const std::string& path) { return view(path).getComponent<eng::Image>()->alpha(); }

    // In the corridor, the neighbour is asked what she saw that night; back to the study.
    void tellOfTheLight() {
        const std::string talk = "Canvas_ui/Root/talkPanel(Clone)";
        // Steps through the talk until its panel is gone, tapping only when the button can take a
        // tap. Ten rounds at most, so a talk that never ends fails the assertion below instead of
        // looping forever.
        auto finishTalk = [&] {
            for (int i = 0; i < 10 && find(talk); ++i) {
                advance(2.0);
                if (canTap(talk + "/next")) tap(talk + "/next");
            }
            advance(0.5);
        };
        tapView("scene1/btn_3");
        tapView("scene2/neighbour/click", 2.0);
        // The first talk leads to a choice panel, and the picked option starts a second talk, so
        // the same loop runs twice.
        finishTalk();
        tap("Canvas_ui/Root/selePanel(Clone)/info/1");
        advance(2.0);
        finishTalk();
        // A failed ASSERT returns from this helper only; the calling test goes on after it.
        ASSERT_FALSE(find(talk));
        tapView("scene2/btn_9");
        ASSERT_EQ(top(), "scene1");
    }

    // Completions by step name. Reading with [] creates a zero for a step that never completed, so
    // a test can compare with 0 without looking the name up first.
    std::map<std::string, int> completions;
};

} // namespace

// Follows one chain in which each link starts the next: door tap, swing, turning hands,
// compartment, and the study's record 15. The same record is what later tests use as a
// prerequisite.
TEST(StepOperations, TheStudyClockSwingsTurnsItsHandsAndOpensItsCompartment) {
    StepLevel game;
    game.open("scene1/btn_7");
    ASSERT_EQ(game.top(), "s1_guizi7");
    EXPECT_TRUE(game.shown("s1_guizi7/door"));
    EXPECT_FALSE(game.shown("s1_guizi7/swing"));

    // The door is stuck until the bookcase's box is open: a hint, no click sound.
    int clicks = game.sounds("music/btnCommon");
    game.tapView("s1_guizi7/door/click");
    EXPECT_TRUE(game.shown("s1_guizi7/door/stuck"));
    EXPECT_EQ(game.sounds("music/btnCommon"), clicks);
    EXPECT_FALSE(game.shown("s1_guizi7/swing"));
    game.back();
    game.open("scene1/btn_1");
    game.tapView("s1_guizi1/box/btn");
    game.back();
    game.open("scene1/btn_7");

    clicks = game.sounds("music/btnCommon");
    const int voices = game.sounds("music/guizi");
    game.tap(std::string(StepLevel::kViews) + "s1_guizi7/door/click");
    EXPECT_EQ(game.sounds("music/btnCommon"), clicks + 1);
    EXPECT_EQ(game.sounds("music/guizi"), voices + 1) << "the swing starts with its sound";
    EXPECT_FALSE(game.shown("s1_guizi7/door"));
    EXPECT_TRUE(game.shown("s1_guizi7/swing"));
    // stored gives the key and its value joined by a bar, so the trailing 0 says the door is
    // recorded as hidden.
    EXPECT_EQ(game.stored("L11OPclockDoor0"), "L11OPclockDoor0|0");

    // The swing plays for 1.5 seconds, then the hands turn: four pictures in two seconds.
    game.advance(1.4);
    EXPECT_TRUE(game.shown("s1_guizi7/swing"));
    EXPECT_FALSE(game.shown("s1_guizi7/hands"));
    // 1.4 + 0.15 = 1.55 s puts the test 0.05 s into the hands' sequence, so later checks fall just
    // after a picture change and not on it.
    game.advance(0.15);
    EXPECT_FALSE(game.shown("s1_guizi7/swing"));
    ASSERT_TRUE(game.shown("s1_guizi7/hands"));
    const std::string frames[] = {"game1/anim/clock_1", "game1/anim/clock_2", "game1/anim/clock_3", "game1/anim/clock_4"};
    EXPECT_EQ(game.sprite("s1_guizi7/hands"), frames[0]);
    EXPECT_EQ(game.view("s1_guizi7/hands").transform().size().x, 160.f) << "at the picture's own size";
    // Four pictures in two seconds are 0.5 s each. From 0.05 s the rounds land at 0.55, 1.05 and
    // 1.55 s, showing the second, third and fourth picture.
    for (int i = 1; i < 4; ++i) {
        game.advance(0.5);
        EXPECT_EQ(game.sprite("s1_guizi7/hands"), frames[i]) << i;
    }
    EXPECT_FALSE(game.shown("s1_guizi7/compartment"));
    // At 2.05 s the sequence has ended, which is what reveals the compartment.
    game.advance(0.5);
    EXPECT_EQ(game.sprite("s1_guizi7/hands"), frames[3]) << "the last picture stays";
    ASSERT_TRUE(game.shown("s1_guizi7/compartment"));
    EXPECT_TRUE(game.study().GetOver(15)) << "the parked study is told";

    // The compartment fades in over a second.
    EXPECT_LT(game.alpha("s1_guizi7/compartment"), 0.5f);
    game.advance(1.0);
    EXPECT_FLOAT_EQ(game.alpha("s1_guizi7/compartment"), 1.f);

    // What the finished chain leaves in storage: the swing hidden, the hands and the compartment
    // shown, and the clock recorded as done.
    const std::pair<const char*, const char*> keys[] = {
        {"L11OPclockSwing0", "L11OPclockSwing0|0"},
        {"L11OPclockHands0", "L11OPclockHands0|1"},
        {"L11OPclockCompartment0", "L11OPclockCompartment0|1"},
        {"L11_OverGuiZi15", "L11_OverGuiZi15|1"},
    };
    for (const auto& [key, text] : keys) EXPECT_EQ(game.stored(key), text) << key;

    // Back in the game later: the clock is as it was left, and its hands turn again.
    game.reenter();
    ASSERT_EQ(game.top(), "s1_guizi7");
    EXPECT_FALSE(game.shown("s1_guizi7/door"));
    EXPECT_FALSE(game.shown("s1_guizi7/swing"));
    EXPECT_TRUE(game.shown("s1_guizi7/compartment"));
    ASSERT_TRUE(game.shown("s1_guizi7/hands"));
    // Longer than the two seconds of the sequence, so the replayed hands have come to rest on the
    // last picture.
    game.advance(2.5);
    EXPECT_EQ(game.sprite("s1_guizi7/hands"), frames[3]);
}

// Covers a view whose content depends on progress made elsewhere: the lamp on the neighbour's
// answer, the drawer on the clock. It then checks the way into the drawer's own view and back.
TEST(StepOperations, TheStudyDeskPicksAPhotoLightsTheLampAndLeadsIntoItsDrawer) {
    StepLevel game;
    game.open("scene1/btn_8");
    ASSERT_EQ(game.top(), "s1_guizi8");
    // Counts the shown alternatives, so the test holds whichever photo the random pick takes.
    auto photos = [&] {
        int n = 0;
        for (const char* p : {"a", "b", "c"}) n += game.shown(std::string("s1_guizi8/photo/") + p);
        return n;
    };
    EXPECT_EQ(photos(), 1);
    EXPECT_FALSE(game.shown("s1_guizi8/lamp/light")) << "nobody spoke of the light yet";

    const int clicks = game.sounds("music/btnCommon");
    game.tapView("s1_guizi8/drawer/click");
    EXPECT_TRUE(game.shown("s1_guizi8/drawer/locked")) << "locked until the clock has turned";
    EXPECT_EQ(game.sounds("music/btnCommon"), clicks);
    EXPECT_EQ(game.top(), "s1_guizi8");

    // The neighbour's answer about the light lights the lamp; the clock opens the drawer.
    game.back();
    game.tellOfTheLight();
    // Writes the record the clock leaves when it finishes, so the clock need not be played again
    // here.
    SQLManager::GetInstance().SaveOverGuiZi(1, 1, 15, 1);
    game.open("scene1/btn_8");
    EXPECT_TRUE(game.shown("s1_guizi8/lamp/light"));
    EXPECT_EQ(photos(), 1);

    const int clicksBefore = game.sounds("music/btnCommon");
    game.tap(std::string(StepLevel::kViews) + "s1_guizi8/drawer/click");
    EXPECT_EQ(game.sounds("music/btnCommon"), clicksBefore + 1);
    EXPECT_EQ(game.top(), "s1_guizi8") << "the drawer opens a moment later";
    game.advance(0.15);
    ASSERT_EQ(game.top(), "s1_guizi8_in");
    EXPECT_FALSE(game.shown("s1_guizi8")) << "the desk is parked";
    // The desk is no longer shown, so it is fetched from the panel dictionary; a stamp of 0 or
    // more means it has been marked.
    EXPECT_GE(PanelManager::GetInstance().stampOf(game.anyView("s1_guizi8")), 0) << "and marked for removal";

    // Inside, the candle flickers for a second and shows the letter, which tells the study.
    EXPECT_FALSE(game.shown("s1_guizi8_in/letter"));
    // The flicker began at most 0.15 s before this, so it is at 0.95 s at the latest and the
    // letter is still hidden. The next 0.3 s takes it past one second in any case.
    game.advance(0.8);
    EXPECT_FALSE(game.shown("s1_guizi8_in/letter"));
    game.advance(0.3);
    EXPECT_TRUE(game.shown("s1_guizi8_in/letter"));
    EXPECT_TRUE(game.study().GetOver(16));
    EXPECT_EQ(game.stored("L11_OverGuiZi16"), "L11_OverGuiZi16|1");

    // The bell only rings.
    const int before = game.sounds("music/btnCommon");
    game.tapView("s1_guizi8_in/bell/tr1/btn1");
    EXPECT_EQ(game.sounds("music/btnCommon"), before + 1);
    EXPECT_EQ(game.top(), "s1_guizi8_in");

    // Back at the desk, the drawer does not lead in again by itself; a tap does.
    game.back();
    // Well over the 0.15 s within which the drawer opened after the tap, so a lead-in started by
    // showing the desk again would have happened by now.
    game.advance(0.5);
    ASSERT_EQ(game.top(), "s1_guizi8");
    EXPECT_FALSE(game.shown("s1_guizi8/enter"));
    game.tapView("s1_guizi8/drawer/click");
    EXPECT_EQ(game.top(), "s1_guizi8_in");
}

// Sets two delayed steps side by side: playani keeps one running timer and ignores a showing
// meanwhile, while playani_awake starts a timer for each showing.
TEST(StepOperations, DelayedStepsCountTheirTimers) {
    StepLevel game;
    auto& once = game.step<playani>("once");
    once.time = 0.5f;
    once.hasVoide = true;
    once.voideName = "openDoor";
    auto& each = game.step<playani_awake>("each");
    each.time = 0.5f;
    const int voices = game.sounds("music/openDoor");
    // The steps are handled one after the other, so when the loop ends 0.4 s have passed since
    // "once" was first shown and 0.2 s since it was shown again.
    for (auto* o : {&once.gameObject(), &each.gameObject()}) {
        o->setActive(true);
        game.advance(0.2);
        StepLevel::reshow(*o);
    }
    EXPECT_EQ(game.sounds("music/openDoor"), voices + 1) << "the second showing starts nothing";
    EXPECT_NE(once.timeID, 0);
    // Now 0.65 s after the first showing of "once" but 0.45 s after its second. A timer restarted
    // by the second showing would not have fired yet, so the count of 1 proves the first one was
    // kept.
    game.advance(0.25);
    EXPECT_EQ(game.completions["once"], 1) << "0.5 s after it was first shown";
    EXPECT_EQ(once.timeID, 0);
    // Both timers of "each" run out within this second, giving 2, while "once" has nothing left to
    // fire.
    game.advance(1.0);
    EXPECT_EQ(game.completions["once"], 1);
    EXPECT_EQ(game.completions["each"], 2);

    // Unmet prerequisites hold the completion back, not the other kind's.
    once.isCheck = each.isCheck = true;
    once.checkStringList = each.checkStringList = {"1,15"};
    StepLevel::reshow(once.gameObject());
    StepLevel::reshow(each.gameObject());
    game.advance(0.6);
    EXPECT_EQ(game.completions["once"], 1);
    EXPECT_EQ(once.timeID, 0);
    EXPECT_EQ(game.completions["each"], 3);

    // Destroyed before their time: nothing fires.
    StepLevel::reshow(once.gameObject());
    StepLevel::reshow(each.gameObject());
    game.world().destroy(&once.gameObject());
    game.world().destroy(&each.gameObject());
    game.advance(1.0);
    // Only the counts are read from here on, as the references to the two steps may no longer be
    // used after the destroy calls.
    EXPECT_EQ(game.completions["once"], 1);
    EXPECT_EQ(game.completions["each"], 3);
}

// Checks that a new showing starts the sequence from the first picture and drops the old run, and
// that an empty picture list is reported in the log without completing.
TEST(StepOperations, PictureSequenceRestartsWhenShownAgain) {
    StepLevel game;
    game.allowContentWarnings(); // faulty on purpose
    auto& seq = game.step<playImageAni>("seq");
    seq.gameObject().addComponent<eng::Image>();
    seq.images = {"game1/anim/clock_1", "game1/anim/clock_2", "game1/anim/clock_3"};
    seq.showTime = 1.5f;
    seq.gameObject().setActive(true);
    // Three pictures in 1.5 s are 0.5 s each, so 1.1 s falls in the third, index 2.
    game.advance(1.1);
    EXPECT_EQ(seq.index, 2);
    StepLevel::reshow(seq.gameObject());
    EXPECT_EQ(seq.index, 0);
    EXPECT_EQ(seq.gameObject().getComponent<eng::Image>()->sprite, "game1/anim/clock_1");
    // The first run had 0.4 s left when it was shown again, so it would have completed within this
    // time. The new run ends at 1.5 s, between this check and the next one at 1.55 s.
    game.advance(1.45);
    EXPECT_EQ(game.completions["seq"], 0) << "the earlier run was cancelled";
    game.advance(0.1);
    EXPECT_EQ(game.completions["seq"], 1);
    game.advance(2.0);
    EXPECT_EQ(game.completions["seq"], 1);

    // Without pictures it says so and does nothing.
    auto& empty = game.step<playImageAni>("empty");
    empty.gameObject().setActive(true);
    game.advance(1.0);
    EXPECT_EQ(game.completions["empty"], 0);
    EXPECT_TRUE(game.log().contains("playImageAni \"empty\" has no pictures"));
}

// One fade can drive an image and a sprite at once. Each target that is set gets its own
// completion, so listeners are called twice when both are there.
TEST(StepOperations, FadeShowsItsTargetsAndCompletesOncePerTarget) {
    StepLevel game;
    auto* room = game.room();
    auto& fade = game.step<colorChange>("fade");
    // Both targets start hidden, so the checks after the first showing prove that the fade itself
    // switches them on.
    auto* picture = game.hidden("picture", room);
    auto* image = picture->addComponent<eng::Image>();
    auto* sprite = game.hidden("sprite", room)->addComponent<eng::SpriteRenderer>();
    fade.changeImage = image;
    fade.spr = sprite;
    fade.time = 1.0f;
    fade.startValue = 1.0f;
    fade.EndValue = 0.2f;
    fade.gameObject().setActive(true);
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(sprite->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(image->alpha(), 1.f);
    // Halfway, both values must have left the start or not yet reached the end; the bounds are
    // loose so that no particular easing is required.
    game.advance(0.5);
    EXPECT_GT(image->alpha(), 0.2f);
    EXPECT_LT(sprite->color.a, 1.f);
    EXPECT_EQ(game.completions["fade"], 0);
    game.advance(0.6);
    EXPECT_FLOAT_EQ(image->alpha(), 0.2f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.2f);
    EXPECT_EQ(game.completions["fade"], 2);

    // With the sprite cleared only the image is left, so this run adds one completion: 2 + 1 = 3.
    fade.spr.reset();
    StepLevel::reshow(fade.gameObject());
    EXPECT_FLOAT_EQ(image->alpha(), 1.f) << "starts over from its start value";
    game.advance(1.1);
    EXPECT_EQ(game.completions["fade"], 3);
}

// Compares the two pickers: both show one entry of their list, but only chose1to3 completes, and
// it does so on each showing.
TEST(StepOperations, RandomPickShowsOneAlternative) {
    StepLevel game;
    auto* room = game.room();
    auto& single = game.step<chose1to2>("single");
    auto* only = game.hidden("only", room);
    single.seleRoot = {only};
    auto& three = game.step<chose1to3>("three");
    std::vector<eng::GameObject*> alts = {game.hidden("x", room), game.hidden("y", room), game.hidden("z", room)};
    // Two alternatives are already visible before the first pick, so the step has to hide the
    // others as well as show its choice.
    alts[0]->setActive(true);
    alts[2]->setActive(true);
    for (auto* a : alts) three.seleRoot.emplace_back(a);
    single.gameObject().setActive(true);
    three.gameObject().setActive(true);
    std::map<std::string, int> picked;
    for (int i = 0; i < 30; ++i) {
        StepLevel::reshow(single.gameObject());
        StepLevel::reshow(three.gameObject());
        EXPECT_TRUE(only->activeSelf());
        int shown = 0;
        for (auto* a : alts)
            if (a->activeSelf()) {
                ++shown;
                ++picked[a->name()];
            }
        EXPECT_EQ(shown, 1);
    }
    // With even odds, the chance that 30 picks miss one of three is about 3 × (2/3)^30, or roughly
    // 1 in 64,000.
    EXPECT_EQ(picked.size(), 3u) << "each alternative comes up";
    EXPECT_EQ(game.completions["single"], 0) << "the two-way pick does not complete";
    // The first showing before the loop plus 30 more inside it.
    EXPECT_EQ(game.completions["three"], 31);
}

// Runs the tap step through four set-ups: unmet without and with a hint, then met with the clicked
// object hiding itself, and met through a Button with a hint that must stay hidden.
TEST(StepOperations, TapThatOpensWaitsForItsPrerequisites) {
    struct Case {
        bool met;
        bool hint;
        bool button; // "click" taps through its Button
        bool hideClick;
    };
    for (Case c : {Case{false, false, false, false}, Case{false, true, false, false}, Case{true, false, false, true},
                   Case{true, true, true, false}}) {
        // Writes the four flags as digits in field order, so a failure in the third case is
        // labelled 1001.
        SCOPED_TRACE(std::to_string(c.met) + std::to_string(c.hint) + std::to_string(c.button) +
                     std::to_string(c.hideClick));
        // A new level for each case, because the record saved by a met case would otherwise
        // satisfy the prerequisite of others.
        StepLevel game;
        auto& op = game.step<open_guizi>("op");
        auto* click = game.world().create("click", &op.gameObject());
        click->transform().setSize({120, 120});
        click->addComponent<eng::Image>();
        if (c.button) click->addComponent<eng::Button>();
        auto* opened = game.hidden("opened", game.room());
        auto* hint = game.hidden("hint", game.room());
        op.isCheck = true;
        op.checkStringList = {"1,15"};
        if (c.met) SQLManager::GetInstance().SaveOverGuiZi(1, 1, 15, 1);
        if (c.hint) op.noNothingToPutOBJ = hint;
        op.isBtnClick = c.button;
        op.heidByClickBtn = c.hideClick;
        op.完成后要打开的物体列表 = {opened};
        // Shown only now, when the child, the prerequisites and the flags are all in place.
        op.gameObject().setActive(true);
        const int clicks = game.sounds("music/btnCommon");
        game.tap("Canvas_scene/PanelRoot/scene1/op/click");
        EXPECT_EQ(opened->activeSelf(), c.met);
        EXPECT_EQ(game.completions["op"], c.met ? 1 : 0);
        EXPECT_EQ(game.sounds("music/btnCommon"), clicks + (c.met ? 1 : 0));
        EXPECT_EQ(hint->activeSelf(), !c.met && c.hint);
        EXPECT_EQ(click->activeSelf(), !c.hideClick);
        // Passes the step's own object instead of its "click" child, which must be ignored even
        // where the prerequisite is met.
        op.Click(&op.gameObject());
        EXPECT_EQ(game.completions["op"], c.met ? 1 : 0) << "only its \"click\" counts";
    }
}

// Three steps that act when shown or asked: OverScene completes on each showing once its
// prerequisite is met, OpenHeidOBJ follows a stored value, and newOP ties up its button and
// completes only through check.
TEST(StepOperations, ShownStepsActOnEveryShowing) {
    StepLevel game;
    auto* room = game.room();
    auto& over = game.step<OverScene>("over");
    over.isCheck = true;
    over.checkStringList = {"1,15"};
    over.gameObject().setActive(true);
    EXPECT_EQ(game.completions["over"], 0);
    SQLManager::GetInstance().SaveOverGuiZi(1, 1, 15, 1);
    StepLevel::reshow(over.gameObject());
    StepLevel::reshow(over.gameObject());
    // The first showing came before the record was saved and counts for nothing; the two
    // afterwards give 2.
    EXPECT_EQ(game.completions["over"], 2);

    auto& flag = game.step<OpenHeidOBJ>("flag");
    auto* item = game.hidden("item", room);
    // The key number becomes part of the preference name, so 7 reads "valueKey7", the entry the
    // loop below writes.
    flag.theKey = 7;
    flag.openItem = item;
    struct Case {
        std::optional<int> value;
        bool shown;
    };
    // Order matters: the missing value has to come first, since later cases leave theirs stored. 0
    // follows 1 to prove that a shown item is hidden again, and 5 that any nonzero value shows it,
    // not just 1.
    for (Case c : {Case{std::nullopt, false}, Case{1, true}, Case{0, false}, Case{5, true}}) {
        if (c.value) eng::Prefs::setInt("valueKey7", *c.value);
        StepLevel::reshow(flag.gameObject());
        EXPECT_EQ(item->activeSelf(), c.shown) << (c.value ? *c.value : -1);
    }

    auto& bare = game.step<newOP>("bare");
    // The step finds its button by these child names when it is shown, so both must exist before
    // it is activated.
    auto* tr1 = game.world().create("tr1", &bare.gameObject());
    auto* btn1 = game.world().create("btn1", tr1);
    btn1->transform().setSize({100, 100});
    btn1->addComponent<eng::Image>();
    bare.isCheck = true;
    // Asks for 16 because 15 was already saved earlier in this test and would be met from the
    // start.
    bare.checkStringList = {"1,16"};
    bare.gameObject().setActive(true);
    EXPECT_TRUE(bare.isInit);
    EXPECT_EQ(bare.btn1.get(), btn1);
    const int clicks = game.sounds("music/btnCommon");
    game.tap("Canvas_scene/PanelRoot/scene1/bare/tr1/btn1");
    EXPECT_EQ(game.sounds("music/btnCommon"), clicks + 1);
    EXPECT_EQ(game.completions["bare"], 0) << "a click is only a click";
    bare.check();
    EXPECT_EQ(game.completions["bare"], 0);
    SQLManager::GetInstance().SaveOverGuiZi(1, 1, 16, 1);
    bare.check();
    EXPECT_EQ(game.completions["bare"], 1);
}

// A pick that toggled its own object or its parent would switch itself off and on and so trigger
// another pick. Such entries must be left out before choosing.
TEST(StepOperations, RandomPickListingItselfOrItsHolderDoesNotRecurse) {
    StepLevel game;
    game.allowContentWarnings(); // faulty on purpose
    auto* room = game.room();
    auto* holder = game.hidden("holder", room);
    // The holder has to be active, or the step inside it would not become active in the hierarchy
    // when shown.
    holder->setActive(true);
    auto& pick = game.step<chose1to3>("self", holder);
    auto* other = game.hidden("other", room);
    // Two of the three entries are unusable, so "other" is the only possible choice and the result
    // does not depend on chance.
    pick.seleRoot = {&pick.gameObject(), holder, other};
    pick.gameObject().setActive(true);
    EXPECT_TRUE(pick.gameObject().activeInHierarchy());
    EXPECT_TRUE(other->activeSelf()) << "the one real alternative is shown";
    // Exactly one completion shows that the pick ran once and was not started again from within
    // itself.
    EXPECT_EQ(game.completions["self"], 1);
    EXPECT_TRUE(game.log().contains("seleRoot entry \"self\" is the object itself or holds it; skipped"));
}
