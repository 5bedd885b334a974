#pragma once
#include <string>

// The tag of an ad-network adapter's readiness flag: which kind of ad, for which network, and for
// feed flags which feed slot (0, 1 or 2).
class AdPropertyAttribute {
public:
    enum class MethodType {
        BannerReady = 0,
        FullscreenVideoReady = 1,
        RewardVideoReady = 2,
        InterstitialReady = 3,
        FeedReady = 4,
    };

    AdPropertyAttribute(MethodType type, std::string brand, int methodIndex = 0)
        : type_(type), brand_(std::move(brand)), index_(methodIndex) {}

    MethodType Type() const { return type_; }
    const std::string& Brand() const { return brand_; }
    int Index() const { return index_; }
    bool operator==(const AdPropertyAttribute&) const = default;

private:
    MethodType type_;
    std::string brand_;
    int index_;
};
