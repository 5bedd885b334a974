/*
 * Pairs two designer lists into the parameters of one analytics event and passes it to the
 * analytics manager. An empty event name means the puzzle has nothing to report.
 */
#include "puzzles/frame/puzzleEvent.h"

#include <algorithm>

#include "core/analytics/TDGManager.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"

std::map<std::string, std::string> puzzleEventParams(const std::vector<std::string>& key,
                                                     const std::vector<std::string>& value) {
    std::map<std::string, std::string> params;
    const size_t n = std::min(key.size(), value.size());
    // Assignment lets a repeated key keep its last value: keys {a, a} with values {1, 2} give a =
    // 2.
    for (size_t i = 0; i < n; ++i) params[key[i]] = value[i];
    return params;
}

bool sendPuzzleEvent(const std::string& EventName, const std::vector<std::string>& key,
                     const std::vector<std::string>& value) {
    if (EventName.empty()) return false;
    if (!eng::Engine::tryCurrent()) {
        eng::Log::debug("analytics: no running game; event " + EventName + " dropped");
        return true;
    }
    TDGManager::GetInstance().OnEvent(EventName, puzzleEventParams(key, value));
    return true;
}
