#pragma once
#include <string>

// The progress wipe (the confirmation popup itself is a component of its own template).
class reData {
public:
    // Deletes every preference but "goldCount" and "TipsCount".
    static void clearPreferenceData();
    // The whole wipe: preferences, then the object-state store and the inventory files.
    static void ClearAllDataReal();
    // The same wipe, the store's part once per level up to the last one.
    static void clearAllData();
    // Deletes every key named in the string preference `data` (comma list), then `data` itself.
    static void deleKeysData(const std::string& data);
};
