// What opens over a room of the sample level stays within a player's reach too: each talk line, each
// choice and each popup the level and its HUD open, shown over a room with the HUD. Its own buttons
// do not overlap one another, its labels fit their boxes and no other part of it covers one of them
// in part, and nothing of it lies over a button of the room or the HUD that a player can still tap
// while it is up (a modal popup's full-screen mask makes everything under it untappable). A notice
// that stays up while the player goes on playing keeps clear of the HUD's buttons and the item bar.
// Both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/texts/talkInfos.h"
#include "engine/services/device_service.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "menus/store/TalkToWatchVideo.h"
#include "menus/store/rewardMessage.h"
#include "puzzles/fishing/fishing.h"
#include "scenes/hud/showAdManager.h"
#include "scenes/hud/uiManager.h"
#include "scenes/rooms/gameSceneManager.h"
#include "tests/scenes/rooms/drawn_labels.h"
#include "tests/scenes/rooms/layout_checks.h"

using namespace layout;

namespace {

// ---- what is shown over the room ---------------------------------------------------------------

// The faults of one screen: the panels `over` shown over the room and the HUD.
class Screen {
public:
    Screen(GameHarness& game, std::vector<const eng::GameObject*> over, bool staysWhilePlaying)
        : game_(game), over_(std::move(over)), stays_(staysWhilePlaying) {}

    void check(std::vector<std::string>& found) {
        std::vector<Tappable> own;
        std::vector<Part> parts;
        bool modal = false;
        for (const eng::GameObject* p : over_) {
            for (Tappable& t : tappablesOf(*p)) own.push_back(std::move(t));
            for (Part& part : partsOf(*p)) parts.push_back(std::move(part));
            modal = modal || hasModalMask(*p);
        }
        findOverlaps(own, nullptr, found);
        findCoveredLabels(parts, found);
        if (stays_ && modal) found.push_back(names() + " blocks the room while the player goes on playing");
        findCoveredButtons(parts, stillTappable(modal), found);
        findDrawnOverHud(parts, own, found);
        if (stays_) findOverItemBar(parts, found);
    }

#if GAME_WITH_SDL
    void checkLabels(DrawnLabels& drawn, const std::string& what, std::vector<std::string>& found) const {
        drawn.check(what, found, over_);
    }
#endif

private:
    // A part over a button a tap still reaches. A notice may show over the room where it takes no
    // taps; never over the HUD.
    void findCoveredButtons(const std::vector<Part>& parts, const std::vector<Tappable>& open,
                            std::vector<std::string>& found) const {
        const eng::GameObject* hud = game_.find("Canvas_ui");
        for (const Part& p : parts)
            for (const Tappable& t : open)
                if (hasArea(clip(p.rect, t.rect)) && (!stays_ || p.hits || (hud && within(t.node, *hud))))
                    found.push_back(p.path + " " + describe(p.rect) + (p.hits ? " takes the taps on " : " lies over ") +
                                    t.path + " " + describe(t.rect) + ", which a player can still tap");
    }

