#pragma once
#include <string>

#include "engine/object/game_object.h"

// The lucky wheel: five spins a local calendar day, each unlocked by a rewarded video except the
// very first spin ever. A spin slows for four seconds, then eases onto a stop angle drawn in
// advance; the sector under it pays its gold. The banner shows while the wheel is open.
class WhellSurfPanel : public eng::Component {
public:
    enum class Award { GOLD_1 = 0, GOLD_2 = 1, GOLD_5 = 2, GOLD_10 = 3, GOLD_15 = 4, THINK_YOU = 5 };

    static constexpr int kDailySpins = 5;
    // Interface text rows of the prize message (title, and text with "*" for the amount) and of the
    // spins-left line written after a spin.
    static constexpr int kNoticeRow = 10710;
    static constexpr int kWonRow = 10711;
    static constexpr int kSpinsLeftRow = 10712;
    static constexpr float kSpinSeconds = 4;
    static constexpr float kStartSpeed = 5; // turns per second
    static constexpr float kEndSpeed = 0.1f;
    static constexpr float kStopWithin = 0.5f; // degrees of half-distance that end a spin
    // Least cap of a settle step, in degrees: a tiny last spin frame must not make the wheel crawl.
    static constexpr float kSettleStepFloor = 2;

    std::string KEY_GetWhellSurfCount; // built once, from the local date when the panel is made
    std::string KEY_CanWhellSurfRun = "AD_CanWhellSurfRun";
    std::string KEY_FirstWhellSurfRun = "AD_FirstWhellSurfRun";

    eng::Ref<eng::GameObject> btn_back, btn_surf, btn_ad;
    eng::Ref<eng::GameObject> image_whell;
    eng::Ref<eng::GameObject> text_1, text_2, text_3, text_4, text_5, text_6;
    eng::Ref<eng::GameObject> image_light_indicator_red, image_light_indicator_green;
    eng::Ref<eng::GameObject> text_surf, text_ad, text_left;

    bool isStartRun = false;
    float timeAnimation = 0;
    float speed = kStartSpeed;
    float sppedLast = 0; // the last step of the spin phase, degrees
    float radians = 0;   // the stop angle, degrees
    Award award = Award::GOLD_1;
    bool isShowReward = true; // no video was started during this visit

    // "AD_GetWhellSurfCount" + year + two-digit month + two-digit day.
    static std::string dayKey(int year, int month, int day);

    static void reflect(eng::Reflect<WhellSurfPanel>& r) {
        ENG_CHILD(r, btn_back, "root/Button_Back");
        ENG_CHILD(r, btn_surf, "root/Button_Surf");
        ENG_CHILD(r, btn_ad, "root/Button_AD");
        ENG_CHILD(r, image_whell, "root/Root_WhellSurf/Image_WhellSurf");
        ENG_CHILD(r, text_1, "root/Root_WhellSurf/Image_WhellSurf/Text_1");
        ENG_CHILD(r, text_2, "root/Root_WhellSurf/Image_WhellSurf/Text_2");
        ENG_CHILD(r, text_3, "root/Root_WhellSurf/Image_WhellSurf/Text_3");
        ENG_CHILD(r, text_4, "root/Root_WhellSurf/Image_WhellSurf/Text_4");
        ENG_CHILD(r, text_5, "root/Root_WhellSurf/Image_WhellSurf/Text_5");
        ENG_CHILD(r, text_6, "root/Root_WhellSurf/Image_WhellSurf/Text_6");
        ENG_CHILD(r, image_light_indicator_red, "root/Root_WhellSurf/frame_left/light_indicator_red");
        ENG_CHILD(r, image_light_indicator_green, "root/Root_WhellSurf/frame_left/light_indicator_green");
        ENG_CHILD(r, text_surf, "root/Button_Surf/Text");
        ENG_CHILD(r, text_ad, "root/Button_AD/Text");
        ENG_CHILD(r, text_left, "root/Text_left");
    }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void Click(eng::GameObject* tr);
    // Turns a roll of 1 to 100 into a prize and replaces the roll by the stop angle.
    static Award WhellSurf(int& roll);
    static int goldOf(Award a);
    void WhellSurfAnimation(float radians);
    void WhellSurfUsable();
    void WhellSurfDisable();
    void WhellSurfALLDisable();
    void MutiLanguage();
    void ShowGetGold(int count);
    static std::string GetWhellSurfNoTime();
    void ClosePanel();

    bool GetFirstWhellSurfRun() const;
    void SetFirstWhellSurRun(bool first);
    int GetWhellSurfCount() const;
    void SetWhellSurCount(int count);
    bool GetCanWhellSurfRun() const;
    void SetCanWhellSurRun(bool can);

private:
    void setLamps(bool unlocked);
    void endSpin();
    bool closing_ = false;
};
