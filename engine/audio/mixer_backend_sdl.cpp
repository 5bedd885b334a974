/*
 * Plays clips on SDL_mixer channels. makeMixerBackend() builds a MixerBackend and hands it out
 * only if the device opened. play() notes in channelVoice_ which voice last started on a channel,
 * and the other calls find their channel there through channelOf(), so a voice is forgotten once
 * its channel is reused. Loaded chunks are kept in chunks_ until the destructor, because channels
 * play straight from them.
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

namespace eng {
namespace {

// Sends stderr to /dev/null while it lives.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered goes to the real stderr before the switch.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        // Redirects only when the old descriptor was saved, as it could not be put back otherwise.
        // The redirection covers the whole process, so other threads' stderr output is dropped
        // meanwhile.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        // Flushed while still redirected, so leftover library messages go to /dev/null too.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

class MixerBackend final : public AudioBackend {
public:
    // Opens the device; on failure `whyNot` tells why and the backend plays nothing.
    explicit MixerBackend(std::string& whyNot) {
        QuietStderr quiet; // the sound libraries print their own errors when no device is there
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            whyNot = SDL_GetError();
            return;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            whyNot = Mix_GetError();
            // Undoes the steps above; open_ stays false, so the destructor does not undo them
            // again.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        open_ = true;
        // Sized by the number of channels the mixer really gave; 0 marks a channel that has had no
        // voice.
        channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    }

    bool isOpen() const { return open_; }

    ~MixerBackend() override {
        if (!open_) return;
        // All channels stop before their chunks are freed.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int play(const AudioClip& clip, float volume, bool loop, double) override {
        if (!open_) return 0;
        Mix_Chunk* chunk = load(clip);
        if (!chunk) return 0;
        // The volume goes on the channel before the clip starts, so no sample sounds at the last one.
        const int free = Mix_GroupAvailable(-1);
        // SDL_mixer answers -1 when every channel is busy; the new sound is then dropped rather
        // than cutting off another.
        if (free < 0 || free >= static_cast<int>(channelVoice_.size())) {
            Log::debug("audio: no free channel for \"" + clip.path + "\"");
            return 0;
        }
        Mix_Volume(free, toMixer(volume));
        // The mixer counts extra repeats: -1 repeats forever, 0 plays once.
        const int channel = Mix_PlayChannel(free, chunk, loop ? -1 : 0);
        if (channel != free) {
            Log::debug("audio: cannot play \"" + clip.path + "\" (" + Mix_GetError() + ")");
            return 0;
        }
        const int voice = next_++;
        channelVoice_[static_cast<size_t>(channel)] = voice;
        return voice;
    }

    void stop(int voice) override {
        // An ended voice may still own its channel; halting an idle channel does nothing.
        if (const int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    }

    void setVolume(int voice, float volume) override {
        if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, toMixer(volume));
    }

    std::optional<float> volume(int voice) const override {
        const int ch = channelOf(voice);
        if (ch < 0) return std::nullopt;
        // A volume of -1 only asks for the current one. The answer is in mixer steps: 0.3 was set
        // as 38 of 128 and reads back as about 0.297.
        return static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
    }

    bool isPlaying(int voice, double) const override {
        const int ch = channelOf(voice);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

private:
    static constexpr int kChannels = 32;

    // Adds a half to round to the nearest step; expects 0..1, which AudioSystem ensures by
    // clamping.
    static int toMixer(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

    // The channel still playing this voice (a channel is reused by later voices), or -1.
    int channelOf(int voice) const {
        // Without this, voice 0 would match a channel that has had no voice.
        if (voice <= 0) return -1;
        for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
            if (channelVoice_[ch] == voice) return static_cast<int>(ch);
        return -1;
    }

    // Keyed by file, so clips that share a file share one chunk. Null means it could not be
    // decoded, and it is not tried again.
    Mix_Chunk* load(const AudioClip& clip) {
        const std::string file = clip.file.string();
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) Log::debug("audio: cannot decode \"" + clip.path + "\" (" + Mix_GetError() + ")");
        chunks_.emplace(file, chunk); // a failure is remembered too
        return chunk;
    }

    bool open_ = false;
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
