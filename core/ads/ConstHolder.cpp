/*
 * Reads an ad id from the live settings on each call and returns it by value, so nothing is cached
 * here and the caller owns its own string.
 */
#include "core/ads/ConstHolder.h"

#include "engine/services/services.h"

namespace {
// Hands out a reference without copying the whole settings object; the getters then copy just the
// one string they return.
const eng::Settings& settings() { return eng::Services::settings(); }
} // namespace

std::string ConstHolder::BUAD_FullscreenVideoId() { return settings().mediatorBuadFullscreenVideoId; }
std::string ConstHolder::BUAD_RewardVideoId() { return settings().mediatorBuadRewardVideoId; }
std::string ConstHolder::MINT_FullscreenVideoId() { return settings().mediatorMintFullscreenVideoId; }
std::string ConstHolder::MINT_RewardVideoId() { return settings().mediatorMintRewardVideoId; }
std::string ConstHolder::UNITY_AppId() { return settings().mediatorUnityAppId; }
std::string ConstHolder::ADMOB_AppId() { return settings().mediatorAdmobAppId; }
std::string ConstHolder::ADMOB_BannerId() { return settings().mediatorAdmobBannerId; }
std::string ConstHolder::ADMOB_FullscreenVideoId() { return settings().mediatorAdmobFullscreenVideoId; }
std::string ConstHolder::ADMOB_RewardVideoId() { return settings().mediatorAdmobRewardVideoId; }
