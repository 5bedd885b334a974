#pragma once
#include "core/ads/AdTag.h"

enum class AdPropertyType {
    BannerReady = 0,
    FullscreenVideoReady = 1,
    RewardVideoReady = 2,
    InterstitialReady = 3,
    FeedReady = 4,
};

// The tag of an ad-network adapter's readiness flag.
class AdPropertyAttribute : public AdTag<AdPropertyType> {
public:
    using AdTag::AdTag;
};
