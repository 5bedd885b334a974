#pragma once
// What the ad manager's files share: the service, debug lines and the placements by role.
#include <string>

#include "core/ads/PXADManager.h"
#include "engine/base/log.h"
#include "engine/services/services.h"

namespace pxad {
// Log lines name the placement by its role: the ids are account values and stay out of logs.
inline constexpr const char* kInterName = "interstitial";
inline constexpr const char* kBannerName = "banner";
inline constexpr const char* kNativeName = "native";

inline eng::AdService& ads() { return eng::Services::ads(); }
inline void say(const std::string& line) { eng::Log::debug(line); }
inline const char* yesNo(bool b) { return b ? "True" : "False"; }
inline std::string codeMsg(const eng::AdError& e) { return "--code:" + e.code + "--msg:" + e.message; }

inline eng::AdPlacement interstitial() { return {eng::AdKind::Interstitial, PXADManager::getInterstitialID()}; }
inline eng::AdPlacement banner() { return {eng::AdKind::Banner, PXADManager::getBannerID()}; }
inline eng::AdPlacement reward() { return {eng::AdKind::Rewarded, PXADManager::getRewardID()}; }
inline eng::AdPlacement native() { return {eng::AdKind::Native, PXADManager::getNativeID()}; }
} // namespace pxad
