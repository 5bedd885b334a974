#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Account values of the outside services and the maker's addresses. Read from
// content/config/settings.json (or a file given on the command line); a missing key keeps its
// built-in default. None of these values is ever logged.
struct Settings {
    // Ad-mediation account and placements.
    std::string adAppId = "a5f1c0e3b7d29a";
    std::string adAppKey = "4c1e9a7f0b2d8e6a3f5c7b9d1e0a2c4f";
    std::string adChannel = "test_channel";
    std::string adCustomKey = "test_key";
    std::string adCustomValue = "test_data";
    std::string interstitialId = "b5f1c0e3b7d2a1";
    std::string bannerId = "b5f1c0e3b7d2a2";
    std::string rewardId = "b5f1c0e3b7d2a3";
    std::string nativeId; // empty: no native ad

    // App ids and placements of the four networks the dormant ad mediator was built for.
    std::string mediatorBuadFullscreenVideoId = "test_buad_fullscreen";
    std::string mediatorBuadRewardVideoId = "test_buad_reward";
    std::string mediatorMintFullscreenVideoId = "test_mint_fullscreen";
    std::string mediatorMintRewardVideoId = "test_mint_reward";
    std::string mediatorUnityAppId = "test_unity_app";
    std::string mediatorAdmobAppId = "test_admob_app";
    std::string mediatorAdmobBannerId = "test_admob_banner";
    std::string mediatorAdmobFullscreenVideoId = "test_admob_fullscreen";
    std::string mediatorAdmobRewardVideoId = "test_admob_reward";

    // Game analytics.
    std::string analyticsAppKey = "3E1B0C7D52F8A6E4D9071BC3F5A28E60";
    std::string analyticsChannel = "test_channel";

    // The maker's addresses.
    std::string webSite = "https://example.com/";
    std::string socialPage = "https://social.example.com/detective";
    std::string facebookPage = "https://facebook.example.com/detective";
    std::string storePage = "https://store.example.com/developer";
    std::string updateServer = "https://update.example.com";
    std::string configHost = "config.example.com";
    std::string gamePage = "https://store.example.com/detective"; // this game in the application store
    std::string packageHosts = "update.example.com";              // hosts an update package may come from, comma-joined
    int configPort = 11111;

    // Limits of the configuration-server link, in milliseconds and bytes.
    int linkCheckTimeoutMs = 5000;     // a request's wait for its connection check
    int linkHandshakeTimeoutMs = 5000; // a connection attempt's wait for greeting and registration
    int linkSendTimeoutMs = 4000;      // one send
    int linkReplyTimeoutMs = 10000;    // a sent request's wait for its reply
    int linkMaxFrameBytes = 65536;     // one received record, end marker excluded

    int gameId = 1;
    std::string applicationId = "com.example.detective";
    bool reachable = true;

    // Built-in defaults overlaid with the members of `file`. A missing file, a malformed file or
    // a member of the wrong type gives a debug message and keeps the defaults it touches.
    static Settings load(const std::filesystem::path& file);
    // `overrideFile` when given, otherwise Paths::contentRoot()/config/settings.json.
    static Settings loadDefault(const std::optional<std::filesystem::path>& overrideFile = std::nullopt);
};

} // namespace eng
