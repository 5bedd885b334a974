/*
 * Plays clips through SDL_mixer, whose functions are looked up at run time and called through a
 * table of pointers. makeMixerBackend() builds the backend, whose constructor loads the library
 * and opens the device, and hands it out only if that worked. play() decodes a file once, takes a
 * free channel and notes the new voice id against it; the other calls go from voice id back to
 * channel. The destructor undoes the setup in reverse.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer_backend.h"
#include "engine/base/log.h"
#include "engine/base/shared_library.h"

namespace eng {
namespace {

// Sends stderr to /dev/null while it lives.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed first so text already buffered still reaches the real stderr. The redirection
        // acts on the process-wide descriptor, so output from other threads is dropped as well
        // while this object lives.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // With no saved descriptor the constructor redirected nothing, so there is nothing to
        // restore.
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// SDL_mixer, loaded with the sound device rather than with the program: it and its codecs cost
// start-up time and the first frame plays no sound.
struct Mixer {
    // The types are taken from the SDL_mixer header with decltype, so a pointer cannot drift from
    // the function it stands for.
    decltype(&::Mix_Init) init = nullptr;
    decltype(&::Mix_Quit) quit = nullptr;
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannel = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
};

const Mixer* loadMixer(std::string& whyNot) {
    // Static so the reason outlives the single load attempt: later calls do not retry, but still
    // get the same text in whyNot.
    static std::string failed;
    static const Mixer* const mixer = []() -> const Mixer* {
        // Static so that the library object lives as long as the pointers bound from it.
        static SharedLibrary library;
        static Mixer api;
        // The chain stops at the first failure, leaving that reason in `failed`. A partly filled
        // table is not handed out.
        const bool bound = library.open("libSDL2_mixer-2.0.so.0", failed) && library.bind(api.init, "Mix_Init", failed) &&
            library.bind(api.quit, "Mix_Quit", failed) && library.bind(api.openAudio, "Mix_OpenAudio", failed) &&
            library.bind(api.closeAudio, "Mix_CloseAudio", failed) &&
            library.bind(api.allocateChannels, "Mix_AllocateChannels", failed) &&
            library.bind(api.loadWav, "Mix_LoadWAV_RW", failed) && library.bind(api.freeChunk, "Mix_FreeChunk", failed) &&
            library.bind(api.groupAvailable, "Mix_GroupAvailable", failed) &&
            library.bind(api.volume, "Mix_Volume", failed) &&
            library.bind(api.playChannel, "Mix_PlayChannelTimed", failed) &&
            library.bind(api.haltChannel, "Mix_HaltChannel", failed) && library.bind(api.playing, "Mix_Playing", failed);
        return bound ? &api : nullptr;
    }();
    if (!mixer) whyNot = failed;
    return mixer;
}

class MixerBackend final : public AudioBackend {
public:
    // Opens the device; on failure `whyNot` tells why and the backend plays nothing.
    explicit MixerBackend(std::string& whyNot) {
        QuietStderr quiet; // the sound libraries print their own errors when no device is there
        mix_ = loadMixer(whyNot);
        if (!mix_) return;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            whyNot = SDL_GetError();
            return;
        }
        // The result is not checked: without a decoder the device can still play other formats,
        // and a clip that cannot be decoded is turned away in load().
        mix_->init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // The error text is copied before the cleanup calls, which could replace it.
            whyNot = SDL_GetError();
            mix_->quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        open_ = true;
        // Sized by the number of channels the mixer really granted. 0 marks a channel that has had
        // no voice yet, which is why voice ids start at 1.
        channelVoice_.assign(static_cast<size_t>(mix_->allocateChannels(kChannels)), 0);
    }

    bool isOpen() const { return open_; }

    ~MixerBackend() override {
        if (!open_) return;
        // Channels stop before the chunks they read from are freed, and the chunks are freed while
        // the mixer is still open.
        mix_->haltChannel(-1);
        for (auto& [file, chunk] : chunks_)
            if (chunk) mix_->freeChunk(chunk);
        mix_->closeAudio();
        mix_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int play(const AudioClip& clip, float volume, bool loop, double) override {
        if (!open_) return 0;
        Mix_Chunk* chunk = load(clip);
        if (!chunk) return 0;
        // The volume goes on the channel before the clip starts, so no sample sounds at the last one.
        const int free = mix_->groupAvailable(-1);
        // SDL_mixer returns -1 when all channels are busy. The new sound is then dropped rather
        // than cutting off one that plays.
        if (free < 0 || free >= static_cast<int>(channelVoice_.size())) {
            Log::debug("audio: no free channel for \"" + clip.path + "\"");
            return 0;
        }
        mix_->volume(free, toMixer(volume));
        // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
        const int channel = mix_->playChannel(free, chunk, loop ? -1 : 0, -1);
        if (channel != free) {
            Log::debug("audio: cannot play \"" + clip.path + "\" (" + SDL_GetError() + ")");
            return 0;
        }
        const int voice = next_++;
        // Overwrites the channel's previous voice, so calls with that older id no longer reach the
        // channel.
        channelVoice_[static_cast<size_t>(channel)] = voice;
        return voice;
    }

    void stop(int voice) override {
        if (const int ch = channelOf(voice); ch >= 0) mix_->haltChannel(ch);
    }

    void setVolume(int voice, float volume) override {
        if (const int ch = channelOf(voice); ch >= 0) mix_->volume(ch, toMixer(volume));
    }

    std::optional<float> volume(int voice) const override {
        const int ch = channelOf(voice);
        if (ch < 0) return std::nullopt;
        // Passing -1 asks for the volume without changing it. Mixer steps are coarse: 0.7 is
        // stored as 90 of 128 and reads back as about 0.703.
        return static_cast<float>(mix_->volume(ch, -1)) / MIX_MAX_VOLUME;
    }

    bool isPlaying(int voice, double) const override {
        const int ch = channelOf(voice);
        // The mixer must be asked too, because a finished voice keeps its entry until another
        // takes the channel.
        return ch >= 0 && mix_->playing(ch) != 0;
    }

private:
    static constexpr int kChannels = 32;

    // Adding 0.5 rounds to the nearest step: 0.7 * 128 + 0.5 = 90.1 becomes 90.
    static int toMixer(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

    // The channel still playing this voice (a channel is reused by later voices), or -1.
    int channelOf(int voice) const {
        // Id 0 means "no voice", and would otherwise match a channel that is still unused.
        if (voice <= 0) return -1;
        for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
            if (channelVoice_[ch] == voice) return static_cast<int>(ch);
        return -1;
    }

    Mix_Chunk* load(const AudioClip& clip) {
        const std::string file = clip.file.string();
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        // The final 1 makes the mixer close the stream itself, also when decoding fails.
        Mix_Chunk* chunk = mix_->loadWav(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!chunk) Log::debug("audio: cannot decode \"" + clip.path + "\" (" + SDL_GetError() + ")");
        chunks_.emplace(file, chunk); // a failure is remembered too
        return chunk;
    }

    const Mixer* mix_ = nullptr;
    bool open_ = false;
    // Decoded sounds by file name, owned here until the destructor; null records a failed load.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> channelVoice_;
    int next_ = 1;
};

} // namespace

std::unique_ptr<AudioBackend> makeMixerBackend(std::string& whyNot) {
    auto backend = std::make_unique<MixerBackend>(whyNot);
    if (!backend->isOpen()) return nullptr;
    return backend;
}

} // namespace eng
