// The testers' rooms: every one opens from the hub room, and every component placed there does what
// it is there to show when a tester taps it (or at once, for those that act on their own).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/input/ColiderEvent.h"
#include "core/state/GameManager.h"
#include "core/store/GameInfoDataManager.h"
#include "core/store/SQLManager.h"
#include "core/texts/MyFont.h"
#include "core/texts/otherInfo.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/moregames/MoreGameManager.h"
#include "scenes/effects/labels.h"
#include "scenes/effects/switches.h"
#include "scenes/views/Event_phone.h"
#include "tests/scenes/items/item_level.h"

namespace {

// Serves both as the view name and as a path prefix: the button to debug_room3 is tapped as
// debug_room1/go_debug_room3, and the cases that leave a room by its way back expect this name on
// top again.
constexpr const char* kHub = "debug_room1";

// Drives the game for the cases below. Most helpers take a path relative to the view on top at
// that moment, so the same string points elsewhere once a tap has changed the view. talkShown() is
// the exception: talks open under Canvas_ui, not in the room. Each test makes its own object, so
// no case starts from what another left on screen.
struct TestRooms : ItemLevel {
    // Opens a test room as a tester does: the hub first (the debug bar's view input opens it by
    // name), then the room's button there.
    void openRoom(const std::string& room) {
        // The hub is brought up on each call, whatever room is open, which lets the hub test call
        // openRoom in a loop without going back in between.
        gameSceneManager::instance->showPanel(kHub, true, true);
        advance(0.5);
        if (room == kHub) return;
        tapView(std::string(kHub) + "/go_" + room);
        // A fatal assertion leaves only this function. The caller runs on with the wrong view on
        // top, so later failures in the same test usually follow from this one.
        ASSERT_EQ(top(), room) << "the hub's button opens " << room;
    }
    bool active(const std::string& path) { return shown(top() + "/" + path); }
    // Asks whether the node exists at all, not whether it shows: use it for parts that are
    // destroyed and active() for parts that are hidden. A mistyped path also counts as gone, which
    // a check of active() beforehand rules out.
    bool gone(const std::string& path) { return find(kViews + top() + "/" + path) == nullptr; }
    // The settle time decides which moment a case sees. One that checks a passing state gives a
    // short time, such as 0.2 for the hand, and one that waits for a slower effect gives a longer
    // one.
    void tapIn(const std::string& path, double settle = 0.7) { tapView(top() + "/" + path, settle); }
    // For parts that take taps through a collider rather than the interface.
    void tapCollider(const std::string& path) {
        // The tap lands on the node's own origin, so the collider has to cover that point and
        // nothing else may take the tap there.
        const eng::Vec3 p = view(top() + "/" + path).transform().position();
        tapAt(p.x, p.y);
        advance(0.5);
    }
    // The node at the path must itself carry a Text, since the component is used unchecked.
    std::string text(const std::string& path) { return view(top() + "/" + path).getComponent<eng::Text>()->getText(); }
    // Counts how many of the listed names show, each bool adding 0 or 1; children that are not
    // listed are ignored. With an empty path the names lie directly under the view: "" and pickA
    // give pickA, while random and A give random/A.
    int activeChildren(const std::string& path, const std::vector<std::string>& names) {
        int n = 0;
        for (const auto& name : names) n += active(path.empty() ? name : path + "/" + name);
        return n;
    }
    void holdCoin() {
        gameSceneManager::instance->getItem(nullptr, "硬币", false, 1);
        // Time passes between getting the coin and selecting it, so that it can reach the item bar
        // first.
        advance(1.2);
        select("硬币");
    }
    bool talkShown() {
        eng::GameObject* t = find("Canvas_ui/Root/talkPanel(Clone)");
        // The panel may exist while hidden, so finding it is not enough.
        return t && t->activeInHierarchy();
    }
};

struct Case {
    // One component name, or several separated by spaces. It becomes the test's name through
    // caseName, so it must differ from every other entry's and hold only letters, digits,
    // underscores and spaces.
    const char* component;
    // Opened through openRoom, so the hub needs a button named go_ plus this name.
    const char* room;
    std::function<void(TestRooms&)> before; // set up the save before the room opens; may be empty
    std::function<void(TestRooms&)> play;   // taps and checks in the open room
};

// These puts never use the coin up.
void putCoin(TestRooms& g, const std::string& op) {
    // This tap has to come before holdCoin(), as the hint is expected only while no coin is
    // selected.
    g.tapIn(op + "/click");
    EXPECT_TRUE(g.active(op + "/nothing")) << "without a selected coin the hint shows";
    g.holdCoin();
    g.tapIn(op + "/click", 1.5);
    // The finished state is a sibling of the put, not a child: for putItem_op_cel the tap goes to
    // putItem_op_cel/click, the coin appears under putItem_op_cel/itemRoot, and the part that must
    // show is putItem_op_celDone.
    EXPECT_TRUE(g.active(op + "Done"));
    EXPECT_TRUE(g.active(op + "/itemRoot/硬币"));
    EXPECT_GT(SQLManager::GetInstance().GetItemCount("硬币"), 0);
}

// Taps the keys one after another, in the order given: seq/keys with 3, 1, 4 taps seq/keys/3, then
// seq/keys/1, then seq/keys/4. Both ways of tapping let 0.5 seconds pass per key. Nothing is reset
// between calls, so a case can split one sequence in two and check the state halfway.
void pressKeys(TestRooms& g, const std::string& keys, const std::vector<std::string>& order, bool collider = false) {
    for (const auto& k : order) collider ? g.tapCollider(keys + "/" + k) : g.tapIn(keys + "/" + k, 0.5);
}

// Shared by the street cases, so each street view must have an obj and a sky node. Walking is read
// from the shift of obj, scrolling from the shift of sky. Only the fact of movement is checked,
// not its direction or distance.
void walkTheStreet(TestRooms& g) {
    eng::GameObject& town = g.view(g.top() + "/obj");
    const float before = town.transform().localPosition().x;
    g.tapAt(400, -170);
    g.advance(3);
    EXPECT_NE(town.transform().localPosition().x, before) << "a tap on the street walks there";
    eng::GameObject& sky = g.view(g.top() + "/sky");
    // Read after the walk is over, so that the difference below comes from the drag and not from
    // the walk.
    const float skyBefore = sky.transform().localPosition().x;
    g.drag({-200, 130}, {200, 130}, 8);
    g.advance(0.5);
    EXPECT_NE(sky.transform().localPosition().x, skyBefore) << "scrolling moves the far layer";
}

const std::vector<Case>& cases() {
    // Built on the first call and kept from then on, so the returned reference stays valid for the
    // whole run.
    static const std::vector<Case> all = {
        // Test room 2: small components.
        {"RandomShowChild",
         "debug_room2",
         {},
         [](TestRooms& g) {
             // Which child shows is left to chance, so the case counts them instead of naming one.
             EXPECT_EQ(g.activeChildren("random", {"A", "B", "C"}), 1);
         }},
        {"Timedestory",
         "debug_room2",
         {},
         [](TestRooms& g) {
             // The part has to outlast the waits inside openRoom and be gone three seconds later;
             // a lifetime outside that range fails one of the two checks.
             EXPECT_TRUE(g.active("timed"));
             g.advance(3);
             EXPECT_TRUE(g.gone("timed"));
         }},
        {"deleItem",
         "debug_room2",
         {},
         [](TestRooms& g) {
             g.advance(4.2);
             EXPECT_TRUE(g.gone("fading"));
         }},
        {"destoryOtherOBJ",
         "debug_room2",
         {},
         [](TestRooms& g) {
             // Shows that the part was there, so that its absence after the tap means it was
             // destroyed.
             ASSERT_TRUE(g.active("victim"));
             g.tapIn("destroyBtn");
             EXPECT_TRUE(g.gone("victim"));
         }},
        {"handAni",
         "debug_room2",
         {},
         [](TestRooms& g) {
             // Looks 0.2 seconds after the tap, while the hand is up. A second later the check is
             // on handRoot, the parent, which is switched off as a whole.
             g.tapIn("handBtn", 0.2);
             EXPECT_TRUE(g.active("handRoot/hand"));
             g.advance(1);
             EXPECT_FALSE(g.active("handRoot"));
         }},
        {"deadheiping",
         "debug_room2",
         {},
         [](TestRooms& g) {
             // Timed to meet the screen near its darkest: 1.9 seconds after the tap the alpha must
             // be above 0.8, and at 4.4 seconds the whole flash node must have been removed.
             g.tapIn("flashBtn", 1.9);
             EXPECT_GT(g.view(g.top() + "/flash/black").getComponent<eng::Image>()->alpha(), 0.8f);
             g.advance(2.5);
             EXPECT_TRUE(g.gone("flash"));
         }},
        {"Scene1Controller1 Scene1Controller2",
         "debug_room2",
         {},
         [](TestRooms& g) {
             g.tapIn("switchBtn");
             EXPECT_FALSE(g.active("leftBox"));
             EXPECT_TRUE(g.active("rightBox"));
         }},
        {"OnDistableActiveFalse",
         "debug_room2",
         {},
         [](TestRooms& g) {
             g.tapIn("hideBtn");
             EXPECT_FALSE(g.active("panel"));
             // While the panel is hidden neither child can show, so only after it is back can the
             // one that stays be told from the one that was switched off.
             g.tapIn("showBtn");
             EXPECT_TRUE(g.active("panel/stays"));
             EXPECT_FALSE(g.active("panel/goes"));
         }},
        {"SceneOnlyOne",
         "debug_room2",
         {},
         [](TestRooms& g) {
             const eng::GameObject& box = g.view(g.top() + "/onlyOne");
             // Fatal, because child(0) below needs a child to be there.
             ASSERT_EQ(box.childCount(), 1);
             EXPECT_EQ(box.child(0)->name(), "B");
         }},
        {"sc_clickEffivt ColiderEvent",
         "debug_room2",
         {},
         [](TestRooms& g) {
             const eng::Vec3 p = g.view(g.top() + "/tapEffect").transform().position();
             // Press and release are separate calls so that isPres can be read while the press is
             // still held.
             g.press(p.x, p.y);
             EXPECT_TRUE(g.view(g.top() + "/tapEffect").getComponent<ColiderEvent>()->isPres);
             g.release(p.x, p.y);
             EXPECT_NE(g.find("Canvas_ui/clickEffect(Clone)"), nullptr) << "the tap effect shows where pressed";
         }},
        {"test",
         "debug_room2",
         {},
         [](TestRooms& g) {
             g.tapIn("testBtn", 0.1);
             const eng::GameObject& pos = g.view(g.top() + "/layout/pos");
             // Checked soon after the tap, before the children have had time to travel; it must be
             // fatal because child(9), the last of the ten, is read below.
             ASSERT_EQ(pos.childCount(), 10);
             g.advance(1.8);
             // By now the last child should have arrived at the world origin, give or take one
             // unit.
             const eng::Vec3 p = pos.child(9)->transform().position();
             EXPECT_NEAR(p.x, 0, 1);
             EXPECT_NEAR(p.y, 0, 1);
         }},
        {"changeBGAudio",
         "debug_room2",
         {},
         [](TestRooms& g) {
             // The two buttons store different values, so tapping A first makes sure that the
             // value checked after B was written by B's tap.
             g.tapIn("musicA");
             EXPECT_EQ(eng::Prefs::getString("MainMuisc"), "music/guizi");
             g.tapIn("musicB");
             EXPECT_EQ(eng::Prefs::getString("MainMuisc"), "music/mainMusic");
         }},
        // Test room 3: switches and labels.
        {"showInfoText",
         "debug_room3",
         {},
         [](TestRooms& g) {
             const int id = g.view(g.top() + "/infoText").getComponent<showInfoText>()->infoID;
             // Without this, an empty label and an empty table entry would pass as equal.
             EXPECT_FALSE(g.text("infoText").empty());
             EXPECT_EQ(g.text("infoText"), otherInfo::getInfo(id));
         }},
        {"Scene1ControllerBtn3",
         "debug_room3",
         {},
         [](TestRooms& g) { EXPECT_FALSE(g.active("btn3")) << "before Helen's task"; }},
        {"checkDogSJ", "debug_room3", [](TestRooms&) { eng::Prefs::setString("庄园恶犬", "1"); },
         [](TestRooms& g) { EXPECT_TRUE(g.active("dogBox")); }},
        {"setPos", "debug_room3", [](TestRooms&) { eng::Prefs::setFloat("debugSetPos", 7.5f); },
         [](TestRooms& g) { EXPECT_FLOAT_EQ(g.view(g.top() + "/setPos").getComponent<setPos>()->pos, 7.5f); }},
        {"MyFont",
         "debug_room3",
         {},
         [](TestRooms& g) {
             EXPECT_EQ(g.view(g.top() + "/myFont").getComponent<MyFont>()->m_myFont.characterInfo.size(), 3u);
         }},
        {"ShowJumpPagePanel",
         "debug_room3",
         {},
         [](TestRooms& g) {
             // A popup opened under the UI root would add a child there, so an unchanged count
             // shows that nothing came up.
             const int popups = g.get("Canvas_ui/Root").childCount();
             g.tapIn("jumpPage");
             EXPECT_EQ(g.get("Canvas_ui/Root").childCount(), popups) << "the jump panel opens nothing in this game";
         }},
        {"StartShowPJPanel showADTip avatarTalk", "debug_room3", {}, [](TestRooms& g) { EXPECT_TRUE(g.active("inert")); }},
        {"messageBox",
         "debug_room3",
         {},
         [](TestRooms& g) {
             g.tapIn("promptBtn");
             EXPECT_EQ(g.text("prompt/root/message"), otherInfo::getInfo(27));
             g.tapIn("prompt/root/close");
             EXPECT_FALSE(g.active("prompt"));
         }},
        {"ChangeOtherItemState",
         "debug_room3",
         {},
         [](TestRooms&) { EXPECT_TRUE(SQLManager::GetInstance().GetGetItemState("硬币", 2)); }},
        {"addItemByLoad",
         "debug_room3",
         {},
         [](TestRooms& g) {
             g.tapIn("slotBtn", 1.2);
             EXPECT_NE(g.find("Canvas_ui/Root/uiPanel/itemRoot/root/Viewport/root/放大镜"), nullptr);
         }},
        {"initEventno", "debug_room3", [](TestRooms&) { eng::Prefs::setInt("Coin", 1); },
         [](TestRooms& g) { EXPECT_TRUE(g.active("events/Coin")); }},
        {"tiaojiansele",
         "debug_room3",
         {},
         [](TestRooms& g) {
             EXPECT_TRUE(g.active("stepNot"));
             EXPECT_FALSE(g.active("stepDone"));
         }},
        // Test room 4: items and steps.
        {"judgeHasBaoshi",
         "debug_room4",
         {},
         [](TestRooms& g) {
             // No item is handed out beforehand, so the case takes the gate's refusal and expects
             // the success part to stay hidden.
             g.tapIn("gateBtn");
             EXPECT_TRUE(g.active("gateFail"));
             EXPECT_FALSE(g.active("gateOk"));
         }},
        {"putItem_op_new GameInfoDataManager",
         "scene33",
         {},
         [](TestRooms& g) {
             // Much like putCoin, but in a room whose finished part is named putDone, and with the
             // way back to the hub, btn_9, tapped at the end.
             g.holdCoin();
             g.tapIn("put/click", 1.5);
             EXPECT_TRUE(g.active("putDone"));
             EXPECT_GT(SQLManager::GetInstance().GetItemCount("硬币"), 0) << "kept";
             EXPECT_NE(GameInfoDataManager::instance.get(), nullptr) << "the put is recorded for the room";
             g.tapIn("btn_9");
             EXPECT_EQ(g.top(), kHub);
         }},
        {"not_putItem_op", "debug_room4", {}, [](TestRooms& g) { putCoin(g, "not_putItem_op"); }},
        {"not_putItem_op_fix", "debug_room4", {}, [](TestRooms& g) { putCoin(g, "not_putItem_op_fix"); }},
        {"putItem_op_cel", "debug_room4", {}, [](TestRooms& g) { putCoin(g, "putItem_op_cel"); }},
        {"chose1to3",
         "debug_room4",
         {},
         [](TestRooms& g) {
             g.tapIn("pickBtn");
             // The three picks lie directly under the view, hence the empty path; any one of them
             // may be the one shown.
             EXPECT_EQ(g.activeChildren("", {"pickA", "pickB", "pickC"}), 1);
         }},
        {"open_taskPanel",
         "debug_room4",
         {},
         [](TestRooms& g) {
             g.tapIn("taskBook/click");
             EXPECT_NE(g.find("Canvas_ui/Root/uiPanel/taskPanel(Clone)"), nullptr);
         }},
        {"hasqiuying",
         "debug_room4",
         {},
         [](TestRooms& g) {
             g.tapIn("qiuying");
             EXPECT_TRUE(g.active("qiuyingDone"));
         }},
        {"talkActionForEvent",
         "debug_room4",
         {},
         [](TestRooms& g) {
             g.tapIn("eventTalk/click");
             // Both results are needed: the talk alone could open without the event having been
             // sent.
             EXPECT_TRUE(g.active("eventMark")) << "the event reached its listener";
             EXPECT_TRUE(g.talkShown());
         }},
        {"talkActionGuaiLaoTou",
         "debug_room4",
         {},
         [](TestRooms& g) {
             g.tapIn("oldMan/click");
             EXPECT_TRUE(g.talkShown());
         }},
        {"TalkToWatchVideo",
         "debug_room4",
         {},
         [](TestRooms& g) {
             g.tapIn("videoTalkBtn");
             EXPECT_TRUE(g.talkShown());
         }},
        // Test room 5: scene changes and endings.
        {"showOverImage",
         "debug_room5",
         {},
         [](TestRooms& g) {
             g.tapIn("slidesBtn", 0.2);
             // The same component is read again after the wait, so this pointer relies on the
             // slides node staying alive while its picture changes.
             const eng::Image* image = g.view(g.top() + "/slides").getComponent<eng::Image>();
             EXPECT_EQ(image->sprite, "item1/硬币");
             g.advance(2.5);
             EXPECT_NE(image->sprite, "item1/硬币") << "the next picture";
         }},
        {"showOverText",
         "debug_room5",
         {},
         [](TestRooms& g) {
             g.tapIn("creditsBtn", 2);
             EXPECT_GT(g.view(g.top() + "/credits/text").transform().localPosition().y, 10.f);
         }},
        {"GameOver_loadPanel",
         "debug_room5",
         {},
         [](TestRooms& g) {
             g.tapIn("endingBtn");
             EXPECT_NE(g.find("Canvas_ui/Root/gameOverShow(Clone)"), nullptr);
         }},
        {"openSceneOnStart",
         "debug_room5",
         {},
         [](TestRooms& g) {
             g.tapIn("scene33Btn");
             EXPECT_EQ(g.top(), "scene33");
         }},
        {"firstPathOver",
         "debug_room5",
         {},
         [](TestRooms& g) {
             g.tapIn("passBtn", 0.1);
             // From here the room's view can no longer be relied on, so what follows reads the
             // result from GameManager instead of from a path in the room.
             g.runUntilScene("home");
             EXPECT_NE(GameManager::GetInstance().GetIsPassOver(), 0);
         }},
        {"toStartScene",
         "debug_room5",
         {},
         [](TestRooms& g) {
             g.tapIn("homeBtn", 0.1);
             g.runUntilScene("home");
         }},
        {"BoxButton",
         "debug_room5",
         {},
         [](TestRooms& g) {
             eng::GameObject& b = g.view(g.top() + "/boxButton");
             const eng::Vec3 p = b.transform().position();
             // Copied by value before the press, since the renderer's own color changes under it.
             // Only the red channel is compared, so the tint has to alter red.
             const eng::Color before = b.getComponent<eng::SpriteRenderer>()->color;
             g.press(p.x, p.y);
             EXPECT_NE(b.getComponent<eng::SpriteRenderer>()->color.r, before.r) << "tinted while pressed";
             g.release(p.x, p.y);
             EXPECT_EQ(b.getComponent<eng::SpriteRenderer>()->color.r, before.r);
         }},
        {"MoreGameManager",
         "debug_room5",
         {},
         [](TestRooms& g) {
             g.tapIn("moreBtn");
             EXPECT_TRUE(g.active("more"));
             EXPECT_NE(MoreGameManager::instance.get(), nullptr);
         }},
        // Whole-view components.
        {"Event_phone",
         "debug_phone",
         {},
         [](TestRooms& g) {
             // Compared with the component's own source of the message, so a change of wording
             // does not break the case.
             EXPECT_EQ(g.text("info"), Event_phone::message());
             g.tapIn("return");
             EXPECT_EQ(g.top(), kHub);
         }},
        {"zhi1OBJCC",
         "debug_letter",
         {},
         [](TestRooms& g) {
             g.tapIn("return");
             EXPECT_EQ(g.top(), kHub);
         }},
        {"returnOnly s7_guizi5_returnTalk",
         "debug_return",
         {},
         [](TestRooms& g) {
             g.tapIn("return");
             EXPECT_EQ(g.top(), kHub);
         }},
        {"readMessagePanel_old",
         "debug_oldtalk",
         {},
         [](TestRooms& g) {
             EXPECT_EQ(g.text("info/pbj"), otherInfo::getInfo(7));
             g.tapIn("return");
             EXPECT_EQ(g.top(), kHub);
         }},
        // Streets.
        {"playerContral MoveMap", "debug_street1", {}, walkTheStreet},
        {"playerContral3 MoveMap_s5", "debug_street2", {}, walkTheStreet},
        {"playerContral4 MoveMap_s6", "debug_street3", {}, walkTheStreet},
        {"playerContral5", "debug_street4", {}, walkTheStreet},
        // Puzzles.
        {"click_by_one_by btnClick_c",
         "debug_puzzle1",
         {},
         [](TestRooms& g) {
             pressKeys(g, "seq/keys", {"3", "1", "4"}, true);
             EXPECT_TRUE(g.active("debug_puzzle1Done"));
         }},
        {"click_by_one_by_g25",
         "debug_puzzle2",
         {},
         [](TestRooms& g) {
             // Stops after the first key to see its mark, then the next call finishes the same
             // sequence: 3, 1, 4 in all.
             pressKeys(g, "seq/keys", {"3"});
             EXPECT_TRUE(g.active("seq/hand/3"));
             pressKeys(g, "seq/keys", {"1", "4"});
             EXPECT_TRUE(g.active("debug_puzzle2Done"));
         }},
        {"click_by_one_by_move",
         "debug_puzzle3",
         {},
         [](TestRooms& g) {
             pressKeys(g, "seq/keys", {"3", "1", "4"});
             EXPECT_TRUE(g.active("debug_puzzle3Done"));
         }},
        {"click_by_one_by_r_g1",
         "debug_puzzle4",
         {},
         [](TestRooms& g) {
             pressKeys(g, "dials/btn", {"1", "2"});
             // One press has brought dial 2 to 30 degrees. The next call presses it again, so the
             // puzzle is solved after one press on dial 1, two on dial 2 and one on dial 3.
             EXPECT_NEAR(g.view(g.top() + "/dials/btn/2").transform().rotationZ(), 30, 0.5);
             pressKeys(g, "dials/btn", {"2", "3"});
             EXPECT_TRUE(g.active("debug_puzzle4Done"));
         }},
        {"kaijiutong",
         "debug_puzzle5",
         {},
         [](TestRooms& g) {
             pressKeys(g, "row/item", {"2"});
             // Checked after the first tap alone, as an item must open at once and not only when
             // the row is solved.
             EXPECT_TRUE(g.active("row/item/2/开"));
             pressKeys(g, "row/item", {"4", "1"});
             EXPECT_TRUE(g.active("debug_puzzle5Done"));
         }},
        {"changePosOP",
         "debug_puzzle6",
         {},
         [](TestRooms& g) {
             pressKeys(g, "board/btn", {"1", "2"});
             EXPECT_TRUE(g.active("debug_puzzle6Done"));
         }},
        {"pingtuOP_1",
         "debug_puzzle7",
         {},
         [](TestRooms& g) {
             pressKeys(g, "pingtu", {"1", "2"});
             // The path reads as square, then the piece in it: after tapping squares 1 and 2,
             // piece 8 lies in square 1. After tapping 3 and 7, piece 5 must still lie in square
             // 3.
             EXPECT_TRUE(g.active("pingtu/1/8")) << "neighbours swap";
             pressKeys(g, "pingtu", {"3", "7"});
             EXPECT_TRUE(g.active("pingtu/3/5")) << "squares apart do not";
         }},
    };
    return all;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case; without it a failing parameter is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.component << " in " << c.room; }

class TestRoomCase : public ::testing::TestWithParam<Case> {};

// GoogleTest allows only letters, digits and underscores in a parameter's name and refuses
// duplicates. "playerContral MoveMap" becomes playerContral_MoveMap; a character other than a
// space is passed through unchanged.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n = info.param.component;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
}

} // namespace

