#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"

// The persistent audio of the run: a looping music channel, an effects channel and temporary
// effect sources for overlapping effects (pruned every frame once they stop). Clips are resource
// paths ("music/btnCommon"). The volumes the sound panel sets are kept in a small file of the data
// folder (apart from the preferences, so the progress wipe leaves them) and taken up again by the
// next run's manager.
class audioManager : public eng::Component {
public:
    static constexpr float kMusicVolume = 0.4f;
    static constexpr float kEffectsVolume = 0.6f;
    static constexpr const char* kVolumeFile = "volume.json"; // {"music": 0.4, "effects": 0.6}

    static eng::Ref<audioManager> instance;
    static eng::Ref<eng::GameObject> myobj;
    static std::array<eng::Ref<eng::AudioSource>, 2> myAS; // 0 music, 1 effects
    static float Zvol;                                     // music volume
    static float Fvol;                                     // effects volume
    static std::vector<eng::Ref<eng::AudioSource>> TmpAudios;

    std::optional<std::string> PlayingMainAudioName;

    // The manager, or null (with a debug line) when no scene has made one; never creates one.
    static audioManager* GetInstance();

    void PlaySoundEffect(const std::string& seName);
    // An effect through the run's manager; without one, only the debug line of GetInstance.
    static void PlayEffect(const std::string& seName);
    void PlayMainMuisc(const std::string& audioname);
    // Clamped to 0..1 (a value that is not a number is refused) and saved when it changed.
    void SetVolume(float vol, bool IsBGMusic);
    float GetVolume(bool IsBGMusic) const;
    void PlaySingleSoundEffect(const std::string& seName, bool loop);
    void StopLoopSoundEffect();
    void CLoseAndOpenVol(bool KG, int b);

    void awake() override;
    void update() override;

private:
    static bool clipExists(const std::string& path);
    // The kept volumes, each left at its default when missing or not between 0 and 1.
    static void loadVolumes();
    static void saveVolumes();
    void pruneTemporary();
};
