/*
 * Seeds a half-played game, runs the data wipe, and checks that progress preferences, store
 * entries and inventory are gone while gold, tips and one file on disk stay. The wipe is run whole
 * through two entry points, one step at a time with a simulated kill in between, and from its
 * confirmation popup. Most tests end in one shared list of expectations whose literals match the
 * seeding, so the two must change together. Preferences and files outlive a restart within a test,
 * which is what lets a wipe cut off in one run be checked in the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/store/WRText.h"
#include "core/store/reData.h"
#include "engine/audio/audio_system.h"
#include "engine/base/paths.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/storage/save_lib.h"

using eng::Prefs;

namespace {

// Binary mode keeps the bytes as they are, so the comparison is exact. A file that cannot be
// opened reads as an empty string, which then fails the comparison instead of throwing.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A player part-way through: gold, a few progress preferences, store entries and two items.
struct Progress : GameHarness {
    Progress() {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting wipes nothing
        GameManager::GetInstance().setGoldCount(12);
        Prefs::setInt("levelUnlock2", 1); // the home screen unlocks chapter 1 again
        Prefs::setString("allEvent", "a,b");
        Prefs::setFloat("MainMuisc", 0.5f);
        auto& store = SQLManager::GetInstance();
        // The first three numbers are the key and the last is the value: GetOverGuiZi(1, 3, 12)
        // gives 1 until the wipe and -1 afterwards.
        store.SaveOverGuiZi(1, 3, 12, 1);
        store.ChangeGuiZiState("s1_guizi2", 1, 3, true);
        store.AddItem("钥匙", 1, 2);
        store.AddItem("锤子", 1, 1);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any test reads it.
        std::ofstream(eng::Paths::dataDir() / WRText::kFileName) << "1\n0\n1\n0\n0\n0\n0\n";
    }

    // Ends the run the way a kill does: no quit handlers.
    void kill() {
        // Looks at the instance pointer first, so a run without a live manager can be killed too.
        if (GameManager* gm = GameManager::instance.get()) world().destroyImmediate(&gm->gameObject());
        restartGame();
        GameManager::GetInstance(); // the home menu's first use
        frames(1);
    }

    // Expects the gold of 12 set by the constructor, so a test that changes the gold cannot use
    // this check. The label tells apart the calls made at different moments of one test.
    void expectWiped(const std::string& when) {
        SCOPED_TRACE(when);
        auto& store = SQLManager::GetInstance();
        EXPECT_EQ(Prefs::getInt("goldCount"), 12);
        EXPECT_TRUE(Prefs::hasKey("TipsCount"));
        // The default of -1 separates a stored 0 from an absent key.
        EXPECT_EQ(Prefs::getInt("TipsCount", -1), 0);
        for (const char* k : {"levelUnlock2", "allEvent", "MainMuisc", GuideManager::kGuideFinish})
            EXPECT_FALSE(Prefs::hasKey(k)) << k;
        // Passes both when the flag is absent and when it is stored as 0.
        EXPECT_EQ(Prefs::getInt(reData::kFlag, 0), 0);
        EXPECT_EQ(store.GetOverGuiZi(1, 3, 12), -1);
        EXPECT_EQ(store.GetGuiZiState("s1_guizi2", 1, 3), -1);
        // The inventory queries take no level, so the static current level is set before them.
        GameManager::cur_level = 1;
        EXPECT_TRUE(store.GetInventory().empty());
        EXPECT_EQ(store.GetItemCount("钥匙"), 0);
        EXPECT_EQ(readAll(eng::Paths::dataDir() / WRText::kFileName), "1\n0\n1\n0\n0\n0\n0\n");
    }
};

} // namespace

TEST(Wipe, KeepsGoldTipsAndTheAchievementFileAndNothingElse) {
    // Each entry point gets its own freshly seeded game, since the first wipe leaves nothing for
    // the second to prove.
    for (auto wipe : {&reData::ClearAllDataReal, &reData::clearAllData}) {
        Progress game;
        // Shows that the tips key found later was written by the wipe and not by the seeding.
        ASSERT_FALSE(Prefs::hasKey("TipsCount"));
        (*wipe)();
        EXPECT_FALSE(Prefs::hasKey(reData::kFlag)) << "only gold and tips are left";
        game.expectWiped("in the same run");
        // The second check after a restart proves that the result was saved and not just changed
        // in memory.
        game.restartGame();
        game.expectWiped("after a restart");
    }
}

TEST(Wipe, TipsAreKeptToo) {
    GameHarness game;
    GameManager::GetInstance().ChangeTipsCount(4);
    // Read back rather than assumed to be 4, so the test does not depend on the starting count.
    const int tips = Prefs::getInt("TipsCount");
    reData::clearAllData();
    EXPECT_EQ(Prefs::getInt("TipsCount"), tips);
    EXPECT_EQ(Prefs::getInt("goldCount", -1), 0);
}

// Stopped after each of its steps in turn, the wipe is finished at the next start.
TEST(Wipe, AWipeKilledBetweenItsStepsIsFinishedAtTheNextStart) {
    // Here done is the number of finished steps: 1 runs step 0 alone, kWipeSteps runs them all.
    // The cast relies on the steps being numbered from 0 without gaps.
    for (int done = 1; done <= reData::kWipeSteps; ++done) {
        Progress game;
        for (int s = 0; s < done; ++s) reData::runWipeStep(static_cast<reData::WipeStep>(s));
        if (done < reData::kWipeSteps) {
            EXPECT_EQ(Prefs::getInt(reData::kFlag), 1) << "raised until the store is empty, after step " << done;
        }
        game.kill();
        game.expectWiped("killed after step " + std::to_string(done));
    }
}

TEST(Wipe, AStoreStepCutOffHalfwayIsFinishedAtTheNextStart) {
    Progress game;
    reData::runWipeStep(reData::WipeStep::RaiseFlag);
    reData::runWipeStep(reData::WipeStep::Preferences);
    // As if killed after the dictionary went but before the inventory files and the level set.
    eng::SaveLib::Settings settings{eng::Services::device().uniqueId()};
    // Stops the test if the key could not be deleted, because the half-emptied store it is about
    // would not exist.
    ASSERT_TRUE(eng::SaveLib::deleteKey("OPINFO", eng::SaveLib::kDefaultFile, settings));
    game.kill();
    game.expectWiped("store cut off");
}

TEST(Wipe, ANormalStartAfterAFinishedWipeWipesNothing) {
    Progress game;
    reData::clearAllData();
    GameManager::GetInstance().setGoldCount(20);
    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
    Prefs::setInt("levelUnlock2", 1);
    SQLManager::GetInstance().SaveOverGuiZi(1, 1, 1, 1);
    // A flag left raised by the finished wipe would make this start wipe again and lose the
    // entries written just above.
    game.kill();
    EXPECT_EQ(Prefs::getInt("levelUnlock2"), 1);
    EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 1, 1), 1);
}

TEST(Wipe, DeleKeysDataDeletesTheListedKeysAndTheList) {
    GameHarness game;
    Prefs::setInt("a", 1);
    Prefs::setInt("b", 2);
    Prefs::setInt("c", 3);
    // The list is itself a preference, holding key names separated by commas. Here "a,b" removes a
    // and b and then goes too, while c is not named and stays.
    Prefs::setString("list", "a,b");
    reData::deleKeysData("list");
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_FALSE(Prefs::hasKey("list"));
    EXPECT_EQ(Prefs::getInt("c"), 3);
}

// ---- the confirmation popup ------------------------------------------------------------------

namespace {
constexpr const char* kPopup = "Canvas_ui/Root/reData(Clone)";

struct Popup : Progress {
    eng::GameObject* open() {
        auto* p = PanelManager::GetInstance().LoadOther("Prefabs/public/reData", find("Canvas_ui/Root"));
        frames(1);
        return p;
    }
    // The recorder's count adds up over the run, so tests compare it before and after a tap.
    int clicks() { return engine().ext<eng::AudioSystem>().recorder().count("music/btnCommon"); }
    // Samples one preference, one store entry and the gold, each with its seeded value.
    bool untouched() {
        return Prefs::getInt("levelUnlock2") == 1 && SQLManager::GetInstance().GetOverGuiZi(1, 3, 12) == 1 &&
            Prefs::getInt("goldCount") == 12;
    }
};
} // namespace

TEST(WipePopup, ScalesInThenCancelAndCloseChangeNothing) {
    for (const char* button : {"root/quxiao", "root/close"}) {
        SCOPED_TRACE(button);
        Popup game;
        eng::GameObject* popup = game.open();
        ASSERT_NE(popup, nullptr);
        eng::GameObject& root = game.get(std::string(kPopup) + "/root");
        EXPECT_LT(root.transform().localScale().x, 1.f) << "grows from nothing";
        // Lets the opening animation end before the tap, so that the scale is exactly 1.
        game.advance(0.45);
        EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.f);

        const int before = game.clicks();
        game.tap(std::string(kPopup) + "/" + button);
        EXPECT_EQ(game.clicks(), before + 1);
        EXPECT_NE(game.find(kPopup), nullptr) << "shrinks first";
        game.advance(0.45);
        EXPECT_EQ(game.find(kPopup), nullptr);
        EXPECT_TRUE(game.untouched());
    }
}

TEST(WipePopup, YesWipesAtOnceThenClosesAfterItsAnimation) {
    Popup game;
    game.open();
    game.advance(0.45);
    const int before = game.clicks();
    game.tap(std::string(kPopup) + "/root/yes");
    EXPECT_EQ(game.clicks(), before + 1);
    // Checked before more time is advanced, so the wipe cannot be waiting for the closing
    // animation.
    EXPECT_FALSE(Prefs::hasKey("levelUnlock2"));
    EXPECT_FALSE(Prefs::hasKey(reData::kFlag));
    EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 3, 12), -1);
    EXPECT_EQ(Prefs::getInt("goldCount"), 12);
    eng::GameObject* popup = game.find(kPopup);
    ASSERT_NE(popup, nullptr);
    // Brackets the closing time: after 0.35 s the popup still exists below half size, and after
    // 0.45 s it is gone.
    game.advance(0.35);
    ASSERT_NE(game.find(kPopup), nullptr);
    EXPECT_LT(game.get(std::string(kPopup) + "/root").transform().localScale().x, 0.5f);
    game.advance(0.1);
    EXPECT_EQ(game.find(kPopup), nullptr);
    game.expectWiped("from the popup");
}

TEST(WipePopup, OneAnswerPerPopup) {
    Popup game;
    game.open();
    game.advance(0.45);
    // The first answer has to settle the popup. The later tap on yes is made only if the button
    // still accepts one, so blocking the input and ignoring the tap both pass.
    game.tap(std::string(kPopup) + "/root/quxiao");
    // A tap on yes while it shrinks away changes nothing.
    if (game.canTap(std::string(kPopup) + "/root/yes")) game.tap(std::string(kPopup) + "/root/yes");
    game.advance(0.5);
    EXPECT_TRUE(game.untouched());
}
