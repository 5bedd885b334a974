#include "core/reData.h"

#include <sstream>

#include "core/GameManager.h"
#include "core/SQLManager.h"
#include "engine/storage/prefs.h"

using eng::Prefs;

void reData::clearPreferenceData() {
    const int tips = Prefs::getInt("TipsCount", 0);
    const int gold = Prefs::getInt("goldCount", 0);
    Prefs::deleteAll();
    Prefs::setInt("TipsCount", tips);
    Prefs::setInt("goldCount", gold);
}

namespace {
// The preference step deletes the wipe flag too; it is raised again until the store is empty, so a
// wipe cut off at any point is finished at the next start.
void wipe(int storePasses) {
    reData::clearPreferenceData();
    Prefs::setInt("GameManager_IsReData", 1);
    for (int i = 0; i < storePasses; ++i) SQLManager::GetInstance().DeleAll();
    Prefs::setInt("GameManager_IsReData", 0);
}
} // namespace

void reData::ClearAllDataReal() { wipe(1); }

void reData::clearAllData() { wipe(std::max(1, GameManager::Max_level)); }

void reData::deleKeysData(const std::string& data) {
    const std::string keys = Prefs::getString(data, "");
    if (!keys.empty()) {
        std::stringstream ss(keys);
        std::string k;
        while (std::getline(ss, k, ',')) Prefs::deleteKey(k);
    }
    Prefs::deleteKey(data);
}
