/*
 * Runs the wheel from opening to payout. Click draws a percent roll, WhellSurf turns it into a
 * prize and a stop angle, and update then turns the wheel frame by frame until endSpin pays the
 * prize and lowers the count. The prize is settled before the wheel moves, so the animation only
 * has to land on it. The count, the unlock and the first-run flag live in Prefs and outlast the
 * panel. awake must build the day's key before start reads the count.
 */
#include "menus/wheel/WhellSurfPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ads/AdvertisementManager.h"
#include "core/ads/PXADManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/wheel/WheelLanguage.h"

using eng::Prefs;

ENG_REGISTER(WhellSurfPanel);

namespace {

void setTextOf(const eng::Ref<eng::GameObject>& node, const std::string& text) {
    if (auto* t = node ? node->getComponent<eng::Text>() : nullptr) t->setText(text);
}

void show(const eng::Ref<eng::GameObject>& node, bool on) {
    if (eng::GameObject* o = node.get()) o->setActive(on);
}

// An angle as a rotation from 0 up to 360.
float rotationOf(float degrees) {
    // fmod keeps the sign of the angle, so -30 comes out as -30 and is lifted to 330 below.
    float r = std::fmod(degrees, 360.f);
    return r < 0 ? r + 360.f : r;
}

// A whole number drawn uniformly from lo to hi, both included.
int drawAngle(int lo, int hi) { return eng::Random::range(lo, hi + 1); }

const char* pick(const char* zh, const char* ja, const char* other) {
    switch (wheelLanguage()) {
    case WheelLanguage::Chinese: return zh;
    case WheelLanguage::Japanese: return ja;
    default: return other;
    }
}

} // namespace

// A new day gives a key with nothing stored under it, so GetWhellSurfCount falls back to
// kDailySpins; that is the whole daily reset. The padding keeps days apart: month 1, day 11 ends
// in 0111 and month 11, day 1 in 1101, where both would end in 111 without it.
std::string WhellSurfPanel::dayKey(int year, int month, int day) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d", month, day);
    return "AD_GetWhellSurfCount" + std::to_string(year) + date;
}

