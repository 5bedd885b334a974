#pragma once
#include <string>

#include "engine/object/game_object.h"

// The progress wipe, and the popup that asks before running it ("Prefabs/public/reData": root with
// the buttons "close", "quxiao" and "yes").
class reData : public eng::Component {
public:
    // Deletes every preference but "goldCount" and "TipsCount".
    static void clearPreferenceData();
    // The whole wipe: preferences, then the object-state store and the inventory files.
    static void ClearAllDataReal();
    // The same wipe, the store's part once per level up to the last one.
    static void clearAllData();
    // Deletes every key named in the string preference `data` (comma list), then `data` itself.
    static void deleKeysData(const std::string& data);

    // The wipe as committed steps, in order: raise the wipe flag; the preference step (which keeps
    // the flag raised); the store's part (storePasses times); delete the flag, so that only gold and
    // tips are left. Stopped between any two, it leaves the flag raised until the store is empty, so
    // the next start finishes it.
    enum class WipeStep { RaiseFlag, Preferences, Store, LowerFlag };
    static constexpr int kWipeSteps = 4;
    static void runWipeStep(WipeStep step, int storePasses = 1);

    static constexpr const char* kFlag = "GameManager_IsReData";
    static constexpr float kAnimTime = 0.4f;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> close_btn;
    eng::Ref<eng::GameObject> cancel_btn;
    eng::Ref<eng::GameObject> YES_btn;

    static void reflect(eng::Reflect<reData>& r) { r.message("Click", &reData::Click); }

    void start() override;
    // Any of the three buttons: yes wipes first; then the popup shrinks away and destroys itself.
    void Click(eng::GameObject* tr);

private:
    bool closing_ = false;
};
