/*
 * Plays music on one channel and effects on another, with extra sources on the same object when an
 * effect finds its channel busy. awake reads the kept volumes, adds both channels and only then
 * publishes instance, so GetInstance gives null before that. The volumes and sources are static
 * state shared by the playing methods. A volume change goes through SetVolume, which updates the
 * channel and writes the file, while update clears away extra sources that have stopped.
 */
#include "core/audio/audioManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/base/paths.h"
#include "engine/time/engine.h"

eng::Ref<audioManager> audioManager::instance;
eng::Ref<eng::GameObject> audioManager::myobj;
std::array<eng::Ref<eng::AudioSource>, 2> audioManager::myAS;
float audioManager::Zvol = audioManager::kMusicVolume;
float audioManager::Fvol = audioManager::kEffectsVolume;
std::vector<eng::Ref<eng::AudioSource>> audioManager::TmpAudios;

ENG_REGISTER(audioManager);
// These statics outlive the manager, so without this a new run would begin with the last one's
// volumes and references.
ENG_ON_RESET([] {
    audioManager::instance.reset();
    audioManager::myobj.reset();
    audioManager::myAS = {};
    audioManager::Zvol = audioManager::kMusicVolume;
    audioManager::Fvol = audioManager::kEffectsVolume;
    audioManager::TmpAudios.clear();
});

audioManager* audioManager::GetInstance() {
    if (audioManager* a = instance.get()) return a;
    eng::Log::debug("Audio NULLLLLLLLLLLLL");
    return nullptr;
}

void audioManager::PlayEffect(const std::string& seName) {
    if (audioManager* a = GetInstance()) a->PlaySoundEffect(seName);
}

namespace {
std::filesystem::path volumeFile() { return eng::Paths::dataDir() / audioManager::kVolumeFile; }

// The volume of `key` when the file holds one between 0 and 1.
std::optional<float> volumeIn(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    // A missing key has already returned without a word; a value of another type, or a number such
    // as 1.5, falls through to the warning.
    if (it->is_number()) {
        const double v = it->get<double>();
        if (std::isfinite(v) && v >= 0 && v <= 1) return static_cast<float>(v);
    }
    eng::Log::warning(std::string("audio: the kept ") + key + " volume is not between 0 and 1; using the default");
    return std::nullopt;
}
} // namespace

void audioManager::loadVolumes() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(volumeFile(), ec)) return;
    // A failed size query ends here too, since file_size then sets ec. The limit keeps parse from
    // reading a huge file into memory.
    if (std::filesystem::file_size(volumeFile(), ec) > 4096 || ec)
        return eng::Log::warning("audio: the volume file is too big to be ours; using the defaults");
    std::ifstream in(volumeFile(), std::ios::binary);
    // The false turns exceptions off: malformed text gives a discarded value, which is_object
    // rejects on the next line.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) return eng::Log::warning("audio: the volume file is not a JSON object; using the defaults");
    // Each volume falls back by itself: {"music": 2, "effects": 0.3} gives 0.4 for music and 0.3
    // for effects.
    Zvol = volumeIn(doc, "music").value_or(kMusicVolume);
    Fvol = volumeIn(doc, "effects").value_or(kEffectsVolume);
}

void audioManager::saveVolumes() {
    const std::filesystem::path file = volumeFile();
    std::filesystem::path side = file;
    side += ".new";
    {
        // The block closes the side file before the rename, as some platforms refuse to move an
        // open file. A failed open or write shows up at the flush and returns, leaving the old
        // file in place.
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"music", Zvol}, {"effects", Fvol}}.dump() << '\n';
        if (!out.flush()) return eng::Log::warning("audio: the volumes could not be kept");
    }
    std::error_code ec;
    std::filesystem::rename(side, file, ec); // one step: a cut-off write leaves the old file
    if (ec) eng::Log::warning("audio: the volumes could not be kept: " + ec.message());
}

void audioManager::awake() {
    loadVolumes();
    TmpAudios.clear();
    myobj = &gameObject();
    myAS[0] = gameObject().addComponent<eng::AudioSource>();
    myAS[1] = gameObject().addComponent<eng::AudioSource>();
    instance = this;
    gameObject().dontDestroyOnLoad();
}

