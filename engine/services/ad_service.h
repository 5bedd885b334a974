#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class AdKind { Interstitial, Banner, Rewarded, Native };

// One ad placement of the mediation account.
struct AdPlacement {
    AdKind kind = AdKind::Rewarded;
    std::string id;
    bool operator==(const AdPlacement&) const = default;
};

struct AdError {
    std::string code;
    std::string message;
};

enum class BannerPosition { Top, Bottom };

// Consent level the service reports for EU traffic.
enum class AdConsent { Personalised = 0, NonPersonalised = 1, Unknown = 2 };

using AdExtras = std::map<std::string, std::string>;
// Network number (decimal text) to that network's settings as compact JSON text, in order.
using AdNetworkSettings = std::vector<std::pair<std::string, std::string>>;

// Keys of the banner-size loading extra, values in pixels.
inline constexpr const char* kAdBannerWidth = "banner_width";
inline constexpr const char* kAdBannerHeight = "banner_height";

// One box of a native ad's layout, in screen pixels.
struct AdViewBox {
    int x = 0, y = 0, width = 0, height = 0;
    std::string background = "#ffffff";
    std::string textColour = "#000000";
    int textSize = 17;
    bool operator==(const AdViewBox&) const = default;
};

struct NativeAdLayout {
    AdViewBox panel, appIcon, mainImage, title, description, callToAction, adLogo;
    bool operator==(const NativeAdLayout&) const = default;
};

// Result of initialisation.
class AdInitListener {
public:
    virtual ~AdInitListener() = default;
    virtual void onInitSuccess() {}
    virtual void onInitFailed(const std::string& /*message*/) {}
};

// Callbacks of one placement. Every callback arrives on the main thread; a kind of ad calls only
// the ones that apply to it.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onLoaded(const std::string& /*placementId*/) {}
    virtual void onLoadFailed(const std::string& /*placementId*/, const AdError& /*error*/) {}
    // Shown on screen (the banner's and native ad's impression).
    virtual void onShown(const std::string& /*placementId*/) {}
    virtual void onShowFailed(const std::string& /*placementId*/, const AdError& /*error*/) {}
    virtual void onClicked(const std::string& /*placementId*/) {}
    virtual void onPlayStarted(const std::string& /*placementId*/) {}
    virtual void onPlayEnded(const std::string& /*placementId*/) {}
    // A video that was showing could not play on.
    virtual void onPlayFailed(const std::string& /*placementId*/, const AdError& /*error*/) {}
    virtual void onRewarded(const std::string& /*placementId*/) {}
    virtual void onClosed(const std::string& /*placementId*/, bool /*rewarded*/) {}
    // Banner refreshes and close button, native video progress.
    virtual void onRefreshed(const std::string& /*placementId*/) {}
    virtual void onRefreshFailed(const std::string& /*placementId*/, const AdError& /*error*/) {}
    virtual void onCloseButtonTapped(const std::string& /*placementId*/) {}
    virtual void onVideoProgress(const std::string& /*placementId*/, int /*percent*/) {}
};

// The ad-mediation service. Main thread only; listeners are kept by the service.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void loadPlugins() = 0;
    virtual void setChannel(const std::string& channel) = 0;
    virtual void setCustomMap(const AdExtras& custom) = 0;
    virtual void setDebugLog(bool on) = 0;
    virtual void init(const std::string& appId, const std::string& appKey, std::shared_ptr<AdInitListener> listener) = 0;
    virtual bool isEuTraffic() const = 0;
    virtual AdConsent consentLevel() const = 0;
    virtual void showConsentDialog() = 0;

    virtual void setListener(const AdPlacement& p, std::shared_ptr<AdListener> listener) = 0;
    virtual void setCustomData(const AdPlacement& p, const AdExtras& data) = 0;
    virtual void setLocalExtras(const AdPlacement& p, const AdExtras& extras) = 0;
    virtual void setNetworkSettings(const AdPlacement& p, const AdNetworkSettings& settings) = 0;
    // Drops a loaded, not yet shown ad of the placement.
    virtual void clearCached(const AdPlacement& p) = 0;
    virtual void load(const AdPlacement& p, const AdExtras& extras = {}) = 0;
    virtual bool isReady(const AdPlacement& p) const = 0;
    virtual void show(const AdPlacement& p, const AdExtras& extras = {}) = 0;
    // A banner; without a position it keeps the one it had.
    virtual void showBanner(const AdPlacement& p, std::optional<BannerPosition> position) = 0;
    virtual void showNative(const AdPlacement& p, const NativeAdLayout& layout) = 0;
    // Hides a banner, removes a native ad's view.
    virtual void hide(const AdPlacement& p) = 0;

    // Game time passes; callbacks due are delivered from here (main thread). The engine calls it
    // once per frame.
    virtual void update(double /*dt*/) {}
};

} // namespace eng
