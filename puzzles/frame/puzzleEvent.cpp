#include "puzzles/frame/puzzleEvent.h"

#include <algorithm>

#include "core/seams/GameSeams.h"

std::map<std::string, std::string> puzzleEventParams(const std::vector<std::string>& key,
                                                     const std::vector<std::string>& value) {
    std::map<std::string, std::string> params;
    const size_t n = std::min(key.size(), value.size());
    for (size_t i = 0; i < n; ++i) params[key[i]] = value[i];
    return params;
}

bool sendPuzzleEvent(const std::string& EventName, const std::vector<std::string>& key,
                     const std::vector<std::string>& value) {
    if (EventName.empty()) return false;
    GameSeams::onEvent(EventName, puzzleEventParams(key, value));
    return true;
}
