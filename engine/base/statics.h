#pragma once
#include <functional>

namespace eng {

// Process-wide state (singletons, static fields, caches) registers a reset here, so a test or a
// simulated restart can begin from a fresh process state.
class Statics {
public:
    static void onReset(std::function<void()> reset);
    static void resetAll();
};

// Registers a reset at static-initialisation time: ENG_ON_RESET([] { cache.clear(); });
#define ENG_STATICS_CAT2(a, b) a##b
#define ENG_STATICS_CAT(a, b) ENG_STATICS_CAT2(a, b)
#define ENG_ON_RESET(fn) static const bool ENG_STATICS_CAT(eng_reset_, __LINE__) = (::eng::Statics::onReset(fn), true)

} // namespace eng
