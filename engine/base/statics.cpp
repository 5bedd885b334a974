#include "engine/base/statics.h"

#include <vector>

namespace eng {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

void Statics::onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void Statics::resetAll() {
    for (auto& r : resets()) r();
}

} // namespace eng
