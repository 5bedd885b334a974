/*
 * Plays generated sound fixtures through audio sources in a harness that makes no sound. A source
 * asks the audio system for its clip, the clip's duration decides how long the silent backend
 * reports the voice as playing, and a recorder keeps each play that started. Time moves only when
 * the harness is stepped, so the durations can be checked exactly. Each test declares its content
 * folder before the harness, so the folder outlives everything that reads from it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/loader.h"
#include "engine/testing/harness.h"

using eng::AudioSource;
using eng::AudioSystem;
using eng::testing::Harness;
namespace fs = std::filesystem;

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the host's own order: 36 is
// written as 24 00 00 00 in hex.
void put32(std::ofstream& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::ofstream& o, std::uint16_t v) {
    o.put(static_cast<char>(v & 0xff));
    o.put(static_cast<char>(v >> 8));
}

// A silent 16-bit PCM WAV of that many seconds; an odd-sized chunk before "data" when asked.
void writeWav(const fs::path& file, double seconds, int rate = 8000, int channels = 1, bool listChunk = false) {
    fs::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    // Two bytes a sample: 8000 Hz mono is 16000 bytes a second, so 0.5 s makes 8000 bytes of data.
    // Dividing the data size by this rate gives the duration back.
    const std::uint32_t byteRate = static_cast<std::uint32_t>(rate * channels * 2);
    const auto data = static_cast<std::uint32_t>(seconds * byteRate);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. The extra chunk adds 8 of header and 6 of padded body.
    put32(o, 36 + data + (listChunk ? 14 : 0));
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, static_cast<std::uint16_t>(channels));
    put32(o, static_cast<std::uint32_t>(rate));
    put32(o, byteRate);
    put16(o, static_cast<std::uint16_t>(channels * 2));
    put16(o, 16);
    if (listChunk) {
        o.write("LIST", 4);
        put32(o, 5); // odd: padded to 6
        // Five counted bytes and one of padding. A reader that steps by the stated 5 lands a byte
        // short and misses the "data" chunk.
        o.write("INFO\0\0", 6);
    }
    o.write("data", 4);
    put32(o, data);
    for (std::uint32_t i = 0; i < data; ++i) o.put(0);
}

// A content folder of sound fixtures, removed afterwards.
class AudioContent {
public:
    // The process id keeps test processes running side by side out of each other's folder.
    // Clearing it first drops whatever an earlier run left behind.
    AudioContent() : root_(fs::temp_directory_path() / ("audio-content-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        writeWav(root_ / "sfx/click.wav", 0.5);
        writeWav(root_ / "sfx/stereo.wav", 0.25, 44100, 2, true);
        writeWav(root_ / "music/loop.wav", 2.0);
        std::ofstream(root_ / "sfx/broken.wav") << "RIFF....WAVEjunk";
        // Plain text will do for these two: their durations come from the index or an assumed
        // value, not from the bytes.
        std::ofstream(root_ / "music/theme.ogg") << "not decoded headless";
        std::ofstream(root_ / "music/other.mp3") << "not decoded headless";
        std::ofstream(root_ / "music/clips.json") << R"({"music/theme": 93.5, "music/bad": "long"})";
    }
    ~AudioContent() {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    eng::testing::HarnessOptions options() const {
        eng::testing::HarnessOptions o;
        o.content = root_;
        o.frameTime = 0.1;
        return o;
    }

private:
    fs::path root_;
};

// Only sets the fields; nothing sounds until the test calls play.
AudioSource* source(Harness& h, const std::string& clip, bool loop = false, float volume = 1) {
    auto* s = h.world().create("speaker")->addComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    s->volume = volume;
    return s;
}

// A backend that only counts, to check the selection.
class CountingBackend : public eng::AudioBackend {
public:
    // The count lives in the test because the audio system owns the backend and destroys it when
    // another is set.
    explicit CountingBackend(int* plays) : plays_(plays) {}
    int play(const eng::AudioClip&, float, bool, double) override { return ++*plays_; }
    void stop(int) override {}
    void setVolume(int, float) override {}
    // A voice never ends by itself here, so a source that reads as stopped cannot have got that
    // answer from this backend.
    bool isPlaying(int, double) const override { return true; }

private:
    int* plays_;
};

} // namespace

TEST(Audio, ClipDurationsComeFromTheWavHeaderOrTheIndex) {
    AudioContent content;
    Harness h(content.options());
    auto& clips = h.engine().ext<AudioSystem>().clips();
    struct Case {
        const char* path;
        double seconds; // < 0: missing
    } cases[] = {{"sfx/click", 0.5},    {"sfx/stereo", 0.25},
                 {"music/theme", 93.5}, {"music/other", eng::AudioClips::kAssumedDuration},
                 {"sfx/broken", -1},    {"sfx/none", -1},
                 {"../outside", -1},    {"", -1}};
    // The stereo file is found to last 0.25 s only if its odd chunk is skipped properly. The ogg
    // takes 93.5 from the index, and the mp3, which has no entry, gets the assumed duration. A
    // path leading out of the folder and an empty one read as missing.
    for (const auto& c : cases) {
        const eng::AudioClip* clip = clips.get(c.path);
        if (c.seconds < 0) {
            EXPECT_EQ(clip, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_NEAR(clip->duration, c.seconds, 1e-9) << c.path;
    }
    EXPECT_TRUE(h.log().contains("sfx/broken"));
    EXPECT_TRUE(h.log().contains("\"music/bad\" is not a duration"));
}

TEST(Audio, NullBackendPlaysForTheClipsDurationAndRecordsIt) {
    AudioContent content;
    Harness h(content.options());
    auto* s = source(h, "sfx/click", false, 0.8f);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // Four frames reach 0.4 s of the 0.5 s clip; the next one reaches its end.
    h.frames(4);
    EXPECT_TRUE(s->isPlaying());
    h.frames(1);
    EXPECT_FALSE(s->isPlaying()) << "over once its 0.5 s have passed";
    const auto& played = h.engine().ext<AudioSystem>().recorder().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, "sfx/click");
    EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    EXPECT_FALSE(played[0].loop);

    s->play();
    h.frames(2);
    s->play(); // starts over
    // 0.6 s have passed since the first of these two plays but only 0.4 s since the second, so the
    // clip still sounds only because it started over.
    h.frames(4);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(h.engine().ext<AudioSystem>().recorder().count("sfx/click"), 3);
}

TEST(Audio, LoopingPlaysUntilStoppedOrDisabled) {
    AudioContent content;
    Harness h(content.options());
    auto* music = source(h, "music/loop", true);
    auto* sfx = music->gameObject().addComponent<AudioSource>();
    sfx->clip = "sfx/click";
    music->play();
    sfx->play();
    // Seven seconds outlast several rounds of the 2 s loop and the whole 0.5 s click.
    h.advance(7);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(sfx->isPlaying()) << "sources of one object play apart";
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    // Both are started again so that disabling the object has a looping and a plain voice to stop.
    music->play();
    sfx->play();
    music->gameObject().setActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(h.engine().ext<AudioSystem>().recorder().played()[0].loop);
}

TEST(Audio, MissingClipIsReportedAndPlaysNothing) {
    AudioContent content;
    Harness h(content.options());
    auto* s = source(h, "sfx/nothing_here");
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(h.log().contains("missing clip \"sfx/nothing_here\""));
    s->playOneShot("sfx/also_missing");
    EXPECT_FALSE(s->isPlaying());
    // The recorder lists only plays that found their clip, so failed attempts leave no entry.
    EXPECT_TRUE(h.engine().ext<AudioSystem>().recorder().played().empty());
}

TEST(Audio, PlayOnAwakeFromSceneDataAndOneShots) {
    AudioContent content;
    Harness h(content.options());
    std::string error;
    auto tree = eng::Loader::buildTemplate(nlohmann::json::parse(R"({"name": "room", "components": [
        {"type": "AudioSource", "clip": "music/theme", "loop": true, "volume": 0.5, "playOnAwake": true}]})"),
                                           "room.json", error);
    ASSERT_NE(tree, nullptr) << error;
    auto* s = h.world().adopt(std::move(tree), nullptr)->getComponent<AudioSource>();
    // No frame has run yet: the clip started as the tree was adopted.
    EXPECT_TRUE(s->isPlaying());
    s->playOneShot("sfx/click", 0.5f);
    const auto& played = h.engine().ext<AudioSystem>().recorder().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].path, "music/theme");
    // A one-shot's volume is multiplied by the source's own: 0.5 times 0.5 is 0.25.
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
    s->gameObject().sendMessage("Stop");
    EXPECT_FALSE(s->isPlaying());
}

TEST(Audio, BackendCanBeSwapped) {
    AudioContent content;
    Harness h(content.options());
    auto* s = source(h, "music/loop", true);
    s->play();
    int plays = 0;
    auto& audio = h.engine().ext<AudioSystem>();
    audio.setBackend(std::make_unique<CountingBackend>(&plays));
    // The new backend calls any voice playing, so the source must not ask it about a voice the old
    // one handed out.
    EXPECT_FALSE(s->isPlaying()) << "the old backend's voices read as stopped";
    s->play();
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(s->isPlaying());
    // Null is accepted too, and again the running voice reads as stopped.
    audio.setBackend(nullptr);
    EXPECT_FALSE(s->isPlaying());
}
