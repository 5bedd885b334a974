#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// A custom event's parameter value: text or number.
using AnalyticsValue = std::variant<std::string, double>;
// Parameters in the order the caller gave them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The event-log analytics service: named events with at most one integer parameter.
class EventLogAnalytics {
public:
    virtual ~EventLogAnalytics() = default;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter, int value) = 0;
};

// The game-analytics service.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    virtual void startTracking(const std::string& appKey, const std::string& channel) = 0;
    virtual void endTracking() = 0;
    // Returns the handle of the player account.
    virtual std::string setAccount(const std::string& accountId) = 0;
    virtual void onEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void onReward(double virtualCurrencyAmount, const std::string& reason) = 0;
    virtual void onPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency) = 0;
    virtual void onUse(const std::string& item, int itemNumber) = 0;
};

} // namespace eng