void audioManager::update() { pruneTemporary(); }

void audioManager::pruneTemporary() {
    std::vector<eng::AudioSource*> finished;
    for (const auto& ref : TmpAudios)
        if (eng::AudioSource* s = ref.get(); s && !s->isPlaying()) finished.push_back(s);
    for (eng::AudioSource* s : finished) eng::Engine::current().world().destroy(s);
    // Drops null references as well as those still resolving to a source in finished, so it works
    // whether or not destroy takes effect at once. The pointers are only compared here, not
    // followed.
    std::erase_if(TmpAudios, [&](const eng::Ref<eng::AudioSource>& r) {
        return !r || std::find(finished.begin(), finished.end(), r.get()) != finished.end();
    });
}

bool audioManager::clipExists(const std::string& path) {
    return eng::Engine::current().ext<eng::AudioSystem>().clips().get(path) != nullptr;
}

void audioManager::PlaySoundEffect(const std::string& seName) {
    eng::AudioSource* channel = myAS[1].get();
    if (!channel || !clipExists(seName)) return;
    // Changing the clip of a busy channel would cut off its sound, so the new effect gets its own
    // source at the current Fvol. A loop started by PlaySingleSoundEffect keeps the channel busy
    // in the same way.
    if (channel->isPlaying()) {
        eng::GameObject* owner = myobj.get();
        if (!owner) return;
        auto* extra = owner->addComponent<eng::AudioSource>();
        TmpAudios.emplace_back(extra);
        extra->setClip(seName);
        extra->loop = false;
        extra->volume = Fvol;
        extra->play();
        return;
    }
    channel->volume = Fvol;
    channel->loop = false;
    channel->setClip(seName);
    channel->play();
}

void audioManager::PlayMainMuisc(const std::string& audioname) {
    eng::AudioSource* music = myAS[0].get();
    // Asking again for the current track returns here, so the music does not start over. The test
    // is on the name, not on whether the channel is playing.
    if (!music || PlayingMainAudioName == audioname) return;
    PlayingMainAudioName = audioname;
    music->stop();
    music->setClip(audioname); // a missing clip leaves the channel silent
    music->loop = true;
    music->volume = Zvol;
    music->play();
    // Applies both volumes to their channels; as they equal the kept values, nothing is written to
    // the file.
    SetVolume(Zvol, true);
    SetVolume(Fvol, false);
}

void audioManager::SetVolume(float vol, bool IsBGMusic) {
    if (!myAS[0] || !myAS[1]) return;
    // Must come before the clamp, which would let NaN through because its comparisons with NaN are
    // false.
    if (!std::isfinite(vol)) return eng::Log::warning("audio: refused a volume that is not a number");
    vol = std::clamp(vol, 0.f, 1.f);
    myAS[IsBGMusic ? 0 : 1]->setVolume(vol);
    float& kept = IsBGMusic ? Zvol : Fvol;
    // The channel has been set by now, so an unchanged volume is still applied and only the write
    // is skipped. For example, 1.7 becomes 1 and is saved once.
    if (kept == vol) return;
    kept = vol;
    saveVolumes();
}

float audioManager::GetVolume(bool IsBGMusic) const { return IsBGMusic ? Zvol : Fvol; }

// Unlike PlaySoundEffect, uses the effects channel even when it is busy and does not check that
// the clip exists.
void audioManager::PlaySingleSoundEffect(const std::string& seName, bool loop) {
    eng::AudioSource* channel = myAS[1].get();
    if (!channel) return;
    channel->volume = Fvol;
    channel->setClip(seName);
    channel->loop = loop;
    channel->play(); // starts over, cutting off what played there
}

// Stops whatever the effects channel plays, looping or not; temporary sources play on.
void audioManager::StopLoopSoundEffect() {
    eng::AudioSource* channel = myAS[1].get();
    if (!channel) return;
    channel->stop();
    channel->loop = false;
}

// KG true stops channel b and false plays it, with b as the index into myAS; other indexes are
// ignored.
void audioManager::CLoseAndOpenVol(bool KG, int b) {
    if (b < 0 || b > 1) return;
    eng::AudioSource* channel = myAS[static_cast<size_t>(b)].get();
    if (!channel) return;
    if (KG) channel->stop();
    else channel->play();
}
