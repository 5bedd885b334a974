/*
 * Keeps the outside services in one set of slots and builds a default when an empty one is first
 * asked for. Setters replace a slot and reset() empties them all, so a reference from a getter is
 * good only while something still owns the object. Settings and the language override must be in
 * place before device() first builds its default, which is not rebuilt when they change.
 */
#include "engine/services/services.h"

#include "engine/base/statics.h"
#include "engine/services/curl_http_client.h"
#include "engine/services/json_analytics.h"
#include "engine/services/simulated_ad_service.h"

namespace eng {
namespace {
struct Slots {
    std::shared_ptr<AdService> ads;
    std::shared_ptr<EventLogAnalytics> eventLog;
    std::shared_ptr<GameAnalytics> gameAnalytics;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<DeviceService> device;
    std::optional<Settings> settings;
    std::optional<std::string> lang;
};

// A local static is built on first use, so the slots exist even if another static initialiser
// needs them early.
Slots& slots() {
    static Slots s;
    return s;
}

// One file object fills both slots, so the two services share its lock and its single warning. A
// service already set is left in place.
void defaultAnalytics() {
    auto file = std::make_shared<JsonlAnalyticsFile>();
    if (!slots().eventLog) slots().eventLog = file;
    if (!slots().gameAnalytics) slots().gameAnalytics = file;
}
} // namespace

ENG_ON_RESET([] { Services::reset(); });

AdService& Services::ads() {
    if (!slots().ads) slots().ads = std::make_shared<SimulatedAdService>();
    return *slots().ads;
}

EventLogAnalytics& Services::eventLog() {
    if (!slots().eventLog) defaultAnalytics();
    return *slots().eventLog;
}

GameAnalytics& Services::gameAnalytics() {
    if (!slots().gameAnalytics) defaultAnalytics();
    return *slots().gameAnalytics;
}

HttpClient& Services::http() {
    if (!slots().http) slots().http = std::make_shared<CurlHttpClient>();
    return *slots().http;
}

DeviceService& Services::device() {
    if (!slots().device) {
        const Settings& s = settings();
        slots().device = std::make_shared<SystemDevice>(SystemDeviceOptions{slots().lang, s.applicationId, s.reachable});
    }
    return *slots().device;
}

const Settings& Services::settings() {
    if (!slots().settings) slots().settings = Settings::loadDefault();
    return *slots().settings;
}

// A null pointer empties the slot, and the next getter call builds the default again. The same
// holds for the other service setters.
void Services::setAds(std::shared_ptr<AdService> s) { slots().ads = std::move(s); }
void Services::setEventLog(std::shared_ptr<EventLogAnalytics> s) { slots().eventLog = std::move(s); }
void Services::setGameAnalytics(std::shared_ptr<GameAnalytics> s) { slots().gameAnalytics = std::move(s); }
void Services::setHttp(std::shared_ptr<HttpClient> s) { slots().http = std::move(s); }
void Services::setDevice(std::shared_ptr<DeviceService> s) { slots().device = std::move(s); }
void Services::setSettings(Settings s) { slots().settings = std::move(s); }
void Services::setLanguageOverride(std::optional<std::string> lang) { slots().lang = std::move(lang); }

// Drops this class's share of each service; an object that a test also holds lives on.
void Services::reset() { slots() = Slots{}; }

} // namespace eng