    // Under a modal mask the HUD still shows, dimmed: no button or label of the panel is drawn over
    // one of its buttons, unless on the panel's own window, which hides it.
    void findDrawnOverHud(const std::vector<Part>& parts, const std::vector<Tappable>& own,
                          std::vector<std::string>& found) const {
        std::set<const eng::GameObject*> buttons;
        for (const Tappable& t : own) buttons.insert(t.node);
        const std::vector<Tappable> hudButtons = shownHudButtons();
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i].label && !buttons.count(parts[i].node)) continue;
            for (const Tappable& t : hudButtons) {
                const Rect area = clip(parts[i].rect, t.rect);
                if (hasArea(area) && !onOwnBackdrop(parts, i, area))
                    found.push_back(parts[i].path + " " + describe(parts[i].rect) + " is drawn over the HUD's " + t.path +
                                    " " + describe(t.rect));
            }
        }
    }

    void findOverItemBar(const std::vector<Part>& parts, std::vector<std::string>& found) const {
        const eng::GameObject* bar = game_.find("Canvas_ui/Root/uiPanel/itemRoot");
        if (!bar || !bar->activeInHierarchy()) return;
        const Rect r = worldBounds(*bar);
        for (const Part& p : parts)
            if (hasArea(clip(p.rect, r)))
                found.push_back(p.path + " " + describe(p.rect) + " covers the item bar " + describe(r));
    }

    bool isOver(const eng::GameObject* o) const {
        for (const eng::GameObject* p : over_)
            if (within(o, *p)) return true;
        return false;
    }

    // The room's and the HUD's tappable nodes a tap still reaches: under a modal mask only those
    // drawn above it; beside a notice all of them (what the notice hides of one is the fault).
    std::vector<Tappable> stillTappable(bool modal) const {
        std::vector<Tappable> out;
        for (const auto& root : game_.world().roots())
            for (Tappable& t : tappablesOf(*root))
                if (!isOver(t.node) && (!modal || reachable(game_, t))) out.push_back(std::move(t));
        return out;
    }

    std::vector<Tappable> shownHudButtons() const {
        std::vector<Tappable> out;
        if (const eng::GameObject* hud = game_.find("Canvas_ui"))
            for (Tappable& t : tappablesOf(*hud))
                if (!isOver(t.node)) out.push_back(std::move(t));
        return out;
    }

    std::string names() const {
        std::string s;
        for (const eng::GameObject* p : over_) s += (s.empty() ? "" : ", ") + pathOf(*p);
        return s;
    }

    GameHarness& game_;
    std::vector<const eng::GameObject*> over_;
    bool stays_;
};

void report(const std::string& what, std::vector<std::string> found) {
    sortUnique(found);
    for (const std::string& f : found) ADD_FAILURE() << what << ": " << f;
}

// Every node of the world, to tell what an action opened.
void collectNodes(const eng::GameObject& o, std::set<const eng::GameObject*>& out) {
    out.insert(&o);
    for (int i = 0; i < o.childCount(); ++i) collectNodes(*o.child(i), out);
}
std::set<const eng::GameObject*> allNodes(GameHarness& game) {
    std::set<const eng::GameObject*> out;
    for (const auto& root : game.world().roots()) collectNodes(*root, out);
    return out;
}

// The active trees that are new since `before` (the tap effect aside).
void collectNew(const eng::GameObject& o, const std::set<const eng::GameObject*>& before,
                std::vector<const eng::GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (!before.count(&o)) {
        if (o.name().rfind("clickEffect", 0) != 0) out.push_back(&o);
        return;
    }
    for (int i = 0; i < o.childCount(); ++i) collectNew(*o.child(i), before, out);
}
std::vector<const eng::GameObject*> openedSince(GameHarness& game, const std::set<const eng::GameObject*>& before) {
    std::vector<const eng::GameObject*> out;
    for (const auto& root : game.world().roots()) collectNew(*root, before, out);
    return out;
}

// ---- the talks, choices and tips the level plays -----------------------------------------------

struct LevelTexts {
    std::set<int> talks;
    std::map<int, int> choices; // choice id -> options shown
    std::set<int> tips;
};

void scan(const nlohmann::json& j, LevelTexts& out) {
    if (j.is_array())
        for (const auto& e : j) scan(e, out);
    if (!j.is_object()) return;
    auto id = [&j](const char* key) { return j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0; };
    for (const char* key : {"talkID", "talkId", "deadToLiveTalkId"})
        if (id(key) > 0) out.talks.insert(id(key));
    if (id("SeleID") > 0) out.choices[id("SeleID")] = id("seleNumb") > 0 ? id("seleNumb") : 2;
    if (id("tipID") > 0) out.tips.insert(id("tipID"));
    for (const auto& [key, value] : j.items()) scan(value, out);
}

// What the level's content plays, and what its HUD plays by itself (the offer of a video).
LevelTexts levelTexts() {
    LevelTexts out;
    for (const std::string& view : levelViews()) {
        std::ifstream in(std::filesystem::path(GAME_CONTENT_DIR) / "game1/scene" / (view + ".json"));
        scan(nlohmann::json::parse(in, nullptr, false), out);
    }
    out.talks.insert(showAdManager::kAdsTalkId);
    out.choices[TalkToWatchVideo::kChoiceId] = 2;
    return out;
}

class SamplePopupLayout : public ::testing::TestWithParam<std::string> {};

} // namespace

