// The side rooms' puzzles (hidden room, puzzle room, archive) pay for being solved: each solved
// close-up shows francs a player picks up, clear of everything else there is to tap, and the francs
// stay taken across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "core/tutorial/GuideManager.h"
#include "scenes/objects/baseGuizi.h"
#include "tests/scenes/rooms/layout_checks.h"
#include "tests/support/game_harness.h"

namespace {

constexpr const char* kViews = "Canvas_scene/PanelRoot/";
constexpr const char* kCoinPanel = "Canvas_ui/Root/getCoinPanel(Clone)";

struct Puzzle {
    std::string room; // the study's hotspot that leads to the room, and the room
    int hotspot;      // the room's hotspot that opens the close-up
    std::string view, puzzle;
    std::string first = ""; // a tap that brings the puzzle out, where it starts hidden
};

const std::vector<Puzzle> kPuzzles = {
    {"btn_11 scene5", 1, "s5_guizi1", "lamps"},
    {"btn_11 scene5", 2, "s5_guizi2", "dial"},
    {"btn_11 scene5", 3, "s5_guizi3", "keypad"},
    {"btn_11 scene5", 4, "s5_guizi4", "wheels"},
    {"btn_11 scene5", 5, "s5_guizi5", "form"},
    {"btn_11 scene5", 6, "s5_guizi6", "tower"},
    {"btn_12 scene6", 1, "s6_kaimen", "door"},
    {"btn_12 scene6", 2, "s6_move_fk", "tiles"},
    {"btn_12 scene6", 3, "s6_move_fk_g1", "tilesMid"},
    {"btn_12 scene6", 4, "s6_pic_ro", "ro"},
    {"btn_12 scene6", 5, "s6_pic_ro1", "ro1"},
    {"btn_12 scene6", 6, "s6_pic_ro_g1", "ro6"},
    {"btn_12 scene6", 10, "s6_change_picture", "pics"},
    {"btn_12 scene6", 11, "s6_knob", "knob"},
    {"btn_12 scene6", 12, "s6_slider_lock", "lock"},
    {"btn_12 scene6", 13, "s6_slider_ok", "okLock"},
    {"btn_12 scene6", 14, "s6_slider_popup", "popup", "opener/click"},
    {"btn_13 scene8", 2, "s8_guizi2", "wujiao"},
    {"btn_13 scene8", 4, "s8_guizi4", "jishu"},
    {"btn_13 scene8", 5, "s8_guizi5", "jiexian"},
    {"btn_13 scene8", 6, "s8_guizi6", "qiuqiu"},
    {"btn_13 scene8", 10, "s8_guizi10", "suo"},
    {"btn_13 scene8", 11, "s8_guizi11", "daba"},
    {"btn_13 scene8", 12, "s8_guizi12", "jietuo"},
    {"btn_13 scene8", 13, "s8_guizi13", "guizi"},
    {"btn_13 scene8", 14, "s8_guizi14", "suokong"},
};

struct SideRoom : GameHarness {
    explicit SideRoom(const Puzzle& p) : p_(p) {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        enter();
    }
    // From wherever the level opens, through the study and the room to the close-up.
    void enter() {
        enterLevel(1);
        while (stack().size() > 1) tapView(top() + (find(kViews + top() + "/return") ? "/return" : "/return11"));
        const std::string studyHotspot = p_.room.substr(0, p_.room.find(' '));
        const std::string room = p_.room.substr(p_.room.find(' ') + 1);
        if (top() == "scene1") tapView("scene1/" + studyHotspot);
        ASSERT_EQ(top(), room);
        tapView(room + "/btn_" + std::to_string(p_.hotspot));
        ASSERT_EQ(top(), p_.view);
    }
    std::vector<std::string> stack() {
        std::vector<std::string> out;
        for (auto& v : PanelManager::GetInstance().panelList) out.push_back(v ? v->name() : "(gone)");
        return out;
    }
    std::string top() { return stack().back(); }
    void tapView(const std::string& path, double settle = 0.7) {
        tap(kViews + path);
        advance(settle);
    }
    std::string coin() const { return std::string(kViews) + p_.view + "/reward/coin"; }
    // The puzzle's solved path, as each puzzle's own test plays it to the end.
    void solve() {
        if (!p_.first.empty()) tapView(p_.view + "/" + p_.first);
        auto* g = get(std::string(kViews) + p_.view + "/" + p_.puzzle).getComponent<baseGuizi>();
        ASSERT_NE(g, nullptr);
        g->OtherCheck();
        advance(0.7);
    }
    const Puzzle& p_;
};

} // namespace

TEST(SideRoomRewards, EverySolvedPuzzleLeavesFrancsToPickUpOnce) {
    for (const Puzzle& p : kPuzzles) {
        SCOPED_TRACE(p.view);
        SideRoom game(p);
        if (p.view != "s8_guizi13") { // the cabinet shakes itself open as soon as it is shown
            EXPECT_FALSE(game.canTap(game.coin())) << "nothing to take before it is solved";
        }
        game.solve();
        ASSERT_TRUE(game.canTap(game.coin()));

        std::vector<std::string> overlaps;
        layout::findOverlaps(layout::tappablesOf(game.get(std::string(kViews) + p.view)), nullptr, overlaps);
        for (const std::string& o : overlaps) ADD_FAILURE() << o;

        const int gold = GameManager::GetInstance().getGoldCount();
        game.tap(game.coin());
        game.advance(0.5);
        ASSERT_TRUE(game.canTap(std::string(kCoinPanel) + "/root/getBtn")) << "the found-francs reward opens";
        game.tap(std::string(kCoinPanel) + "/root/getBtn");
        game.advance(0.6);
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + 5);
        EXPECT_FALSE(game.canTap(game.coin()));

        game.restartGame();
        game.enter();
        EXPECT_TRUE(game.find(std::string(kViews) + p.view + "/reward")->activeInHierarchy())
            << "the view is rebuilt solved";
        EXPECT_FALSE(game.canTap(game.coin())) << "the francs were taken";
    }
}