TEST(TestRooms, TheHubOpensEveryTestRoomAndEachHasItsTitle) {
    TestRooms game;
    game.openRoom(kHub);
    // Held while the other rooms open over the hub, so the loop relies on the hub's view staying
    // alive and keeping its children in order.
    const eng::GameObject& hub = game.view(kHub);
    int rooms = 0;
    for (int i = 0; i < hub.childCount(); ++i) {
        const std::string name = hub.child(i)->name();
        // Keeps only names that start with go_, so titles, notes and other buttons are skipped:
        // go_debug_room2 leads to debug_room2, the part after the third character.
        if (name.rfind("go_", 0) != 0) continue;
        const std::string room = name.substr(3);
        SCOPED_TRACE(room);
        game.openRoom(room);
        EXPECT_FALSE(game.text("title").empty());
        EXPECT_EQ(game.text("note"), otherInfo::getInfo(10401)) << "marked as a test room";
        ++rooms;
    }
    // Keeps the loop from passing when it finds few buttons or none. Adding or removing a room's
    // button in the hub means changing this number.
    EXPECT_EQ(rooms, 20);
}

TEST_P(TestRoomCase, TheComponentDoesWhatItsRoomShows) {
    TestRooms game;
    // An empty before must be skipped, as calling an empty std::function throws. It runs after the
    // game has been created and before the room opens, so that the room's components find the
    // prepared values when they come up.
    if (GetParam().before) GetParam().before(game);
    game.openRoom(GetParam().room);
    GetParam().play(game);
}

// Makes one test per entry, named after its component, so a single one can be picked with a filter
// such as *MyFont.
INSTANTIATE_TEST_SUITE_P(Placed, TestRoomCase, ::testing::ValuesIn(cases()), caseName);
