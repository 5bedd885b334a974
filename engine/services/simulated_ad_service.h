#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/services/ad_callbacks.h"
#include "engine/services/ad_service.h"

namespace eng {

struct SimulatedAdOptions {
    double initDelay = 0.1;    // seconds until the init callback
    double loadDelay = 1.0;    // seconds until a load succeeds
    double videoSeconds = 5.0; // a rewarded video's play time
    double interstitialSeconds = 3.0;
    bool euTraffic = false;
    AdConsent consent = AdConsent::Personalised;
};

// Ads for the window and headless runs: loads succeed after a delay, a shown video "plays" for a
// while, then a rewarded one grants its reward and closes. Runs on game time through update(),
// which also delivers every callback, so they all reach the game on the main thread.
class SimulatedAdService : public AdService {
public:
    explicit SimulatedAdService(SimulatedAdOptions options = {});

    void loadPlugins() override {}
    void setChannel(const std::string&) override {}
    void setCustomMap(const AdExtras&) override {}
    void setDebugLog(bool) override {}
    void init(const std::string& appId, const std::string& appKey, std::shared_ptr<AdInitListener> listener) override;
    bool isEuTraffic() const override { return options_.euTraffic; }
    AdConsent consentLevel() const override { return options_.consent; }
    void showConsentDialog() override;

    void setListener(const AdPlacement& p, std::shared_ptr<AdListener> listener) override;
    void setCustomData(const AdPlacement&, const AdExtras&) override {}
    void setLocalExtras(const AdPlacement&, const AdExtras&) override {}
    void setNetworkSettings(const AdPlacement&, const AdNetworkSettings&) override {}
    void clearCached(const AdPlacement& p) override;
    void load(const AdPlacement& p, const AdExtras& extras = {}) override;
    bool isReady(const AdPlacement& p) const override;
    void show(const AdPlacement& p, const AdExtras& extras = {}) override;
    void showBanner(const AdPlacement& p, std::optional<BannerPosition> position) override;
    void showNative(const AdPlacement& p, const NativeAdLayout& layout) override;
    void hide(const AdPlacement& p) override;
    void update(double dt) override;

    // What the window presenter draws: a full-screen video with a countdown while playing().
    bool playing() const { return play_.has_value(); }
    double remainingSeconds() const { return play_ ? play_->remaining : 0.0; }
    std::optional<AdPlacement> playingPlacement() const;
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    std::optional<NativeAdLayout> nativeLayout() const { return native_; }
    bool consentDialogShown() const { return consentShown_; }

private:
    struct Slot {
        AdKind kind = AdKind::Rewarded;
        bool ready = false;
        std::optional<double> loadLeft;
    };
    struct Play {
        AdPlacement placement;
        double remaining = 0;
    };

    Slot& slot(const AdPlacement& p);
    const Slot* findSlot(const std::string& id) const;
    void advanceLoads(double dt);
    void advancePlay(double dt);
    void showFailed(const AdPlacement& p, const std::string& code, const std::string& message);

    SimulatedAdOptions options_;
    AdCallbacks callbacks_;
    std::map<std::string, Slot> slots_;
    std::optional<Play> play_;
    std::optional<double> initLeft_;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    std::optional<NativeAdLayout> native_;
    bool consentShown_ = false;
};

} // namespace eng
