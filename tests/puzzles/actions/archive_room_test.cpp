/*
 * Plays the archive room from entering it to the finished key: its boards, the timed targets, the
 * lock, and the key mended from two pieces. Progress shows in three places that have to agree: the
 * saved step of a hotspot, the objects visible in its view, and the item bar. A step reads -1
 * until it is completed and 1 afterwards. Several tests leave and re-enter the room, so that the
 * views must be rebuilt from the save alone.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/actions/archive_fixture.h"
#include "engine/ui/text.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "scenes/rooms/gameSceneManager.h"

TEST(ArchiveRoom, TheStudyLeadsToTheArchiveAndBack) {
    Archive game;
    // The stack lists the bottom view first: the archive lies on top of the study, and going back
    // uncovers the study.
    EXPECT_EQ(game.stack(), (std::vector<std::string>{"scene1", "scene8"}));
    EXPECT_EQ(game.get(std::string(Archive::kViews) + "scene8/title").getComponent<eng::Text>()->text, "档案室");
    game.tapView("scene8/btn_9");
    EXPECT_EQ(game.top(), "scene1");
    EXPECT_EQ(game.get(std::string(Archive::kViews) + "scene1/btn_13/label").getComponent<eng::Text>()->text, "档案室");
}

// The boards solved as a player taps: each completes once, hides itself and saves its room step.
TEST(ArchiveRoom, EachBoardIsSolvedByTapsAndStaysSolved) {
    struct Case {
        int hotspot;
        const char* board;
        std::vector<const char*> taps; // under the board
    };
    // The order of taps matters. The wire board, for instance, takes them in pairs, one from btn
    // and one from btn2: 1 to 2, 2 to 3, 3 to 1 and 4 to 4.
    const Case cases[] = {
        {1, "jiugongge", {"btnRoot/1", "btnRoot/3", "btnRoot/5", "btnRoot/7", "btnRoot/9"}},
        {2, "wujiao", {"btn/3", "btn/5", "btn/7"}},
        {3, "wudeng", {"btn3", "btn4", "btn2", "btn1"}},
        {4, "jishu", {"btn1", "btn2", "btn1", "btn2", "btn3"}},
        {5, "jiexian", {"btn/1", "btn2/2", "btn/2", "btn2/3", "btn/3", "btn2/1", "btn/4", "btn2/4"}},
        {6, "qiuqiu", {"btn/1", "btn/1", "btn/1", "btn/2"}},
    };
    Archive game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        game.open(c.hotspot);
        const std::string view = "s8_guizi" + std::to_string(c.hotspot) + "/";
        ASSERT_TRUE(game.shown(view + c.board));
        for (size_t i = 0; i < c.taps.size(); ++i) {
            // Checked before every tap, so a board that gives in to the first few taps of its
            // solution fails here.
            EXPECT_EQ(game.step(c.hotspot), -1) << "locked before tap " << i;
            game.tapView(view + c.board + "/" + c.taps[i], 0.3);
        }
        EXPECT_EQ(game.step(c.hotspot), 1);
        EXPECT_FALSE(game.shown(view + c.board));
        EXPECT_TRUE(game.shown(view + "done"));
        game.back();
    }
    EXPECT_TRUE(game.inBar("g1_yaoshi1")) << "the lamp grid gave a key piece";
    EXPECT_TRUE(game.inBar("g1_yaoshi2")) << "so did the five lamps";

    // All boards are solved first and the room is re-entered once, so the steps also have to
    // survive beside each other in the save.
    game.reenter();
    for (const Case& c : cases) {
        game.open(c.hotspot);
        const std::string view = "s8_guizi" + std::to_string(c.hotspot) + "/";
        EXPECT_FALSE(game.shown(view + c.board)) << c.board << " rebuilt from the save";
        EXPECT_TRUE(game.shown(view + "done"));
        game.back();
    }
}

TEST(ArchiveRoom, AWrongBoardStaysLocked) {
    Archive game;
    game.open(2);
    for (const char* t : {"btn/2", "btn/1", "btn/5", "btn/9"}) game.tapView(std::string("s8_guizi2/wujiao/") + t, 0.3);
    EXPECT_EQ(game.step(2), -1);
    EXPECT_TRUE(game.shown("s8_guizi2/wujiao"));
    game.back();
    game.open(10);
    // The full solution starts with four presses up; confirming after two picks a pin that is
    // already up and must leave the lock shut.
    for (const char* t : {"btn/shang", "btn/shang", "btn/ok"}) game.tapView(std::string("s8_guizi10/suo/") + t);
    EXPECT_EQ(game.step(10), -1) << "pin 3 is already up: the wrong pin";
    EXPECT_TRUE(game.shown("s8_guizi10/suo"));
}

TEST(ArchiveRoom, TheLockOpensPinByPin) {
    Archive game;
    game.open(10);
    const std::string lock = "s8_guizi10/suo/btn/";
    // Three runs, each closed by ok: four presses up, three down, two up. Every run starts from
    // where the one before it stopped.
    for (const char* t : {"shang", "shang", "shang", "shang", "ok", "xia", "xia", "xia", "ok", "shang", "shang", "ok"})
        game.tapView(lock + t, 0.6);
    EXPECT_EQ(game.step(10), 1);
    EXPECT_TRUE(game.shown("s8_guizi10/done"));
}

TEST(ArchiveRoom, TheQuickTargetsAreWonOrLostByTheClock) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick);
        Archive game;
        game.tap(std::string(Archive::kViews) + "scene8/btn_11"); // the first target starts growing
        for (const char* t : {"t1", "t2", "t3"}) {
            // 0.2 seconds lets a target grow enough to be hit, while 1.1 lies beyond the roughly
            // one second it is given.
            game.advance(quick ? 0.2 : 1.1);
            // After a lost round the target may be gone already; tapping it would then fail the
            // test for the wrong reason.
            if (!game.shown(std::string("s8_guizi11/daba/") + t)) break;
            game.tap(std::string(Archive::kViews) + "s8_guizi11/daba/" + t);
        }
        game.advance(0.5);
        EXPECT_EQ(game.step(11), quick ? 1 : -1);
        EXPECT_EQ(game.shown("s8_guizi11/done"), quick);
        EXPECT_EQ(game.shown("s8_guizi11/daba/fail"), !quick);
    }
}

// A round lost to the clock offers another, as often as the player likes; the round that is won
// completes the step and leaves its francs, and the view comes back solved.
TEST(ArchiveRoom, ALostRoundOfQuickTargetsCanBeTriedAgain) {
    Archive game;
    const std::string view = std::string(Archive::kViews) + "s8_guizi11/";
    // The round being played: the newest one laid over the first board, or that board.
    auto round = [&]() -> eng::GameObject& {
        const auto& rounds = game.get(view + "rounds");
        // Searched from the newest child backwards, because the copies of lost rounds stay under
        // rounds and are only hidden. With none active, the round is the view itself; the substr
        // drops the trailing slash from its path.
        for (int i = rounds.childCount() - 1; i >= 0; --i)
            if (rounds.child(i)->activeSelf()) return *rounds.child(i);
        return game.get(view.substr(0, view.size() - 1));
    };
    auto part = [&](const std::string& path) { return round().find(path); };
    // round gives an object and not a path, so the tap goes to the object's position on screen.
    // The assertion leaves only this lambda when the part is missing.
    auto tapPart = [&](const std::string& path) {
        eng::GameObject* o = part(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        const auto at = o->transform().position();
        game.tapAt(at.x, at.y);
    };

    game.open(11);
    for (int lost = 0; lost < 2; ++lost) {
        SCOPED_TRACE(lost);
        game.advance(1.5); // the first target grows past its time
        ASSERT_TRUE(part("daba/fail")->activeInHierarchy()) << "too slow";
        tapPart("daba/fail/retry/click");
        game.advance(0.1);
        EXPECT_EQ(game.step(11), -1);
        EXPECT_TRUE(part("daba/t1")->activeInHierarchy()) << "a new round starts at once";
        EXPECT_FALSE(part("daba/fail")->activeInHierarchy());
    }
    // The first board is not a copy, so two lost rounds have added exactly two.
    EXPECT_EQ(game.get(view + "rounds").childCount(), 2);
    EXPECT_FALSE(game.shown("s8_guizi11/daba/fail")) << "the first round's notice is gone";
    // tapPart looks the round up again each time, so these taps land in the second copy, the one
    // now being played.
    for (const char* t : {"daba/t1", "daba/t2", "daba/t3"}) {
        game.advance(0.2);
        tapPart(t);
    }
    game.advance(0.5);
    EXPECT_EQ(game.step(11), 1);
    EXPECT_TRUE(game.shown("s8_guizi11/done"));
    EXPECT_FALSE(part("daba")->activeInHierarchy());
    tapPart("reward/coin");
    game.advance(0.5);
    ASSERT_TRUE(game.canTap("Canvas_ui/Root/getCoinPanel(Clone)/root/getBtn")) << "the round leaves its francs";
    game.tap("Canvas_ui/Root/getCoinPanel(Clone)/root/getBtn");
    game.advance(0.6);

    game.reenter();
    game.open(11);
    EXPECT_TRUE(game.shown("s8_guizi11/done")) << "rebuilt solved";
    EXPECT_TRUE(game.shown("s8_guizi11/reward"));
    EXPECT_FALSE(game.shown("s8_guizi11/reward/coin")) << "the francs were taken";
    EXPECT_FALSE(game.shown("s8_guizi11/daba"));
    // Copies are not part of the save: only the completed step is, and the rebuilt view shows it
    // on the original objects.
    EXPECT_EQ(game.get(view + "rounds").childCount(), 0);
}

TEST(ArchiveRoom, TheTiedManWrigglesFreeAfterThreeTaps) {
    Archive game;
    game.open(12);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(game.step(12), -1);
        // A wriggle takes about 1.5 seconds and ignores taps meanwhile, so each tap waits 1.6
        // before the next. The step is saved when the third wriggle ends.
        game.tapView("s8_guizi12/jietuo", 1.6);
    }
    EXPECT_EQ(game.step(12), 1);
    EXPECT_TRUE(game.shown("s8_guizi12/done"));
}

TEST(ArchiveRoom, TheCabinetShakesItselfOpen) {
    Archive game;
    game.open(13);
    EXPECT_FALSE(game.shown("s8_guizi13/done"));
    // Nobody taps here: opening the view starts the shake, and its end alone completes the step.
    game.advance(2.1);
    EXPECT_EQ(game.step(13), 1);
    EXPECT_TRUE(game.shown("s8_guizi13/done"));
}

namespace {

// The two key pieces, won from the lamp grid and the five lamps.
void winThePieces(Archive& game) {
    // Solves hotspots 1 and 3 with the same taps as the table of boards above. The assertions at
    // the end leave only this helper, so a caller goes on even if a piece is missing.
    game.open(1);
    for (const char* t : {"1", "3", "5", "7", "9"}) game.tapView(std::string("s8_guizi1/jiugongge/btnRoot/") + t, 0.3);
    game.back();
    game.open(3);
    for (const char* t : {"btn3", "btn4", "btn2", "btn1"}) game.tapView(std::string("s8_guizi3/wudeng/") + t, 0.3);
    game.back();
    ASSERT_TRUE(game.inBar("g1_yaoshi1"));
    ASSERT_TRUE(game.inBar("g1_yaoshi2"));
}

const std::string kSui = "Event_g1_suiKey/";

} // namespace

TEST(ArchiveRoom, ThePiecesAssembleIntoTheKeyOnce) {
    Archive game;
    winThePieces(game);
    game.tapSlot("g1_yaoshi1");
    ASSERT_EQ(game.stack(), (std::vector<std::string>{"scene1", "scene8", "Event_g1_suiKey"}));
    EXPECT_TRUE(game.shown("scene8")) << "the item view opens over the room";
    EXPECT_TRUE(game.shown(kSui + "root/g1_yaoshi1"));
    EXPECT_FALSE(game.shown(kSui + "root/g1_yaoshi2"));
    // A few frames give the view time to compare its pieces; with one of the two shown it has to
    // stay open.
    game.frames(3);
    EXPECT_EQ(game.top(), "Event_g1_suiKey") << "one piece is not the key";

    game.tapSlot("g1_yaoshi2");
    EXPECT_EQ(game.stack(), (std::vector<std::string>{"scene1", "scene8"})) << "the view goes back; the room stays";
    EXPECT_FALSE(game.inBar("g1_yaoshi1"));
    EXPECT_FALSE(game.inBar("g1_yaoshi2"));
    // Accepts zero or less, so the check holds whether the spent item is kept with a count of 0 or
    // reported as absent.
    EXPECT_LE(game.sql().GetItemCount("g1_yaoshi1"), 0);
    // The view closes as soon as the second piece is in, but the key needs time to fly, so the bar
    // is checked only after it has landed.
    game.advance(1.2);
    EXPECT_TRUE(game.inBar("g1_tongyaoshi")) << "the key flew into the bar";
    EXPECT_EQ(game.sql().GetItemCount("g1_tongyaoshi"), 1);

    // Shown again: nothing is spent and nothing given.
    eng::GameObject* view = PanelManager::GetInstance().allPanelDic["Event_g1_suiKey"].get();
    ASSERT_NE(view, nullptr);
    view->setActive(true);
    view->sendMessage("show");
    game.advance(1.2);
    EXPECT_EQ(game.sql().GetItemCount("g1_tongyaoshi"), 1);
    EXPECT_EQ(game.stack(), (std::vector<std::string>{"scene1", "scene8"}));
}

TEST(ArchiveRoom, TheKeyViewReopenedOnEntryDoesNotLeaveTheRoom) {
    Archive game;
    winThePieces(game);
    game.tapSlot("g1_yaoshi1");
    ASSERT_EQ(game.top(), "Event_g1_suiKey");
    game.restartGame();
    game.enterLevel(1);
    game.frames(3);
    // After the restart the saved room and the view are reopened, without the study beneath them.
    // A view that wrongly went back on entry would leave a shorter stack.
    EXPECT_EQ(game.stack(), (std::vector<std::string>{"scene8", "Event_g1_suiKey"})) << "nothing was popped";
    EXPECT_FALSE(game.shown(kSui + "root/g1_yaoshi1")) << "the pieces shown live only as long as the view";
    game.tapView(kSui + "return11");
    EXPECT_EQ(game.stack(), std::vector<std::string>{"scene8"});
}

TEST(ArchiveRoom, TheMendedKeyGoesIntoTheKeyholeAndThePageTellsIt) {
    Archive game;
    winThePieces(game);
    game.tapSlot("g1_yaoshi1");
    game.tapSlot("g1_yaoshi2");
    game.advance(1.2);
    game.open(15);
    EXPECT_TRUE(game.shown("s8_guizi15/page/1"));
    EXPECT_FALSE(game.shown("s8_guizi15/page/2"));
    game.back();

    game.open(14);
    // The count so far is kept, because earlier taps may have played the same sound; only the one
    // extra matters.
    const int sounds = game.sounds("music/btnCommon");
    game.tapView("s8_guizi14/suokong/click");
    EXPECT_EQ(game.sounds("music/btnCommon"), sounds + 1);
    EXPECT_EQ(game.step(15), -1) << "nothing put yet: the tap only sounds";
    game.tapSlot("g1_tongyaoshi");
    game.tap(std::string(Archive::kViews) + "s8_guizi14/suokong/click");
    EXPECT_FALSE(game.shown("s8_guizi14/suokong/itemRoot/g1_tongyaoshi")) << "still flying";
    game.advance(0.6);
    EXPECT_TRUE(game.shown("s8_guizi14/suokong/itemRoot/g1_tongyaoshi"));
    EXPECT_FALSE(game.inBar("g1_tongyaoshi"));
    // This view saves two steps: 14 when the key is put in, 15 when the keyhole is tapped with the
    // key in place. The page behind hotspot 15 turns from 1 to 2 on the first of them.
    EXPECT_EQ(game.step(14), 1);
    EXPECT_EQ(game.step(15), -1) << "putting completes nothing";
    game.back();
    game.open(15);
    EXPECT_FALSE(game.shown("s8_guizi15/page/1"));
    EXPECT_TRUE(game.shown("s8_guizi15/page/2"));
    game.back();

    game.reenter();
    game.open(14);
    EXPECT_TRUE(game.shown("s8_guizi14/suokong/itemRoot/g1_tongyaoshi")) << "restored from the save";
    game.tapView("s8_guizi14/suokong/click");
    EXPECT_EQ(game.step(15), 1);
    EXPECT_TRUE(game.shown("s8_guizi14/done"));
}

namespace {

// The shipped content with the key view's pieces changed: all shown from the start, or none there.
struct KeyViewContent {
    std::filesystem::path dir;
    explicit KeyViewContent(bool emptyRoot) {
        // The process id keeps test processes that run side by side out of each other's copies.
        // Within one process the path is always the same, so leftovers are removed first and two
        // of these objects must not exist at once.
        dir = std::filesystem::temp_directory_path() / ("sui_content_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(GAME_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
        const auto file = dir / "game1" / "scene" / "Event_g1_suiKey.json";
        nlohmann::json view = nlohmann::json::parse(std::ifstream(file));
        for (auto& child : view["children"]) {
            if (child["name"] != "root") continue;
            // Removes the list of pieces altogether; the other case keeps them and marks each one
            // active.
            if (emptyRoot) child.erase("children");
            else
                for (auto& piece : child["children"]) piece["active"] = true;
        }
        std::ofstream(file) << view.dump(1);
    }
    ~KeyViewContent() { std::filesystem::remove_all(dir); }
};

} // namespace

// Whatever the pieces say when the view is built, it checks only once it is on the stack, and
// going back leaves the key view, not the room below it.
TEST(ArchiveRoom, TheKeyViewChecksOnlyOnceItIsOnTheStack) {
    for (const bool emptyRoot : {false, true}) {
        SCOPED_TRACE(emptyRoot);
        // Declared before the game, so it is destroyed after it: the copied folder outlives the
        // game that reads from it.
        KeyViewContent content(emptyRoot);
        eng::testing::HarnessOptions options;
        options.content = content.dir;
        Archive game(options);
        game.log().clear();
        gameSceneManager::instance->showPanel("Event_g1_suiKey", false, true);
        game.frames(3);
        // The warning must appear for the empty root and must not appear when the pieces are
        // there.
        EXPECT_TRUE(game.log().contains("differ from the pictures under root") == emptyRoot);
        if (emptyRoot) {
            // Every picture under an empty root is trivially shown, so a check that only looks for
            // a hidden one would hand out the key here.
            EXPECT_EQ(game.top(), "Event_g1_suiKey") << "an empty root is not an assembled key";
            game.advance(1.2);
            EXPECT_FALSE(game.inBar("g1_tongyaoshi"));
            continue;
        }
        // All pieces were active before the view was on the stack. Had it gone back while still
        // being built, scene8 would have been popped in its place.
        EXPECT_EQ(game.stack(), (std::vector<std::string>{"scene1", "scene8"}));
        game.advance(1.2);
        EXPECT_TRUE(game.inBar("g1_tongyaoshi"));
    }
}

// The keyhole takes no finishing tap while the key is still on its way into it.
TEST(ArchiveRoom, TapsOnTheKeyholeDuringTheKeysFlightAreIgnored) {
    Archive game;
    winThePieces(game);
    game.tapSlot("g1_yaoshi1");
    game.tapSlot("g1_yaoshi2");
    game.advance(1.2);
    game.open(14);
    game.tapSlot("g1_tongyaoshi");
    const std::string keyhole = std::string(Archive::kViews) + "s8_guizi14/suokong/click";
    game.tap(keyhole);
    // Taken after the tap that sends the key off, so only the taps made during the flight are
    // measured.
    const int sounds = game.sounds("music/btnCommon");
    // The taps fall about 0.1, 0.2 and 0.3 seconds into the flight; the further 0.3 seconds below
    // let the key land before the tap that counts.
    for (int i = 0; i < 3; ++i) {
        game.advance(0.1);
        game.tap(keyhole);
    }
    EXPECT_EQ(game.step(15), -1) << "the key has not landed";
    EXPECT_FALSE(game.shown("s8_guizi14/done"));
    EXPECT_EQ(game.sounds("music/btnCommon"), sounds) << "nor does the tap sound";
    game.advance(0.3);
    ASSERT_TRUE(game.shown("s8_guizi14/suokong/itemRoot/g1_tongyaoshi"));
    game.tap(keyhole);
    game.advance(0.5);
    EXPECT_EQ(game.step(15), 1) << "once in place, a tap finishes";
    EXPECT_TRUE(game.shown("s8_guizi14/done"));
}
