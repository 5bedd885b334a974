#pragma once
#include <string>

// App ids and placements of the four networks the dormant mediator was built for. No adapter of
// this game reads them; the values are settings (the "mediator" group of settings.json).
class ConstHolder {
public:
    static std::string BUAD_FullscreenVideoId();
    static std::string BUAD_RewardVideoId();
    static std::string MINT_FullscreenVideoId();
    static std::string MINT_RewardVideoId();
    static std::string UNITY_AppId();
    static std::string ADMOB_AppId();
    static std::string ADMOB_BannerId();
    static std::string ADMOB_FullscreenVideoId();
    static std::string ADMOB_RewardVideoId();
};
