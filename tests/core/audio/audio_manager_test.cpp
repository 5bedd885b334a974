/*
 * Checks the shared audio manager, which plays looping music on one source and effects on a
 * second, and adds temporary sources when effects overlap. A maker component in the scene creates
 * the manager, which then stays for the run. The tests compare the recorder's list of started
 * clips with the sources found on the manager's object, where myAS[0] is the music channel and
 * myAS[1] the effects channel. Volumes and the chosen music path go through Prefs, so they can be
 * checked after a restart or a re-enable.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/audio/addMusicManager.h"
#include "core/audio/audioManager.h"
#include "engine/audio/audio_system.h"
#include "engine/storage/prefs.h"
#include "tests/core/scene_data.h"

namespace {

constexpr const char* kMusicNode = R"({"name": "music", "components": [{"type": "addMusicManager"}]})";

eng::AudioRecorder& played(GameHarness& game) { return game.engine().ext<eng::AudioSystem>().recorder(); }

// Counts the two fixed channels and the temporary sources together, so 2 means that no temporary
// source is left.
size_t sourcesOn(eng::GameObject& o) { return o.getComponents<eng::AudioSource>().size(); }

// A game at the home menu whose scene carries the audio manager's maker.
struct AudioGame : GameHarness {
    AudioGame() {
        placeFromData(*this, kMusicNode);
        frames(1);
    }
    audioManager& audio() {
        audioManager* a = audioManager::GetInstance();
        // A gtest ASSERT can't be used in a function that returns a value, so a missing manager
        // ends the test with an exception.
        if (!a) throw std::runtime_error("no audio manager");
        return *a;
    }
};

} // namespace

TEST(Audio, OneManagerIsMadeForTheRunAndKeptAcrossScenes) {
    GameHarness game; // the home scene carries the maker
    audioManager* first = audioManager::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sourcesOn(first->gameObject()), 2u) << "a music and an effects channel";
    game.enterLevel(1);
    eng::GameObject* again = placeFromData(game, kMusicNode); // the next scene's maker adds nothing
    game.frames(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getComponent<audioManager>(), nullptr);
    EXPECT_EQ(audioManager::GetInstance(), first);
    EXPECT_EQ(sourcesOn(first->gameObject()), 2u);
}

TEST(Audio, OverlappingEffectsGetTemporarySourcesThatGoOnceFinished) {
    AudioGame game;
    auto& audio = game.audio();
    eng::GameObject& obj = audio.gameObject();
    // The first effect takes the effects channel and the other two overlap it, so each gets its
    // own source: 2 fixed + 2 temporary = 4.
    for (int i = 0; i < 3; ++i) audio.PlaySoundEffect("music/btnCommon");
    audio.PlaySoundEffect("music/noSuchClip"); // plays nothing, takes no source
    ASSERT_EQ(played(game).count("music/btnCommon"), 3);
    for (const auto& p : played(game).played()) {
        EXPECT_FLOAT_EQ(p.volume, 0.6f);
        EXPECT_FALSE(p.loop);
    }
    EXPECT_EQ(played(game).played().size(), 3u);
    EXPECT_EQ(sourcesOn(obj), 4u);
    EXPECT_EQ(audioManager::TmpAudios.size(), 2u);

    // The time is passed in two steps, to 0.05 s and then 0.15 s, so the sources are seen both
    // before and after the clip's end.
    game.advance(0.05); // btnCommon lasts 0.1 s
    EXPECT_EQ(sourcesOn(obj), 4u) << "still playing";
    game.advance(0.1);
    EXPECT_EQ(sourcesOn(obj), 2u);
    EXPECT_TRUE(audioManager::TmpAudios.empty());

    audio.PlaySoundEffect("music/getItem"); // the effects channel is free again
    EXPECT_EQ(sourcesOn(obj), 2u);
    EXPECT_TRUE(audioManager::myAS[1]->isPlaying());
}

TEST(Audio, MusicLoopsAndTheSamePathIsNotRestarted) {
    AudioGame game;
    auto& audio = game.audio();
    audio.PlayMainMuisc("music/mainMusic");
    game.advance(1); // longer than the clip: it loops
    EXPECT_TRUE(audioManager::myAS[0]->isPlaying());
    // The path equals the one already playing, so the recorder still holds a single start.
    audio.PlayMainMuisc("music/mainMusic");
    ASSERT_EQ(played(game).played().size(), 1u);
    EXPECT_TRUE(played(game).played()[0].loop);
    EXPECT_FLOAT_EQ(played(game).played()[0].volume, 0.4f);

    audio.PlayMainMuisc("music/openDoor");
    EXPECT_EQ(played(game).count("music/openDoor"), 1);
    EXPECT_TRUE(played(game).played().back().loop);

    audio.PlayMainMuisc("music/missingTheme"); // silent, but remembered
    EXPECT_FALSE(audioManager::myAS[0]->isPlaying()) << "the old music stopped";
    EXPECT_EQ(audio.PlayingMainAudioName, "music/missingTheme");
    // The missing path was remembered, so this call changes nothing, and the recorder stays at two
    // starts: mainMusic and openDoor.
    audio.PlayMainMuisc("music/missingTheme");
    EXPECT_EQ(played(game).played().size(), 2u);
}

TEST(Audio, VolumesAreKeptForTheNextRun) {
    AudioGame game;
    auto& audio = game.audio();
    EXPECT_FLOAT_EQ(audio.GetVolume(true), 0.4f);
    EXPECT_FLOAT_EQ(audio.GetVolume(false), 0.6f);
    audio.PlaySoundEffect("music/openDoor");
    audio.PlaySoundEffect("music/guizi"); // on a temporary source, at 0.6
    // A borrowed pointer that must be read before time passes, because a temporary source is
    // removed once its clip has finished.
    eng::AudioSource* temporary = audioManager::TmpAudios.at(0).get();
    audio.SetVolume(0.2f, true);
    audio.SetVolume(0.3f, false);
    EXPECT_FLOAT_EQ(audio.GetVolume(true), 0.2f);
    EXPECT_FLOAT_EQ(audioManager::myAS[1]->volume, 0.3f);
    EXPECT_FLOAT_EQ(temporary->volume, 0.6f) << "temporary sources keep their starting volume";
    // The volume was set while no music was playing, so this shows that the next start takes 0.2
    // and not the default 0.4.
    audio.PlayMainMuisc("music/mainMusic");
    EXPECT_FLOAT_EQ(played(game).played().back().volume, 0.2f);
    EXPECT_FLOAT_EQ(audioManager::myAS[0]->volume, 0.2f);

    game.enterLevel(1);
    EXPECT_FLOAT_EQ(audio.GetVolume(true), 0.2f);
    // The restart ends the old manager, so the reference `audio` must not be used past this point.
    // The new manager is fetched through game.audio() and reads the stored volumes.
    game.restartGame();
    placeFromData(game, kMusicNode);
    EXPECT_FLOAT_EQ(game.audio().GetVolume(true), 0.2f);
    EXPECT_FLOAT_EQ(game.audio().GetVolume(false), 0.3f);
    game.audio().SetVolume(5.f, true);
    EXPECT_FLOAT_EQ(game.audio().GetVolume(true), 1.f) << "an absurd volume is clamped";
}

TEST(Audio, ChangeBGAudioPlaysItsMusicAndRecordsTheChoice) {
    AudioGame game;
    eng::GameObject* room = placeFromData(game, R"({"name": "room", "components": [
        {"type": "changeBGAudio", "changeMusicPath": "mainMusic"}]})");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(played(game).count("music/mainMusic"), 0) << "it plays on its first frame";
    game.frames(1);
    EXPECT_EQ(played(game).count("music/mainMusic"), 1);
    EXPECT_EQ(eng::Prefs::getString("MainMuisc"), "music/mainMusic");

    // With the key gone, only a fresh write during the re-enable can bring the value back.
    eng::Prefs::deleteKey("MainMuisc");
    room->setActive(false);
    room->setActive(true);
    EXPECT_EQ(eng::Prefs::getString("MainMuisc"), "music/mainMusic") << "written again on each enable";
    EXPECT_EQ(played(game).count("music/mainMusic"), 1) << "the same music is not restarted";

    // The first room is still active, yet the newer component's music replaces both the stored
    // choice and the playing clip.
    placeFromData(game, R"({"name": "deck", "components": [{"type": "changeBGAudio", "changeMusicPath": "openDoor"}]})");
    game.frames(1);
    EXPECT_EQ(eng::Prefs::getString("MainMuisc"), "music/openDoor");
    EXPECT_EQ(game.audio().PlayingMainAudioName, "music/openDoor");
    EXPECT_TRUE(audioManager::myAS[0]->isPlaying());
}
