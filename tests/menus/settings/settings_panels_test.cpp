/*
 * Covers the popups reached from a level's HUD or the home menu: settings, sound, rating prompt
 * and achievements. Level enters level 1 and opens a template under the HUD, handing back the path
 * by which the test finds its nodes. The tests tap real nodes and then read the state the popups
 * share with the game: PanelManager::isUiShow, the gold count, the preferences and the volume and
 * achievement files in the harness's data directory. Restarting the game within one harness shows
 * what is kept between runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/store/WRText.h"
#include "engine/audio/audio_system.h"
#include "engine/services/device_service.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/game_harness.h"

namespace fs = std::filesystem;
using eng::Prefs;

namespace {

// Popups from Level::open hang under the HUD, while the message box, the store and the sound panel
// hang under kUi, so a check must use the right one of the two.
constexpr const char* kHud = "Canvas_ui/Root/uiPanel";
constexpr const char* kUi = "Canvas_ui/Root";

std::string textOf(GameHarness& game, const std::string& path) {
    eng::GameObject* o = game.find(path);
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    return t ? t->text : "<none at " + path + ">";
}

// A level with a popup opened under the HUD, as its button opens it.
struct Level : GameHarness {
    Level() { enterLevel(1); }
    std::string open(const std::string& name) {
        PanelManager::GetInstance().LoadOther("Prefabs/public/" + name, &get(kHud));
        // One frame only, so the panel may still be scaling in when the path is returned; tests
        // that depend on its final size advance the time themselves.
        frames(1);
        return std::string(kHud) + "/" + name + "(Clone)";
    }
};

std::string rewardId() { return eng::Services::settings().rewardId; }

} // namespace

// The order matters here: the tap removes the panel and clears isUiShow, the gold stays as it was,
// and only the end of the video pays GameManager::reward and brings up the message box.
TEST(SettingsPanel, FreeVideoClosesThePanelAtOnceAndPaysWhenTheVideoEnds) {
    Level game;
    const std::string panel = game.open("setingPanel");
    // Without a ready video the tap would take the other route, the one that ends in NoAdsPanel.
    ASSERT_TRUE(AdvertisementManager::RewardVideoReady());
    EXPECT_TRUE(PanelManager::isUiShow);
    const int gold = GameManager::GetInstance().getGoldCount();
    game.tap(panel + "/root/freeTip");
    EXPECT_EQ(game.find(panel), nullptr) << "gone before the video ends";
    EXPECT_FALSE(PanelManager::isUiShow);
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold);
    game.watchRewardVideo();
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + GameManager::reward);
    EXPECT_EQ(textOf(game, std::string(kUi) + "/messageBox(Clone)/root/message1"), "提示");
    // The text reads "Congratulations, you got 3 francs!". The amount is literal here, while the
    // gold check follows GameManager::reward.
    EXPECT_EQ(textOf(game, std::string(kUi) + "/messageBox(Clone)/root/message"), "恭喜获得3法郎！");
}

TEST(SettingsPanel, FreeVideoWithNoneReadyShowsTheNoVideoPopup) {
    Level game;
    game.ads().setReady(rewardId(), false);
    const std::string panel = game.open("setingPanel");
    game.tap(panel + "/root/freeTip");
    EXPECT_EQ(game.find(panel), nullptr);
    EXPECT_NE(game.find(std::string(kUi) + "/NoAdsPanel(Clone)"), nullptr);
}

TEST(SettingsPanel, EveryButtonClosesItAfterItsOwnStep) {
    struct Case {
        const char* button;
        const char* opens; // under the UI root; empty for none
    };
    for (const Case& c : std::vector<Case>{{"storeBtn", "storePanel(Clone)"},
                                           {"voiceBtn", "voicePanel(Clone)"},
                                           {"pjBtn", ""},
                                           {"returnBtn", ""}}) {
        // Each button closes the panel, and some open another one, so each case starts in a new
        // level.
        Level game;
        auto& sounds = game.engine().ext<eng::AudioSystem>().recorder();
        const std::string panel = game.open("setingPanel");
        // Drops what entering the level and opening the panel recorded; the count of 1 then
        // belongs to the tap alone.
        sounds.clear();
        game.tap(panel + "/root/" + c.button);
        EXPECT_EQ(sounds.count("music/btnCommon"), 1) << c.button;
        EXPECT_EQ(game.find(panel), nullptr) << c.button;
        if (*c.opens) {
            EXPECT_NE(game.find(std::string(kUi) + "/" + c.opens), nullptr) << c.button;
        }
        EXPECT_EQ(game.scene(), "gameScene");
        // isUiShow is one bool and not a count. The sound panel is open at this point, yet the
        // flag is false because the settings panel closed as well; opened without it, the sound
        // panel holds the flag at true.
        if (std::string(c.button) == "voiceBtn") {
            EXPECT_FALSE(PanelManager::isUiShow) << "the closing settings panel clears the one flag";
        }
    }
}

TEST(SettingsPanel, HomeButtonLeadsHome) {
    Level game;
    game.tap(game.open("setingPanel") + "/root/goHomeBtn");
    // Set by the tap itself, before the loading scene has come up.
    EXPECT_EQ(GameManager::cur_level, 122);
    game.runUntilScene("loading", 1);
    game.runUntilScene("home");
}

namespace {
std::string soundPanel = std::string(kUi) + "/voicePanel(Clone)";

eng::Slider& slider(GameHarness& game, const char* name) {
    return *game.get(soundPanel + "/root/" + name).getComponent<eng::Slider>();
}

// Taps the slider's track at a fraction of its length, as a player sets a value.
void setByTap(GameHarness& game, const char* name, float fraction) {
    eng::GameObject& s = game.get(soundPanel + "/root/" + name);
    const eng::Vec2 size = s.transform().size();
    // Local x runs from the middle of the track: on a track 400 long, 0.25 gives -100 and 0.9
    // gives 160. toWorld then turns that into the point to tap.
    const eng::Vec2 at = s.transform().toWorld({(fraction - 0.5f) * size.x, 0});
    game.tapAt(at.x, at.y);
}

// Empty while the music source plays nothing, so callers assert on it before they dereference it.
std::optional<float> musicHeardAt() { return audioManager::myAS[0]->playingVolume(); }
} // namespace

TEST(SoundPanel, SlidersSetTheVolumesTheAudioPlaysAtAndTheyAreKeptForTheNextRun) {
    GameHarness game;
    game.advance(1.1); // the menu's music plays
    ASSERT_TRUE(musicHeardAt());
    EXPECT_FLOAT_EQ(*musicHeardAt(), 0.4f);
    game.tap("Canvas_ui/Root/homePanel/root/voice_btn");
    game.advance(0.5);
    EXPECT_FLOAT_EQ(slider(game, "mainVoice").getValue(), 0.4f);
    EXPECT_FLOAT_EQ(slider(game, "effectVoice").getValue(), 0.6f);
    // The file must appear only once a player moves a slider; filling the sliders from the current
    // volumes must not write it.
    EXPECT_FALSE(fs::exists(game.dataDir() / audioManager::kVolumeFile)) << "showing the volumes changes nothing";

    setByTap(game, "mainVoice", 0.25f);
    setByTap(game, "effectVoice", 0.9f);
    audioManager& audio = *audioManager::GetInstance();
    // GetVolume(true) is the music and GetVolume(false) the effects. The values come from a tapped
    // point, hence a tolerance instead of an exact match.
    EXPECT_NEAR(audio.GetVolume(true), 0.25f, 0.01f);
    EXPECT_NEAR(*musicHeardAt(), 0.25f, 0.01f) << "the playing music follows the slider";
    EXPECT_NEAR(audio.GetVolume(false), 0.9f, 0.01f);
    auto& sounds = game.engine().ext<eng::AudioSystem>().recorder();
    // Clears the earlier button sounds, so the last entry played is the effect started on the next
    // line.
    sounds.clear();
    audio.PlaySoundEffect("music/getItem");
    ASSERT_FALSE(sounds.played().empty());
    EXPECT_NEAR(sounds.played().back().volume, 0.9f, 0.01f);

    game.tap(soundPanel + "/root/close");
    game.advance(0.4);
    EXPECT_EQ(game.find(soundPanel), nullptr);
    EXPECT_FALSE(PanelManager::isUiShow);

    // The data directory survives the restart, so the volumes can come back from the file. The
    // manager is fetched anew below instead of through the reference taken before the restart.
    game.restartGame();
    game.advance(1.1);
    EXPECT_NEAR(audioManager::GetInstance()->GetVolume(true), 0.25f, 0.01f);
    EXPECT_NEAR(audioManager::GetInstance()->GetVolume(false), 0.9f, 0.01f);
    ASSERT_TRUE(musicHeardAt());
    EXPECT_NEAR(*musicHeardAt(), 0.25f, 0.01f) << "the next run plays at the kept volume";
    game.tap("Canvas_ui/Root/homePanel/root/voice_btn");
    EXPECT_NEAR(slider(game, "mainVoice").getValue(), 0.25f, 0.01f);
}

TEST(SoundPanel, ABrokenVolumeFileFallsBackToTheDefaults) {
    // Three kinds of damage: numbers out of range, text that is not JSON, and a value of the wrong
    // type with the effects entry absent. In each case both volumes must end at their defaults,
    // 0.4 and 0.6.
    for (const char* text : {"{\"music\": 7.5, \"effects\": -1}", "not json", "{\"music\": \"loud\"}"}) {
        GameHarness game;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the restart reads it.
        std::ofstream(game.dataDir() / audioManager::kVolumeFile, std::ios::binary) << text;
        game.restartGame();
        EXPECT_FLOAT_EQ(audioManager::GetInstance()->GetVolume(true), 0.4f) << text;
        EXPECT_FLOAT_EQ(audioManager::GetInstance()->GetVolume(false), 0.6f) << text;
        EXPECT_TRUE(game.log().contains("using the default")) << text;
    }
}

// Opened directly and not from the settings panel, the sound panel keeps isUiShow true until its
// own close has finished.
TEST(SoundPanel, OpensInALevelOverTheHudAndHoldsTheModalFlag) {
    Level game;
    GameManager::GetInstance().showVoicePanel();
    game.frames(1);
    EXPECT_TRUE(PanelManager::isUiShow);
    EXPECT_NE(game.find(soundPanel), nullptr);
    game.tap(soundPanel + "/root/close");
    game.advance(0.4);
    EXPECT_EQ(game.find(soundPanel), nullptr);
    EXPECT_FALSE(PanelManager::isUiShow);
}

TEST(RatingPrompt, RateOpensThePageDeclineOnlyClosesAndARatedPlayerSeesNothing) {
    for (const char* button : {"goto", "jujue"}) {
        Level game;
        // The tests compare against this count: goto must add exactly one address and jujue none.
        const size_t opened = game.device().openedUrls().size();
        GameManager::GetInstance().showPJPanel();
        game.frames(1);
        const std::string panel = std::string(kHud) + "/PJPanel(Clone)";
        game.advance(0.5);
        game.tap(panel + "/bg/" + button);
        const bool rate = std::string(button) == "goto";
        ASSERT_EQ(game.device().openedUrls().size(), opened + (rate ? 1 : 0)) << button;
        if (rate) {
            EXPECT_EQ(game.device().openedUrls().back(), GameManager::PJUrl);
        }
        game.advance(0.35);
        EXPECT_EQ(game.find(panel), nullptr) << button;
        EXPECT_FALSE(Prefs::hasKey("hasPJ")) << "rating is not recorded";
    }
    Level rated;
    // With this key present showPJPanel opens nothing. The prompt does not write it itself, as the
    // loop above checks after both buttons.
    Prefs::setInt("hasPJ", 1);
    GameManager::GetInstance().showPJPanel();
    rated.frames(2);
    EXPECT_EQ(rated.find(std::string(kHud) + "/PJPanel(Clone)"), nullptr);
}

namespace {
// Replaces the whole file, one line for each achievement, with 1 for reached.
void writeAchievements(GameHarness& game, const std::string& text) {
    std::ofstream(game.dataDir() / WRText::kFileName, std::ios::binary | std::ios::trunc) << text;
}
// i counts from 0 and the nodes from 1: row(0) is the path of row1.
std::string row(int i) {
    return std::string(kHud) + "/CJPanel(Clone)/root/Scroll View/Viewport/Content/row" + std::to_string(i + 1);
}
bool shown(GameHarness& game, const std::string& path) { return game.get(path).activeSelf(); }
} // namespace

TEST(Achievements, RowsFollowTheFileAndAMissingFileShowsNoneReached) {
    Level game;
    writeAchievements(game, "1\n0\n1\n");
    game.open("CJPanel");
    game.advance(0.5);
    EXPECT_EQ(textOf(game, std::string(kHud) + "/CJPanel(Clone)/root/biaoti"), "成就");
    // The file has three lines for seven rows; rows beyond its end count as not reached. Each row
    // shows exactly one of its icons, 1 for reached and 2 for not.
    const std::vector<bool> reached = {true, false, true, false, false, false, false};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shown(game, row(i) + "/icon/1"), reached[i]) << "row " << i;
        EXPECT_EQ(shown(game, row(i) + "/icon/2"), !reached[i]) << "row " << i;
    }
    EXPECT_EQ(textOf(game, row(0) + "/miaoshu"), "完成第一章"); // row 28
    EXPECT_EQ(textOf(game, row(1) + "/miaoshu"), "找到第一件证物");
    EXPECT_EQ(textOf(game, row(2) + "/miaoshu"), "解开第一个谜题");
    game.tap(std::string(kHud) + "/CJPanel(Clone)/root/close");
    game.advance(0.45);
    EXPECT_EQ(game.find(std::string(kHud) + "/CJPanel(Clone)"), nullptr);

    // The first panel is gone by now, so the row paths lead to the new one, which must read the
    // file again and accept that it is missing.
    fs::remove(game.dataDir() / WRText::kFileName);
    game.open("CJPanel");
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(shown(game, row(i) + "/icon/1")) << "row " << i;
        EXPECT_TRUE(shown(game, row(i) + "/icon/2")) << "row " << i;
    }
}
