#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ads/AdMethodAttribute.h"
#include "core/ads/AdPropertyAttribute.h"
#include "core/ads/AdShowEvent.h"

struct MySocketResponse;

// The request record of the weight query: four members in this order, absent texts as null.
struct MessageRequestFormat {
    int REQUEST_ID = 0;
    std::optional<std::string> REQUEST_CODE;
    std::optional<std::string> REQUEST_CONTENT;
    std::optional<std::string> REQUEST_CONTENT2;

    std::string toJson() const;
};

// What an adapter's registration function is given: it tags its operations and readiness flags
// here, in the order they are to be discovered.
class AdRegistrar {
public:
    using Operation = std::function<void()>;
    using RewardShow = std::function<void(std::function<void()>)>;
    using ReadyFlag = std::function<bool()>;

    // An operation of any kind but RewardVideoShow.
    void method(const AdMethodAttribute& tag, Operation op);
    // A RewardVideoShow operation, which takes the reward action.
    void rewardShow(const AdMethodAttribute& tag, RewardShow op);
    void property(const AdPropertyAttribute& tag, ReadyFlag flag);
};

// The dormant multi-network mediator: chooses among the ad networks that have a ready ad by a
// weighted random score that favours networks not chosen for a while. The game ships no adapter,
// so its registries stay empty and nothing is ever ready.
class AdvertisementManagerOld {
public:
    enum class AdType { Banner = 0, Feed = 1, FullscreenVideo = 2, Interstitial = 3, RewardVideo = 4 };

    struct AdMethod {
        AdMethodAttribute tag;
        AdRegistrar::Operation op;
        AdRegistrar::RewardShow rewardShow;
    };
    struct AdProperty {
        AdPropertyAttribute tag;
        AdRegistrar::ReadyFlag flag;
    };
    // Network code to a value, in the order the table gave them.
    template <class V>
    using Table = std::map<AdType, std::vector<std::pair<std::string, V>>>;

    // An adapter makes itself known by name; start-up runs the registration functions in the order
    // of the names. Adapters are part of the build, so the list is never reset.
    using RegisterFn = void (*)(AdRegistrar&);
    static bool addAdapter(const std::string& name, RegisterFn fn);
    static void removeAdapter(const std::string& name);

    // In discovery order; one member per tag.
    static std::vector<AdMethod> adMethodsDic;
    static std::vector<AdProperty> adPropertiesDic;
    static Table<float> idealProbDic;
    static Table<int> adCounterDic;
    static bool adProbInitDone;
    static bool bannerShowing;
    static std::function<void()> onRewardAction;
    static AdShowEvent OnFullscreenVideoShow, OnRewardVideoShow, OnBannerShow, OnFeedShow;

    // Bounds of a weight table from the configuration server.
    static constexpr size_t kMaxProbText = 4096;
    static constexpr size_t kMaxNetworks = 16;
    static constexpr size_t kMaxCodeLength = 32;

    static void InitSdk();
    static void InitLocalProb();
    static void InitProb();
    // The server's answer to InitProb.
    static void onProbReply(const MySocketResponse& response);
    // The server's table, or nullopt when it is not a valid weight table.
    static std::optional<Table<float>> parseProbTable(const std::string& text);

    static bool rewardVideoReady();
    static bool fullscreenVideoReady();
    static bool bannerReady();
    static bool feed1Ready();
    static bool feed2Ready();
    static bool feed3Ready();

    static void showRewardVideo(std::function<void()> action);
    static void showFullscreenVideo() {}
    static void showBanner() {}
    static void showFeed1() {}
    static void showFeed2() {}
    static void showFeed3() {}
    static void hideBanner();
    static void hideFeed1() { hideFeed(0); }
    static void hideFeed2() { hideFeed(1); }
    static void hideFeed3() { hideFeed(2); }

    static float GetAdOrder(AdType type, const std::string& brand);
    static void UpdateAdOrder(AdType type, const std::string& brand);
    static void Reward();

    static const char* nameOf(AdType type);

private:
    static bool anyReady(AdPropertyAttribute::MethodType kind, std::optional<int> index = std::nullopt);
    static void hideFeed(int index);
    static void runAll(AdMethodAttribute::MethodType kind, std::optional<int> index = std::nullopt);
    static void useTable(Table<float> table);
};