// Each talk of the level, line by line once the line has been typed, over the study with the HUD;
// then each choice.
TEST_P(SamplePopupLayout, TalksAndChoicesOverARoomLeaveEveryButtonFreeAndEveryLabelInItsBox) {
    Level game(GetParam());
    const LevelTexts texts = levelTexts();
    ASSERT_FALSE(texts.talks.empty());
#if GAME_WITH_SDL
    DrawnLabels drawn;
#endif
    auto& gm = GameManager::GetInstance();
    for (int id : texts.talks) {
        const auto* lines = talkInfos::getTalkList(id);
        ASSERT_TRUE(lines && !lines->empty()) << "talk " << id << " has no lines";
        gm.showTalk(id, nullptr, "Canvas_ui/Root");
        eng::GameObject* panel = GameManager::talkPanelOBJ.get();
        ASSERT_NE(panel, nullptr) << "talk " << id;
        std::vector<std::string> found;
        for (size_t line = 0; line < lines->size() && GameManager::talkPanelOBJ; ++line) {
            eng::GameObject* next = panel->findChild("next");
            ASSERT_NE(next, nullptr);
            for (int wait = 0; wait < 60 && !next->activeSelf(); ++wait) game.advance(0.5);
            ASSERT_TRUE(next->activeSelf()) << "talk " << id << " line " << line << " is never typed out";
            game.advance(0.5); // the portraits settle
            Screen screen(game, {panel}, false);
            screen.check(found);
#if GAME_WITH_SDL
            screen.checkLabels(drawn, "line " + std::to_string(line), found);
#endif
            game.tap(pathOf(*next));
        }
        game.advance(1);
        ASSERT_FALSE(GameManager::talkPanelOBJ) << "talk " << id << " is still open after its last line";
        report("talk " + std::to_string(id), found);
    }
    for (const auto& [id, options] : texts.choices) {
        gm.showSele(
            id, [](int) {}, options);
        eng::GameObject* panel = GameManager::SelePanelOBJ.get();
        ASSERT_NE(panel, nullptr) << "choice " << id;
        game.advance(1);
        std::vector<std::string> found;
        Screen screen(game, {panel}, false);
        screen.check(found);
#if GAME_WITH_SDL
        screen.checkLabels(drawn, "shown", found);
#endif
        report("choice " + std::to_string(id), found);
        eng::Engine::current().world().destroy(panel);
        game.advance(0.1);
    }
}

// ---- the popups ---------------------------------------------------------------------------------

