/*
 * Runs small scene components on a real level and checks what they show, hide, move or report.
 * Most tests describe a node in JSON, place it hidden under the interface root and then activate
 * it, so effects that act on creation and on enabling both get their turn. Saved steps and
 * preferences are written before that moment, because the components read them as they appear.
 * Faulty data must produce a warning once, however often the node is shown or loaded, and a test
 * has to announce such data with allowContentWarnings().
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/texts/otherInfo.h"
#include "engine/base/random.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/effects/switches.h"
#include "scenes/objects/baseGuizi.h"
#include "tests/core/scene_data.h"
#include "tests/scenes/items/item_level.h"

namespace {

// A switch placed from scene data under the interface root, hidden, then shown.
eng::GameObject& placeShown(ItemLevel& game, const std::string& json) {
    eng::GameObject* o = placeFromData(game, json);
    EXPECT_TRUE(o);
    o->setActive(true);
    game.frames(1);
    return *o;
}

// The condition is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
// The icon has to stay the first child, as the test reaches it by index.
std::string iconSwitch(const std::string& checkinfo) {
    return R"({"name": "sw", "active": false, "components": [{"type": "showIcon", "checkinfo": ")" + checkinfo +
        R"("}], "children": [{"name": "icon"}]})";
}

} // namespace

TEST(SceneEffects, ASavedStepShowsItsIcon) {
    struct Case {
        std::string checkinfo;
        int level, scene, index, value; // the step saved before the switch shows; value 0 saves none
        bool shown;
    };
    // The icon needs the very step named in checkinfo, saved with value 1: for "1,4,2", a value of
    // 2 does not count, nor does step 1,4,3. Malformed conditions leave it hidden even when a
    // matching step is saved.
    const Case cases[] = {
        {"1,4,2", 1, 4, 2, 1, true},  {"1,4,2", 1, 4, 2, 2, false}, {"1,4,2", 1, 4, 2, 0, false},
        {"1,4,2", 1, 4, 3, 1, false}, {"", 1, 13, 13, 1, true},     {"", 1, 4, 2, 1, false},
        {"1,4", 1, 4, 2, 1, false},   {"a,b,c", 1, 4, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkinfo + " value " + std::to_string(c.value));
        // A new level for each case matters: the third case saves nothing and expects a hidden
        // icon, although the first saved 1 for the same step.
        ItemLevel game;
        // Matches the malformed rows by their text, so a new malformed row in the table has to be
        // added here too.
        if (c.checkinfo == "1,4" || c.checkinfo == "a,b,c") game.allowContentWarnings(); // malformed on purpose
        if (c.value != 0) SQLManager::GetInstance().SaveOverGuiZi(c.level, c.scene, c.index, c.value);
        eng::GameObject& sw = placeShown(game, iconSwitch(c.checkinfo));
        EXPECT_EQ(sw.child(0)->activeSelf(), c.shown);
    }
}

TEST(SceneEffects, AMalformedConditionWarnsOnceNamingTheFileAndTheNode) {
    ItemLevel game;
    game.allowContentWarnings(); // malformed on purpose
    const std::string data = R"({"name": "sw", "active": false,
        "components": [{"type": "tiaojiansele", "条件": "1,x,3", "successTR": "yes", "noTR": "no"}],
        "children": [{"name": "yes"}, {"name": "no", "active": false}]})";
    eng::GameObject& sw = placeShown(game, data);
    // The two children start the other way round, so these checks fail if the component does
    // nothing. A condition that cannot be read counts as not met.
    EXPECT_FALSE(sw.findChild("yes")->activeSelf());
    EXPECT_TRUE(sw.findChild("no")->activeSelf());
    // Switching off and on enables the component a second time, which must not repeat the
    // warnings.
    sw.setActive(false);
    sw.setActive(true);
    placeShown(game, data); // the same node loaded again
    // One bad condition gives two messages, one for the number list and one for its shape.
    // Comparing the whole list pins their order and shows that nothing was repeated.
    EXPECT_EQ(game.contentWarnings(),
              (std::vector<std::string>{
                  "test.json: node \"sw\": bad number list in 条件: \"1,x,3\"",
                  "test.json: node \"sw\": 条件 must be \"level,scene,index\": \"1,x,3\"",
              }));
}

TEST(SceneEffects, AMissingPartOrAValueOutOfRangeWarnsOnceNamingTheFileAndTheNode) {
    struct Case {
        std::string data;
        std::string warning; // after test.json: node "<node>":
    };
    // The rows cover a label component on a node without a Text, a fade without a child to work
    // on, and a choice number beyond the four options offered.
    const Case cases[] = {
        {R"({"name": "n", "active": false, "components": [{"type": "showText", "id": 3}]})",
         "node \"n\": no text label for row 3"},
        {R"({"name": "n", "active": false, "components": [{"type": "heiping"}]})",
         "node \"n\": heiping: no first child with an image"},
        {R"({"name": "n", "active": false, "components": [{"type": "seleAction", "SeleID": 1, "seleNumb": 9}]})",
         "node \"n\": seleNumb 9 is outside 1 to 4; 4 options are offered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        ItemLevel game;
        game.allowContentWarnings(); // faulty on purpose
        placeShown(game, c.data);
        placeShown(game, c.data); // the same node loaded again says nothing new
        EXPECT_EQ(game.contentWarnings(), std::vector<std::string>{"test.json: " + c.warning});
    }
}

TEST(SceneEffects, AnObjectMarkingAWalkthroughPageTheLevelLacksWarnsOnce) {
    ItemLevel game;
    game.allowContentWarnings(); // faulty on purpose
    eng::GameObject& o = placeShown(game, R"({"name": "n", "active": false,
        "components": [{"type": "baseGuizi", "OverChangeHelpPage": 163}]})");
    auto* guizi = o.getComponent<baseGuizi>();
    // The check runs twice because the warning must come only once.
    guizi->OtherCheck();
    guizi->OtherCheck();
    EXPECT_EQ(game.contentWarnings(),
              std::vector<std::string>{"test.json: node \"n\": 攻略页超出范围: OverChangeHelpPage 163 is not a walkthrough "
                                       "page of level 1"});
    // A page outside the level must not be recorded as reached either; the key is made of level 1
    // and page 163.
    EXPECT_FALSE(eng::Prefs::hasKey("PageOpOver1_163"));
}

TEST(SceneEffects, TheFirstTaskAndTheDogFlagChooseWhatShows) {
    struct Case {
        std::string tasks, dog;
        bool first, dogShown;
    };
    // Tasks are a comma-separated list, and the third row puts the deciding task in the middle to
    // show that it is found anywhere in it. The last row has the dog without that task, so the two
    // settings work independently.
    const Case cases[] = {
        {"", "", true, false},
        {"来自海伦的求助", "1", false, true},
        {"旧信,来自海伦的求助,管家", "0", false, false},
        {"旧信", "1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tasks + " / " + c.dog);
        ItemLevel game;
        // Both preferences are set before the node is placed, since its components choose what to
        // show when they start.
        eng::Prefs::setString("taskManagerText", c.tasks);
        eng::Prefs::setString("庄园恶犬", c.dog);
        eng::GameObject& sw = placeShown(game, R"({"name": "sw", "active": false, "components": [
            {"type": "Scene1Controller", "晕倒男点击事件": "man", "新手阶段左右箭头": "guide", "默认左右箭头": "usual"},
            {"type": "checkDogSJ", "obj": "dog"}],
            "children": [{"name": "man"}, {"name": "guide"}, {"name": "usual", "active": false}, {"name": "dog", "active": false},
                         {"name": "btn3", "components": [{"type": "Scene1ControllerBtn3"}]}]})");
        EXPECT_EQ(sw.findChild("man")->activeSelf(), c.first);
        EXPECT_EQ(sw.findChild("guide")->activeSelf(), c.first);
        EXPECT_EQ(sw.findChild("usual")->activeSelf(), !c.first);
        EXPECT_EQ(sw.findChild("dog")->activeSelf(), c.dogShown);
        // This button carries its own component and hides itself during the first stage, without
        // being named in the controller's settings.
        EXPECT_EQ(sw.findChild("btn3")->activeSelf(), !c.first);
    }
}

TEST(SceneEffects, ARandomTipIsDrawnUniformly) {
    ItemLevel game;
    // A fixed seed makes the counts the same on each run, and seeding after the level is built
    // keeps draws made during setup out of the sequence.
    eng::Random::seed(7);
    std::map<std::string, int> shown;
    constexpr int kDraws = 600;
    for (int i = 0; i < kDraws; ++i) {
        eng::GameObject& tips = placeShown(game, R"({"name": "tips", "active": false,
            "components": [{"type": "randomShowTip", "items": ["a", "b", "c"]}],
            "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]})");
        int visible = 0;
        for (const char* name : {"a", "b", "c"})
            if (tips.findChild(name)->activeSelf()) ++visible, ++shown[name];
        // The three tips start active, so exactly one left visible means that the other two were
        // hidden.
        ASSERT_EQ(visible, 1);
        // Removes this copy before the next draw, so 600 of them do not pile up in the level.
        game.world().destroyImmediate(&tips);
    }
    for (const char* name : {"a", "b", "c"}) {
        // The expected count is 200 a tip and 141 to 259 is accepted. The standard deviation is
        // about 11.5, so 60 is some five of them: wide enough for chance, narrow enough to catch a
        // tip that is favoured.
        EXPECT_GT(shown[name], kDraws / 3 - 60) << name;
        EXPECT_LT(shown[name], kDraws / 3 + 60) << name;
    }
    // With a single item the draw has no choice, and the tip starts hidden, so it must be switched
    // on and not merely left alone.
    eng::GameObject& one = placeShown(game, R"({"name": "one", "active": false,
        "components": [{"type": "randomShowTip", "items": ["a"]}], "children": [{"name": "a", "active": false}]})");
    EXPECT_TRUE(one.findChild("a")->activeSelf());
}

TEST(SceneEffects, TheAtticShowsItsLabelsTipsFadeAndTrembleAsAPlayerEntersIt) {
    ItemLevel game;
    game.tapView("scene1/btn_14", 0.1);
    ASSERT_EQ(game.top(), "scene9");
    EXPECT_EQ(game.view("scene9/title").getComponent<eng::Text>()->getText(), otherInfo::getInfo(9700));
    ASSERT_TRUE(game.find(std::string(ItemLevel::kViews) + "scene9/fade")) << "the room opens from black";
    // The fade is caught partway, 0.4 seconds on, when black must be neither full nor gone. After
    // 1.6 more the whole fade object has been removed, not just made transparent.
    game.advance(0.4);
    const float midway = game.view("scene9/fade/black").getComponent<eng::Image>()->alpha();
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    game.advance(1.6);
    EXPECT_FALSE(game.find(std::string(ItemLevel::kViews) + "scene9/fade"));
    int tips = 0;
    for (const char* t : {"1", "2", "3"}) tips += game.shown(std::string("scene9/tips/") + t);
    EXPECT_EQ(tips, 1);
    EXPECT_TRUE(game.shown("scene9/helen/fainted")) << "before Helen's task";
    EXPECT_FALSE(game.shown("scene9/helen/arrows"));
    // Kept as a copy, so the later comparison is with the old position and not with the moving
    // one.
    const eng::Vec3 board = game.view("scene9/floorboard").transform().localPosition();
    game.advance(0.33);
    EXPECT_NE(game.view("scene9/floorboard").transform().localPosition().x, board.x) << "the loose board trembles";
}

TEST(SceneEffects, SmallEffectsActOnCreationOrEnableAndSkipWhatIsMissing) {
    ItemLevel game;
    game.allowContentWarnings(); // missing texts and nodes on purpose
    // One tree holds many effects at once. The node called nobody has components with no settings
    // at all, which must be skipped without harm, and victim stands before killer so that it
    // exists when killer looks for it.
    eng::GameObject& root = placeShown(game, R"({"name": "fx", "active": false, "children": [
        {"name": "fly", "components": [{"type": "flymaozi", "destoryTime": 0.5}]},
        {"name": "handRoot", "children": [{"name": "hand", "components": [{"type": "handAni"}]}]},
        {"name": "victim"},
        {"name": "killer", "components": [{"type": "destoryOtherOBJ", "obj": "victim"}]},
        {"name": "nobody", "components": [{"type": "destoryOtherOBJ"}, {"type": "randomShowTip"}]},
        {"name": "Text_证物", "components": [{"type": "Text"}, {"type": "showInfoText", "infoID": 9700}]},
        {"name": "plain", "components": [{"type": "Text"}, {"type": "showInfoText", "infoID": 9700}]},
        {"name": "label", "components": [{"type": "Text"}, {"type": "showText", "id": 9702}]},
        {"name": "off", "components": [{"type": "Scene1Controller1", "启动关闭": ["a", "b"]}, {"type": "Scene1Controller2", "启动激活": ["c"]}]},
        {"name": "a"}, {"name": "b"}, {"name": "c", "active": false},
        {"name": "row", "components": [{"type": "test", "hasActions": true}],
         "children": [{"name": "pos"}, {"name": "pfb", "active": false, "transform": {"size": [30, 30]}}]}]})");
    EXPECT_FALSE(root.findChild("victim")) << "removed when the killer was created";
    auto text = [&](const char* name) { return root.findChild(name)->getComponent<eng::Text>()->getText(); };
    // Both labels ask for 9700, but the node named Text_证物 shows text 38: there the node's name
    // overrides the configured id.
    EXPECT_EQ(text("Text_证物"), otherInfo::getInfo(38));
    EXPECT_EQ(text("plain"), otherInfo::getInfo(9700));
    EXPECT_EQ(text("label"), otherInfo::getInfo(9702));
    EXPECT_FALSE(root.findChild("a")->activeSelf());
    EXPECT_FALSE(root.findChild("b")->activeSelf());
    EXPECT_TRUE(root.findChild("c")->activeSelf());
    eng::GameObject& pos = *root.find("row/pos");
    // The row is filled with ten copies of the hidden template, set one template width apart, so
    // the last stands at 9 × 30 = 270.
    ASSERT_EQ(pos.childCount(), 10);
    EXPECT_EQ(pos.child(9)->transform().localPosition().x, 270);

    // Stops short of the 0.5 seconds given to fly and of the hand's one second. The next step
    // brings the total to 1.1, past both.
    game.advance(0.4);
    EXPECT_TRUE(root.findChild("fly"));
    EXPECT_TRUE(root.findChild("handRoot")->activeSelf());
    game.advance(0.7);
    EXPECT_FALSE(root.findChild("fly")) << "gone after its time";
    EXPECT_FALSE(root.findChild("handRoot")->activeSelf()) << "the hand hides its parent after a second";
    // activeSelf is the node's own flag, so this shows that the hand was switched off itself and
    // is not only hidden through its parent.
    EXPECT_FALSE(root.find("handRoot/hand")->activeSelf());
}
