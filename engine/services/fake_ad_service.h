#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ad_callbacks.h"
#include "engine/services/ad_service.h"

namespace eng {

// One call the game made on the fake.
struct AdCall {
    std::string name;      // "init", "load", "show", "showBanner", "hide", "clearCached", ...
    std::string placement; // empty for calls without one
    AdExtras extras;       // load and show extras, custom data, custom map
    std::string detail;    // banner position "top"/"bottom"/"", channel, debug "on"/"off"
};

// A scripted ad service for tests. Answers to the game's calls (load results, show starts, show
// failures) are queued and delivered by update(), as a frame would; the test's own triggers
// (finishVideo, grantReward, close, ...) call the listener at once. Every call is recorded.
class FakeAdService : public AdService {
public:
    // Script.
    void setReady(const std::string& placementId, bool ready);
    // The next `count` loads of the placement fail with `error`; later loads succeed.
    void failNextLoads(const std::string& placementId, int count, AdError error = {"-1", "no fill"});
    // While held, loads stay pending until finishLoad or failLoad.
    void holdLoads(bool hold) { holdLoads_ = hold; }
    void failInit(std::string message) { initFailure_ = std::move(message); }
    void setEuTraffic(bool eu) { euTraffic_ = eu; }
    void setConsent(AdConsent c) { consent_ = c; }

    // Triggers, delivered at once.
    void finishLoad(const std::string& placementId);
    void failLoad(const std::string& placementId, AdError error = {"-1", "no fill"});
    void grantReward(const std::string& placementId);
    void click(const std::string& placementId);
    void failPlay(const std::string& placementId, AdError error = {"-5", "playback error"});
    void close(const std::string& placementId, bool rewarded);
    // Play ended, reward granted, closed with the reward flag.
    void finishVideo(const std::string& placementId);

    // Record.
    const std::vector<AdCall>& calls() const { return calls_; }
    int count(std::string_view name, std::string_view placementId = {}) const;
    std::vector<AdCall> callsNamed(std::string_view name) const;
    void clearCalls() { calls_.clear(); }
    bool consentDialogShown() const { return consentShown_; }
    bool bannerVisible() const { return bannerVisible_; }
    std::optional<NativeAdLayout> nativeLayout() const { return native_; }
    const AdNetworkSettings* networkSettings(const std::string& placementId) const;
    bool hasListener(const std::string& placementId) const { return callbacks_.listener(placementId) != nullptr; }
    bool pendingLoad(const std::string& placementId) const { return held_.count(placementId) > 0; }

    // AdService.
    void loadPlugins() override { record("loadPlugins"); }
    void setChannel(const std::string& channel) override { record("setChannel", "", {}, channel); }
    void setCustomMap(const AdExtras& custom) override { record("setCustomMap", "", custom); }
    void setDebugLog(bool on) override { record("setDebugLog", "", {}, on ? "on" : "off"); }
    void init(const std::string& appId, const std::string& appKey, std::shared_ptr<AdInitListener> listener) override;
    bool isEuTraffic() const override { return euTraffic_; }
    AdConsent consentLevel() const override { return consent_; }
    void showConsentDialog() override;
    void setListener(const AdPlacement& p, std::shared_ptr<AdListener> listener) override;
    void setCustomData(const AdPlacement& p, const AdExtras& data) override { record("setCustomData", p.id, data); }
    void setLocalExtras(const AdPlacement& p, const AdExtras& extras) override { record("setLocalExtras", p.id, extras); }
    void setNetworkSettings(const AdPlacement& p, const AdNetworkSettings& settings) override;
    void clearCached(const AdPlacement& p) override;
    void load(const AdPlacement& p, const AdExtras& extras = {}) override;
    bool isReady(const AdPlacement& p) const override;
    void show(const AdPlacement& p, const AdExtras& extras = {}) override;
    void showBanner(const AdPlacement& p, std::optional<BannerPosition> position) override;
    void showNative(const AdPlacement& p, const NativeAdLayout& layout) override;
    void hide(const AdPlacement& p) override;
    void update(double dt) override;

    // The app id and key handed to init (tests only; never logged).
    const std::string& appId() const { return appId_; }
    const std::string& appKey() const { return appKey_; }

private:
    void record(std::string name, std::string placement = {}, AdExtras extras = {}, std::string detail = {});
    void answerLoad(const std::string& id);

    AdCallbacks callbacks_;
    std::map<std::string, bool> ready_;
    std::map<std::string, std::deque<AdError>> failures_;
    std::map<std::string, AdNetworkSettings> networkSettings_;
    std::map<std::string, int> held_;
    std::vector<AdCall> calls_;
    std::optional<std::string> initFailure_;
    std::string appId_, appKey_;
    bool holdLoads_ = false;
    bool euTraffic_ = false;
    AdConsent consent_ = AdConsent::Personalised;
    bool consentShown_ = false;
    bool bannerVisible_ = false;
    std::optional<NativeAdLayout> native_;
};

} // namespace eng