namespace {

// How the game opens a popup over a room; what it opened is found as the trees new in the world,
// unless the opener names the nodes it showed.
struct PopupCase {
    std::string name;
    std::function<std::vector<const eng::GameObject*>(GameHarness&)> open;
    bool staysWhilePlaying = false;
};

using Opened = std::vector<const eng::GameObject*>;

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

PopupCase hudButton(std::string name, std::string button) {
    return {std::move(name), [button](GameHarness& game) {
                game.tap("Canvas_ui/Root/uiPanel/" + button);
                return Opened{};
            }};
}

PopupCase byGame(std::string name, std::function<void()> open, bool stays = false) {
    return {std::move(name),
            [open](GameHarness&) {
                open();
                return Opened{};
            },
            stays};
}

// The shared message box is made hidden as the level opens and shown again for each message.
PopupCase message(std::string name, std::function<void(GameHarness&)> show) {
    return {std::move(name), [show](GameHarness& game) {
                show(game);
                game.advance(0.5);
                return Opened{GameManager::messageShowObj.get()};
            }};
}

GameManager& gm() { return GameManager::GetInstance(); }

void showFishingResult(const std::string& title, const std::string& message, const std::string& sprite,
                       const std::string& item, bool isFish) {
    eng::GameObject* box = PanelManager::GetInstance().LoadOther("Prefabs/public/messageFashBox",
                                                                 eng::Engine::current().world().find("Canvas_ui/Root"));
    if (auto* show = box ? box->getComponent<messageFashShow>() : nullptr)
        show->showMessage(title, message, sprite, item, isFish);
}

eng::GameObject* openOnUiRoot(const char* path) {
    return PanelManager::GetInstance().LoadOther(path, eng::Engine::current().world().find("Canvas_ui/Root"));
}

std::vector<PopupCase> popupCases() {
    std::vector<PopupCase> cases = {
        hudButton("store", "storeBtn"),
        hudButton("goldStore", "Button_Gold"),
        hudButton("settings", "Button_setting"),
        hudButton("wheel", "Button_WheelSurf"),
        hudButton("taskBook", "btn_task"),
        hudButton("mail", "mailBtn"),
        hudButton("rating", "PJBtn"),
        hudButton("walkthrough", "Button_help"),
        message("videoReward", [](GameHarness& game) { game.tap("Canvas_ui/Root/uiPanel/Button_vedio/Button"); }),
        hudButton("sound", "mask/root2/Button_voice"),
        hudButton("achievements", "mask/root2/chenjiu"),
        hudButton("removeAds", "mask/root/Button_removeAD"),
        byGame("getCoin", [] { gm().showGetCoinPanel(5, 2); }),
        message("messageGoldShort",
                [](GameHarness&) { gm().showMessage(otherInfo::getInfo(26), otherInfo::getInfo(515), 1); }),
        message("messageBought", [](GameHarness&) { gm().showMessage(otherInfo::getInfo(517), otherInfo::getInfo(522)); }),
        message("messageRestored", [](GameHarness&) { gm().showMessage(otherInfo::getInfo(517), otherInfo::getInfo(518)); }),
        message("messageTowerLeft", [](GameHarness&) { gm().showMessage(otherInfo::getInfo(26), otherInfo::getInfo(520)); }),
        message("messageReward", [](GameHarness&) { rewardMessage::show(100); }),
        byGame("messageWithAction",
               [] {
                   gm().showMessageHaveCB(otherInfo::getInfo(26), otherInfo::getInfo(515), otherInfo::getInfo(523), [] {});
               }),
        byGame("videoOffer", [] { gm().showSDPanel(); }),
        byGame("noVideo", [] { gm().showNoAdsPanel(); }),
        byGame("fishingCatch",
               [] {
                   showFishingResult(otherInfo::getInfo(517), otherInfo::getInfo(526), "item1/g1_fish_1", "g1_fish_1", true);
               }),
        byGame("fishingNothing", [] { showFishingResult(otherInfo::getInfo(524), otherInfo::getInfo(525), "", "", false); }),
        {"noNetwork",
         [](GameHarness& game) {
             game.device().setReachable(false);
             gm().showNoNetPanel(gm().NetTimeId, nullptr);
             return Opened{};
         }},
        byGame("death", [] { gm().showDead(1, 0, "", 0); }),
        byGame("gameOverFade", [] { openOnUiRoot("Prefabs/public/heiping"); }),
        byGame("ending", [] { openOnUiRoot("Prefabs/public/gameOverShow"); }),
        byGame(
            "taskNotice", [] { gm().showUpdataSJ(); }, true),
        {"pointers",
         [](GameHarness& game) {
             uiManager::instance->ShowLeftHand();
             uiManager::instance->ShowRightHand();
             return Opened{&game.get("Canvas_ui/Root/uiPanel/向左指"), &game.get("Canvas_ui/Root/uiPanel/向右指")};
         },
         true},
    };
    for (int tip : levelTexts().tips) {
        cases.push_back(byGame(
            "tip" + std::to_string(tip), [tip] { gm().showTip(tip); }, true));
        cases.push_back(byGame(
            "timedTip" + std::to_string(tip), [tip] { gm().showTip(tip, 2, nullptr); }, true));
    }
    return cases;
}

class SampleLevelPopups : public ::testing::TestWithParam<std::tuple<PopupCase, std::string>> {};

} // namespace

TEST_P(SampleLevelPopups, PopupOverARoomLeavesEveryButtonFreeAndEveryLabelInItsBox) {
    const auto& [popup, lang] = GetParam();
    Level game(lang);
    widestCounters();
    const auto before = allNodes(game);
    Opened opened = popup.open(game);
    game.advance(1); // scaled in
    if (opened.empty()) opened = openedSince(game, before);
    ASSERT_FALSE(opened.empty()) << popup.name << " opened nothing";
    std::vector<std::string> found;
    Screen screen(game, opened, popup.staysWhilePlaying);
    screen.check(found);
#if GAME_WITH_SDL
    DrawnLabels drawn;
    screen.checkLabels(drawn, "over the study", found);
    if (popup.staysWhilePlaying)
        // A notice stays up while the player moves on: it must read over every room.
        for (const std::string& room : levelViews()) {
            if (!isRoom(room)) continue;
            gameSceneManager::instance->showPanel(room, true, true);
            game.advance(0.05); // a timed notice is still up, not yet fading
            screen.checkLabels(drawn, "over " + room, found);
        }
#endif
    report(popup.name, found);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SamplePopupLayout, ::testing::Values("zh", "en"));
