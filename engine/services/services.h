#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/services/ad_service.h"
#include "engine/services/analytics.h"
#include "engine/services/device_service.h"
#include "engine/services/http_client.h"
#include "engine/services/settings.h"

namespace eng {

// The current outside services. A slot left empty gets its default on first use: simulated
// ads, the analytics file, libcurl and the system device, set up from settings(). A reset
// empties every slot.
class Services {
public:
    static AdService& ads();
    static EventLogAnalytics& eventLog();
    static GameAnalytics& gameAnalytics();
    static HttpClient& http();
    static DeviceService& device();
    static const Settings& settings();

    static void setAds(std::shared_ptr<AdService> s);
    static void setEventLog(std::shared_ptr<EventLogAnalytics> s);
    static void setGameAnalytics(std::shared_ptr<GameAnalytics> s);
    static void setHttp(std::shared_ptr<HttpClient> s);
    static void setDevice(std::shared_ptr<DeviceService> s);
    static void setSettings(Settings s);
    // The --lang override the default device uses.
    static void setLanguageOverride(std::optional<std::string> lang);

    // Installs `s` in every slot whose interface it implements and returns it:
    //   auto& ads = Services::install(std::make_shared<FakeAdService>());
    template <class T>
    static T& install(std::shared_ptr<T> s) {
        if constexpr (std::is_base_of_v<AdService, T>) setAds(s);
        if constexpr (std::is_base_of_v<EventLogAnalytics, T>) setEventLog(s);
        if constexpr (std::is_base_of_v<GameAnalytics, T>) setGameAnalytics(s);
        if constexpr (std::is_base_of_v<HttpClient, T>) setHttp(s);
        if constexpr (std::is_base_of_v<DeviceService, T>) setDevice(s);
        return *s;
    }

    static void reset();
};

} // namespace eng
