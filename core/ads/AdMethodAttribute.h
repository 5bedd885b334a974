#pragma once
#include <string>

// The tag of an ad-network adapter's operation: what it does, for which network, and for feed
// operations which feed slot (0, 1 or 2).
class AdMethodAttribute {
public:
    enum class MethodType {
        AdInit = 0,
        BannerInit = 1,
        FullscreenVideoInit = 2,
        RewardVideoInit = 3,
        InterstitialInit = 4,
        FeedInit = 5,
        BannerShow = 6,
        BannerHide = 7,
        FullscreenVideoShow = 8,
        RewardVideoShow = 9,
        InterstitialShow = 10,
        FeedShow = 11,
        FeedHide = 12,
    };

    AdMethodAttribute(MethodType type, std::string brand, int methodIndex = 0)
        : type_(type), brand_(std::move(brand)), index_(methodIndex) {}

    MethodType Type() const { return type_; }
    const std::string& Brand() const { return brand_; }
    int Index() const { return index_; }
    bool operator==(const AdMethodAttribute&) const = default;

private:
    MethodType type_;
    std::string brand_;
    int index_;
};