INSTANTIATE_TEST_SUITE_P(BothLanguages, SampleLevelPopups,
                         ::testing::Combine(::testing::ValuesIn(popupCases()), ::testing::Values("zh", "en")),
                         [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param); });

// ---- the home menu -----------------------------------------------------------------------------

namespace {

struct HomeCase {
    std::string name;
    std::string button; // under the menu's root; empty: the menu itself
    GameHarness::Player player = GameHarness::Player::Returning;
};
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

const std::vector<HomeCase> kHomeCases = {
    {"menu", ""},
    {"firstStart", "", GameHarness::Player::FirstStart}, // the daily reward and the consent over it
    {"store", "removeAd_btn"},
    {"shop", "Store_btn"},
    {"goldPlus", "Gold/add"},
    {"sound", "voice_btn"},
    {"about", "about_btn"},
    {"support", "sport_btn"},
    {"reset", "reData_btn"},
    {"share", "share_btn"},
    {"whatsNew", "showGX/about_btn"},
    {"restart", "start_btn"}, // once the case is solved
};

class HomeMenuLayout : public ::testing::TestWithParam<std::tuple<HomeCase, std::string>> {};

} // namespace

// The home menu and each popup its buttons open, with the gold at its widest: every label reads.
TEST_P(HomeMenuLayout, EveryLabelOfTheMenuAndItsPopupsReads) {
    const auto& [home, lang] = GetParam();
    GameHarness game(inLanguage(lang), home.player);
    if (home.name == "restart") eng::Prefs::setInt("IsPassOver", 1);
    widestCounters();
    game.advance(1.5);
    const eng::GameObject& menu = game.get("Canvas_ui/Root/homePanel");
    std::vector<const eng::GameObject*> scope{&menu};
    if (!home.button.empty()) {
        const auto before = allNodes(game);
        game.tap("Canvas_ui/Root/homePanel/root/" + home.button);
        game.advance(1.5);
        scope = openedSince(game, before);
        if (home.name == "whatsNew") scope = {&game.get("Canvas_ui/Root/homePanel/root/showGX/gx")}; // slides in
        ASSERT_FALSE(scope.empty()) << home.name << " opened nothing";
    } else if (home.player == GameHarness::Player::FirstStart) {
        scope = {&game.get("Canvas_ui/Root")};
    }
    std::vector<std::string> found;
#if GAME_WITH_SDL
    DrawnLabels drawn;
    drawn.check("home menu", found, scope);
#endif
    report(home.name, found);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HomeMenuLayout,
                         ::testing::Combine(::testing::ValuesIn(kHomeCases), ::testing::Values("zh", "en")),
                         [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param); });

// The task-updated notice comes up while a player looks at a room or a close-up: it keeps clear of
// the view's title.
TEST(SampleLevelNotice, TheTaskNoticeLeavesEveryViewsTitleFree) {
    Level game("en");
    gm().showUpdataSJ();
    game.advance(0.2);
    const eng::GameObject* notice = gm().UpdataSJ.get();
    ASSERT_NE(notice, nullptr);
    const Rect at = worldBounds(*notice); // where it shows over every view
    for (const std::string& name : levelViews()) {
        eng::GameObject* view = gameSceneManager::instance->showPanel(name, isRoom(name), true);
        ASSERT_NE(view, nullptr) << name;
        game.advance(0.2);
        const eng::GameObject* title = view->findChild("title");
        if (!title || !title->activeInHierarchy()) continue;
        EXPECT_FALSE(at.overlaps(worldBounds(*title)))
            << name << ": the notice " << describe(at) << " covers the title " << describe(worldBounds(*title));
    }
}
