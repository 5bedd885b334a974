/*
 * Reads task states from the preference store and keeps a comma-separated list of the known task
 * keys there.
 */
#include "scenes/tasks/taskKeys.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/storage/prefs.h"

namespace taskKeys {

std::string state(const std::string& key) { return eng::Prefs::getString(key, ""); }

int stateNumber(const std::string& key) {
    const std::string text = eng::Prefs::getString(key, "0");
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "2" gives 2, "2x" is logged and gives 0. An absent key
    // reads as "0" and passes silently.
    if (ec != std::errc() || end != text.data() + text.size()) {
        eng::Log::debug("任务状态不是数字: " + key + " = \"" + text + "\"");
        return 0;
    }
    return value;
}

void registerKey(const std::string& key) {
    const std::string all = eng::Prefs::getString(kRegistry, "");
    // The first key goes in without a comma, so adding "a" and then "b" gives "a,b".
    if (all.empty()) return eng::Prefs::setString(kRegistry, key);
    if (all.find(key) != std::string::npos) return;
    eng::Prefs::setString(kRegistry, all + "," + key);
}

} // namespace taskKeys
