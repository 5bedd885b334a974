#include "engine/base/content_warnings.h"

#include <deque>
#include <mutex>
#include <set>

#include "engine/base/log.h"
#include "engine/base/statics.h"

namespace eng {
namespace {
constexpr size_t kKept = 256;
// Real content has a handful; hostile data may bring endless distinct ones, so the memory of what
// was said starts over past this many.
constexpr size_t kMaxSeen = 10000;

struct State {
    std::mutex mutex;
    std::set<std::string> seen;   // this run's warnings, for once per node and message
    std::deque<std::string> kept; // the latest printed, across runs
    size_t printed = 0;
};
State& state() {
    static State s;
    return s;
}
} // namespace

ENG_ON_RESET([] {
    std::lock_guard lock(state().mutex);
    state().seen.clear();
});

void ContentWarnings::warn(std::string_view file, std::string_view node, std::string_view message) {
    std::string line(file.empty() ? std::string_view("(made in code)") : file);
    if (!node.empty()) line += ": node \"" + std::string(node) + "\"";
    line += ": ";
    line += message;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.seen.size() >= kMaxSeen) s.seen.clear();
        if (!s.seen.insert(line).second) return;
        ++s.printed;
        s.kept.push_back(line);
        if (s.kept.size() > kKept) s.kept.pop_front();
    }
    Log::warning(line);
}

size_t ContentWarnings::printedCount() {
    std::lock_guard lock(state().mutex);
    return state().printed;
}

std::vector<std::string> ContentWarnings::printedSince(size_t mark) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const size_t first = s.printed - s.kept.size(); // the count when the oldest kept one came
    const size_t from = mark > first ? mark - first : 0;
    if (from >= s.kept.size()) return {};
    return {s.kept.begin() + static_cast<std::ptrdiff_t>(from), s.kept.end()};
}

} // namespace eng
