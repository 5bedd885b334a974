/*
 * Forwards game events to the analytics service from one component that survives scene changes.
 * GetInstance creates it on demand, start opens the tracking and sets the account, and onDestroy
 * ends it. Service calls go through guarded, so a standard exception there becomes a log line and
 * does not reach the game.
 */
#include "core/analytics/TDGManager.h"

#include <exception>

#include "core/state/GameManager.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"

eng::Ref<TDGManager> TDGManager::instance;

ENG_REGISTER(TDGManager);

ENG_ON_RESET([] { TDGManager::instance.reset(); });

namespace {
// The account is the device id behind a fixed prefix; the service keeps only its digest.
constexpr const char* kAccountPrefix = "detective_";
} // namespace

// Creates the object and component only while instance is null, as after a reset.
TDGManager& TDGManager::GetInstance() {
    if (TDGManager* t = instance.get()) return *t;
    auto* obj = eng::Engine::current().world().create("TDGManager");
    // Kept at once: a milestone reported before a scene change must not end the tracking early.
    obj->dontDestroyOnLoad();
    TDGManager* t = obj->addComponent<TDGManager>();
    instance = t;
    return *t;
}

// Runs call at once on the caller's stack, so lambdas may capture locals by reference. Only
// std::exception is caught; other thrown types pass through.
void TDGManager::guarded(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        eng::Log::debug(std::string("analytics: ") + what + " failed: " + e.what());
    }
}

void TDGManager::start() {
    // Also covers a component that was not created by GetInstance.
    gameObject().dontDestroyOnLoad();
    eng::Log::debug("start...!!!!!!!!!!");
    guarded("start", [this] {
        auto& service = eng::Services::gameAnalytics();
        service.startTracking(GameManager::AnalyticsAppID, GameManager::AnalyticsChannel);
        // Shares one guard with startTracking: if that throws, the account is not set.
        account = service.setAccount(kAccountPrefix + eng::Services::device().uniqueId());
    });
}

void TDGManager::onDestroy() {
    guarded("end", [] { eng::Services::gameAnalytics().endTracking(); });
    eng::Log::debug("onDestroy");
}

void TDGManager::OnEvent(const std::string& Event) {
    guarded("event", [&] { eng::Services::gameAnalytics().onEvent(Event, {}); });
}

void TDGManager::OnEvent(const std::string& Event, const std::map<std::string, std::string>& dic) {
    eng::AnalyticsParams params;
    for (const auto& [k, v] : dic) params.emplace_back(k, v);
    guarded("event", [&] { eng::Services::gameAnalytics().onEvent(Event, params); });
}

// Values are widened to double, which holds every 32-bit int exactly, so they arrive as numbers,
// unlike the text values of the string overload.
void TDGManager::OnEvent(const std::string& Event, const std::map<std::string, int>& dic) {
    eng::AnalyticsParams params;
    for (const auto& [k, v] : dic) params.emplace_back(k, static_cast<double>(v));
    guarded("event", [&] { eng::Services::gameAnalytics().onEvent(Event, params); });
}

void TDGManager::OnReward(double virtualCurrencyAmount, const std::string& reason) {
    guarded("reward", [&] { eng::Services::gameAnalytics().onReward(virtualCurrencyAmount, reason); });
}

void TDGManager::OnPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency) {
    guarded("purchase", [&] { eng::Services::gameAnalytics().onPurchase(item, itemNumber, priceInVirtualCurrency); });
}

void TDGManager::OnUse(const std::string& item, int itemNumber) {
    guarded("use", [&] { eng::Services::gameAnalytics().onUse(item, itemNumber); });
}