void WhellSurfPanel::awake() {
    const eng::LocalDateTime now = GameManager::nowTime();
    KEY_GetWhellSurfCount = dayKey(now.year, now.month, now.day);

    for (const auto* b : {&btn_back, &btn_surf, &btn_ad})
        NewEventInterface::AddOnEvent(b->get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
}

void WhellSurfPanel::start() {
    // The very first run raises the default count from 5 to 6 and unlocks a spin without a video.
    // Clearing the flag keeps later openings from adding another.
    if (GetFirstWhellSurfRun()) {
        SetWhellSurCount(GetWhellSurfCount() + 1);
        SetFirstWhellSurRun(false);
        WhellSurfUsable();
    }
    // Comes after the bonus, so that the spins-left line shows the raised count, and before the
    // zero check, which replaces that line.
    MutiLanguage();
    if (GetCanWhellSurfRun()) WhellSurfUsable();
    else WhellSurfDisable();
    // Must come last, because it hides whichever button the lines above have just shown.
    if (GetWhellSurfCount() <= 0) WhellSurfALLDisable();
}

void WhellSurfPanel::onEnable() { PXADManager::showBannerAd(false); }
void WhellSurfPanel::onDisable() { PXADManager::hideBannerAd(); }

void WhellSurfPanel::update() {
    if (isStartRun) WhellSurfAnimation(radians);
}

void WhellSurfPanel::Click(eng::GameObject* tr) {
    eng::Log::debug("WhellSurfPanel Click");
    if (!tr) return;
    if (tr == btn_back.get()) {
        // Back is ignored while the wheel turns, so the panel stays until endSpin has paid and
        // counted the spin.
        if (isStartRun) return;
        if (isShowReward) {
            eng::Log::debug("进来了不看广告，就想白嫖，没门");
            AdvertisementManager::ShowFullscreenVideo();
        }
        return ClosePanel();
    }
    if (tr == btn_ad.get()) {
        isShowReward = false;
        if (GetWhellSurfCount() <= 0) return;
        // The reward may come after the wheel has closed: the unlock is kept either way.
        eng::Ref<WhellSurfPanel> self(this);
        // Copied because the callback cannot read the member once the panel is gone; it then
        // stores the same value that WhellSurfUsable would.
        const std::string unlockKey = KEY_CanWhellSurfRun;
        PXADManager::showRewardAd(eng::unowned([self, unlockKey] {
            if (WhellSurfPanel* wheel = self.get()) return wheel->WhellSurfUsable();
            Prefs::setInt(unlockKey, 1);
        }));
        return;
    }
    if (tr != btn_surf.get()) return;
    eng::Log::debug("whellSurfAnimation");
    if (GetWhellSurfCount() <= 0 || isStartRun) return;
    int roll = eng::Random::range(1, 101);
    // The call overwrites roll, which is an angle from here on: a roll of 50 gives GOLD_5 and an
    // angle such as 120.
    award = WhellSurf(roll);
    radians = static_cast<float>(roll);
    isStartRun = true;
}

// The odds are 2% for 15 gold, 15% for 10, 50% for 5, 15% each for 2 and 1, and 3% for nothing,
// about 4.75 gold a spin. Each prize owns a 60-degree sector, and the angle ranges must agree with
// where the labels sit on the wheel picture, or the wheel would stop on one prize and pay another.
WhellSurfPanel::Award WhellSurfPanel::WhellSurf(int& roll) {
    const int r = roll;
    if (r >= 1 && r <= 2) {
        roll = drawAngle(151, 210);
        return Award::GOLD_15;
    }
    if (r >= 6 && r <= 20) {
        roll = drawAngle(-29, 30);
        // This sector straddles zero: a draw of -12 becomes 348, while 0 to 30 stay as drawn.
        if (roll < 0) roll += 360;
        return Award::GOLD_10;
    }
    if (r >= 21 && r <= 70) {
        roll = drawAngle(91, 150);
        return Award::GOLD_5;
    }
    if (r >= 71 && r <= 85) {
        roll = drawAngle(271, 330);
        return Award::GOLD_2;
    }
    if (r >= 86 && r <= 100) {
        roll = drawAngle(31, 90);
        return Award::GOLD_1;
    }
    roll = drawAngle(211, 270); // 3 to 5, and any roll out of range
    return Award::THINK_YOU;
}

int WhellSurfPanel::goldOf(Award a) {
    switch (a) {
    case Award::GOLD_1: return 1;
    case Award::GOLD_2: return 2;
    case Award::GOLD_5: return 5;
    case Award::GOLD_10: return 10;
    case Award::GOLD_15: return 15;
    case Award::THINK_YOU: return 0;
    }
    return 0;
}

// Turns the wheel by one frame's step. The first phase runs on time alone and ignores the stop
// angle; the second measures the way left and closes it.
void WhellSurfPanel::WhellSurfAnimation(float stopAngle) {
    eng::GameObject* wheel = image_whell.get();
    const float dt = eng::Engine::current().deltaTime();
    auto turn = [wheel](float degrees) {
        if (wheel) wheel->transform().setLocalRotationZ(wheel->transform().localRotationZ() + degrees);
    };
    if (timeAnimation < kSpinSeconds) {
        // Moves the speed towards kEndSpeed by half the frame time. With a frame of 0.02 s the
        // first step takes 5 down to 4.951 turns per second, which is about 35.6 degrees.
        speed = std::lerp(speed, kEndSpeed, std::clamp(dt * 0.5f, 0.f, 1.f));
        sppedLast = speed * 360 * dt;
        turn(sppedLast);
    } else {
        // Made ready for the next spin; the settle phase works from sppedLast instead.
        speed = kStartSpeed;
        const float a = rotationOf(wheel ? wheel->transform().localRotationZ() : 0);
        const float b = rotationOf(stopAngle);
        // Takes the next stop ahead, so the wheel never turns back. At 350 with a stop of 20, c is
        // 380 and h is 15, which leaves 30 degrees to go.
        const float c = a >= b ? b + 360 : b;
        const float h = (c - a) / 2; // half the way left, 0 to 180
        // The step shrinks with the way left, which gives the easing, and is capped by the last
        // spin step so that the wheel does not speed up again.
        float step = std::min(2 * h * dt, std::max(sppedLast, kSettleStepFloor));
        // A long frame never carries the wheel onto or past its stop, which would start another turn.
        step = std::min(step, std::max(0.f, 2 * h - kStopWithin));
        turn(step);
        // h was measured before this frame's turn, so the spin ends once at most one degree was
        // left.
        if (h <= kStopWithin) endSpin();
    }
    timeAnimation += dt;
}

// Pays first, then counts the spin and locks the wheel again. The spins-left line is written
// before the zero case, which overwrites it with the no-spins text.
void WhellSurfPanel::endSpin() {
    isStartRun = false;
    timeAnimation = 0;
    if (award != Award::THINK_YOU) {
        GameManager::GetInstance().setGoldCount(goldOf(award));
        ShowGetGold(goldOf(award));
    }
    const int left = GetWhellSurfCount() - 1;
    SetWhellSurCount(left);
    setTextOf(text_left, otherInfo::getInfo(kSpinsLeftRow) + std::to_string(left));
    setLamps(false);
    if (left <= 0) WhellSurfALLDisable();
    else WhellSurfDisable();
}

void WhellSurfPanel::setLamps(bool unlocked) {
    show(image_light_indicator_red, !unlocked);
    show(image_light_indicator_green, unlocked);
}

// The unlock is stored, not just shown, so one that was not spent is still there when the panel
// opens again.
void WhellSurfPanel::WhellSurfUsable() {
    SetCanWhellSurRun(true);
    setLamps(true);
    show(btn_ad, false);
    show(btn_surf, true);
}

void WhellSurfPanel::WhellSurfDisable() {
    SetCanWhellSurRun(false);
    setLamps(false);
    show(btn_ad, true);
    show(btn_surf, false);
}

void WhellSurfPanel::WhellSurfALLDisable() {
    setLamps(false);
    show(btn_ad, false);
    show(btn_surf, false);
    setTextOf(text_left, GetWhellSurfNoTime());
}

// The six prize labels are children of the wheel picture and turn with it. Their amounts are plain
// text, so a change in goldOf or in the sectors needs the same change here.
void WhellSurfPanel::MutiLanguage() {
    setTextOf(text_1, pick("10个金币", "10個の金貨", "10 Gold"));
    setTextOf(text_2, pick("2个金币", "2個の金貨", "2 Gold"));
    setTextOf(text_3, pick("1个金币", "1個の金貨", "1 Gold"));
    setTextOf(text_4, pick("5个金币", "5個の金貨", "5 Gold"));
    setTextOf(text_5, pick("谢谢参与", "ありがとう", "Thanks"));
    setTextOf(text_6, pick("15个金币", "15個の金貨", "15 Gold"));
    setTextOf(text_surf, pick("点击抽奖", "クリック抽選", "Click"));
    setTextOf(text_ad, pick("观看视频抽奖", "抽選ビデオを見ましょう", "Watch video raffle"));
    setTextOf(text_left,
              pick("今日剩余次数：", "本日の残り回数：", "Today number of remaining：") +
                  std::to_string(GetWhellSurfCount()));
}

void WhellSurfPanel::ShowGetGold(int count) {
    const std::string won = otherInfo::getInfo(kWonRow);
    // The amount replaces the first star; a row without one gets the amount at its end.
    const size_t star = won.find('*');
    const std::string text = star == std::string::npos ? won + std::to_string(count)
                                                       : won.substr(0, star) + std::to_string(count) + won.substr(star + 1);
    GameManager::GetInstance().showMessage(otherInfo::getInfo(kNoticeRow), text);
}

std::string WhellSurfPanel::GetWhellSurfNoTime() {
    return pick("今日次数已用完，明天还有，再来呦!", "今日はもう使い終わったから、明日はまた来るよ!",
                "Today's number has been used up, tomorrow will come again!");
}

void WhellSurfPanel::ClosePanel() {
    // A second tap during the closing animation must not start it again.
    if (closing_) return;
    closing_ = true;
    eng::Log::debug("close Panel");
    PopupAnim::scaleOutAndDestroy(gameObject(), gameObject().findChild("root"), 0.4);
}

bool WhellSurfPanel::GetFirstWhellSurfRun() const { return Prefs::getInt(KEY_FirstWhellSurfRun, 1) == 1; }
void WhellSurfPanel::SetFirstWhellSurRun(bool first) { Prefs::setInt(KEY_FirstWhellSurfRun, first ? 1 : 0); }
// The defaults carry meaning: a day without an entry has all its spins, a missing first-run flag
// means the first run, and a missing unlock means locked.
int WhellSurfPanel::GetWhellSurfCount() const { return Prefs::getInt(KEY_GetWhellSurfCount, kDailySpins); }
void WhellSurfPanel::SetWhellSurCount(int count) { Prefs::setInt(KEY_GetWhellSurfCount, count); }
bool WhellSurfPanel::GetCanWhellSurfRun() const { return Prefs::getInt(KEY_CanWhellSurfRun, 0) == 1; }
void WhellSurfPanel::SetCanWhellSurRun(bool can) { Prefs::setInt(KEY_CanWhellSurfRun, can ? 1 : 0); }
