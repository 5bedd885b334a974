/*
 * Subscribes to milestone events and forwards them to the analytics log. InitDotEvent has to be
 * called on the instance before anything is reported. The fishing handlers share openClock:
 * entering stores the start, and the duration event measures from it. Most handlers capture this,
 * so they must not run after the instance is gone.
 */
#include "core/analytics/PXGameAnalyticsManager.h"

#include <cmath>
#include <memory>

#include "core/events/EventCenterManager.h"
#include "core/state/GameManager.h"
#include "core/analytics/PXAMDotString.h"
#include "core/analytics/PXGameAnalyticsUtils.h"
#include "core/util/VorlUtils.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/storage/prefs.h"

namespace {
std::unique_ptr<PXGameAnalyticsManager>& slot() {
    static std::unique_ptr<PXGameAnalyticsManager> s;
    return s;
}
} // namespace

// The next Instance call builds a fresh object with no start time, and InitDotEvent has to be
// called on it again.
ENG_ON_RESET([] { slot().reset(); });

PXGameAnalyticsManager& PXGameAnalyticsManager::Instance() {
    if (!slot()) slot() = std::make_unique<PXGameAnalyticsManager>();
    return *slot();
}

void PXGameAnalyticsManager::RegisterEvent(EventName eventnName, std::function<void()> action) {
    EventCenterManager::Instance().RegisterEvent(eventnName, std::move(action));
}

void PXGameAnalyticsManager::sendOnce(const char* name) {
    // The event name is also the key of the once-only check, so renaming an event would let it be
    // sent again.
    if (VorlUtils::OnlyOnce(name)) PXGameAnalyticsUtils::LogEvent(name);
}

// For a start at 100.25 and an end at 107.2499 the difference 6.9999 rounds to 7.000 and gives 7,
// where a plain cut would give 6. A clock set back gives 0. The start is kept, so a second report
// measures from the same moment.
int PXGameAnalyticsManager::fishingSeconds() {
    if (!openClock) {
        eng::Log::debug("PXGameAnalyticsManager: fishing time reported without a start; duration 0");
        return 0;
    }
    // The difference to the millisecond (the clock's own rounding is finer), then cut to whole seconds.
    const double seconds = std::round((eng::WallClock::unixTime() - *openClock) * 1000) / 1000;
    return seconds <= 0 ? 0 : static_cast<int>(seconds);
}

void PXGameAnalyticsManager::InitDotEvent() {
    using S = PXAMDotString;
    RegisterEvent(EventName::Dot_第一次进入横版主场景, [this] { sendOnce(S::第一次进入横版主场景); });
    RegisterEvent(EventName::Dot_第一次和波尼太太对话完, [this] { sendOnce(S::第一次和波尼太太对话完); });
    RegisterEvent(EventName::Dot_第一次和科尔对话完, [this] { sendOnce(S::第一次和科尔对话完); });
    RegisterEvent(EventName::Dot_拿到钓鱼竿, [this] { sendOnce(S::拿到钓鱼竿); });
    RegisterEvent(EventName::Dot_每次进入钓鱼系统, [this] {
        openClock = eng::WallClock::unixTime();
        PXGameAnalyticsUtils::LogEvent(S::每次进入钓鱼系统);
    });
    RegisterEvent(EventName::Dot_每次进入钓鱼系统时常,
                  [this] { PXGameAnalyticsUtils::LogEvent(S::每次进入钓鱼系统时常, S::Sub::时常, fishingSeconds()); });
    RegisterEvent(EventName::Dot_查看任务书一次的人数, [] {
        // The first reading sends 1. The event name doubles as the storage key, and the new count
        // is stored after it is sent.
        const int n = eng::Prefs::getInt(S::查看任务书一次的人数, 0) + 1;
        PXGameAnalyticsUtils::LogEvent(S::查看任务书一次的人数, S::Sub::次数, n);
        eng::Prefs::setInt(S::查看任务书一次的人数, n);
    });
    RegisterEvent(EventName::Dot_第一次到达甲板的, [this] { sendOnce(S::第一次到达甲板的); });
}
