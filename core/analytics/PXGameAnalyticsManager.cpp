#include "core/analytics/PXGameAnalyticsManager.h"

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

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long long secondsOf(const eng::LocalDateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}
} // namespace

ENG_ON_RESET([] { slot().reset(); });

PXGameAnalyticsManager& PXGameAnalyticsManager::Instance() {
    if (!slot()) slot() = std::make_unique<PXGameAnalyticsManager>();
    return *slot();
}

void PXGameAnalyticsManager::RegisterEvent(EventName eventnName, std::function<void()> action) {
    EventCenterManager::Instance().RegisterEvent(eventnName, std::move(action));
}

void PXGameAnalyticsManager::sendOnce(const char* name) {
    if (VorlUtils::OnlyOnce(name)) PXGameAnalyticsUtils::LogEvent(name);
}

int PXGameAnalyticsManager::fishingSeconds() {
    closeTime = GameManager::nowTime();
    if (!openTime) {
        eng::Log::debug("PXGameAnalyticsManager: fishing time reported without a start; duration 0");
        return 0;
    }
    return static_cast<int>(secondsOf(*closeTime) - secondsOf(*openTime));
}

void PXGameAnalyticsManager::InitDotEvent() {
    using S = PXAMDotString;
    RegisterEvent(EventName::Dot_第一次进入横版主场景, [this] { sendOnce(S::第一次进入横版主场景); });
    RegisterEvent(EventName::Dot_第一次和波尼太太对话完, [this] { sendOnce(S::第一次和波尼太太对话完); });
    RegisterEvent(EventName::Dot_第一次和科尔对话完, [this] { sendOnce(S::第一次和科尔对话完); });
    RegisterEvent(EventName::Dot_拿到钓鱼竿, [this] { sendOnce(S::拿到钓鱼竿); });
    RegisterEvent(EventName::Dot_每次进入钓鱼系统, [this] {
        openTime = GameManager::nowTime();
        PXGameAnalyticsUtils::LogEvent(S::每次进入钓鱼系统);
    });
    RegisterEvent(EventName::Dot_每次进入钓鱼系统时常, [this] {
        PXGameAnalyticsUtils::LogEvent(S::每次进入钓鱼系统时常, S::Sub::时常, fishingSeconds());
    });
    RegisterEvent(EventName::Dot_查看任务书一次的人数, [] {
        const int n = eng::Prefs::getInt(S::查看任务书一次的人数, 0) + 1;
        PXGameAnalyticsUtils::LogEvent(S::查看任务书一次的人数, S::Sub::次数, n);
        eng::Prefs::setInt(S::查看任务书一次的人数, n);
    });
    RegisterEvent(EventName::Dot_第一次到达甲板的, [this] { sendOnce(S::第一次到达甲板的); });
}
