/*
 * Lists the operations an ad adapter can register and defines their tag, which joins an operation
 * to a network code and a slot index.
 */
#pragma once
#include "core/ads/AdTag.h"

enum class AdMethodType {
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

// The tag of an ad-network adapter's operation.
class AdMethodAttribute : public AdTag<AdMethodType> {
public:
    using AdTag::AdTag;
};
