/*
 * Runs the home menu: finds and binds its buttons, pays the daily login reward, and opens each
 * pop-up under a common parent. start() sets the order, and its steps depend on it: nodes are
 * found before they are bound, and the reward is paid before the gold label is drawn. Every button
 * arrives in the one Click(), which tells them apart by node. Other panels reach the menu through
 * the static instance and popupParent(), and the server's answer is left in the static isOpen.
 */
#include "menus/home/homePanel.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <tuple>

#include "core/input/EventInterface.h"
#include "core/store/GameInfoDataManager.h"
#include "core/state/GameManager.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLiteTT.h"
#include "core/audio/audioManager.h"
#include "core/texts/otherInfo.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/ui/text.h"
#include "scenes/hud/uiManager.h"

using eng::Prefs;

ENG_REGISTER(homePanel);

eng::Ref<homePanel> homePanel::instance;
bool homePanel::isOpen = false;

ENG_ON_RESET([] {
    homePanel::instance.reset();
    homePanel::isOpen = false;
});

namespace {

struct Date {
    int year = 1970, month = 1, day = 1;
    // A tuple compares year first, then month, then day, so month 2 day 1 is later than month 1
    // day 31 of the same year. It holds references to the members and must not outlive the Date.
    auto key() const { return std::tie(year, month, day); }
    bool laterThan(const Date& o) const { return key() > o.key(); }
    std::string text() const { return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day); }
};

std::optional<int> parseInt(const std::string& s) {
    // Nine digits at most: 999999999 still fits a 32-bit int, so the stoi below cannot overflow
    // and throw.
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(s);
}

// "year/month/day" in decimal; anything else reads as 1970/1/1.
Date parseDate(const std::string& text) {
    std::stringstream ss(text);
    std::string part;
    std::optional<int> v[3];
    int n = 0;
    while (std::getline(ss, part, '/')) {
        // A fourth part sets n to 4, which fails the n != 3 test below; without it "1/2/3/4" would
        // write past v[2]. A single trailing slash still passes, as getline yields no part after
        // it.
        if (n == 3) {
            n = 4;
            break;
        }
        v[n++] = parseInt(part);
    }
    // The order matters: the empty optionals are ruled out before any is dereferenced. Days are
    // checked against 31 whatever the month, which is enough for comparing dates.
    if (n != 3 || !v[0] || !v[1] || !v[2] || *v[1] < 1 || *v[1] > 12 || *v[2] < 1 || *v[2] > 31) {
        eng::Log::debug("homePanel: 登录日期格式不对，按1970/1/1处理: " + text);
        return {};
    }
    return {*v[0], *v[1], *v[2]};
}

void setTextOf(eng::GameObject* node, const std::string& text) {
    if (!node) return;
    if (auto* t = node->getComponent<eng::Text>()) t->setText(text);
}

} // namespace

bool cofigInfo::CreateFromJSON(const std::string& json, cofigInfo& out) {
    // With exceptions off, bad JSON comes back as a discarded value, which is not an object and so
    // fails the next test.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return false;
    const auto state = doc.find("state");
    const auto comment = doc.find("comment");
    if (state == doc.end() || comment == doc.end() || !state->is_number_integer() || !comment->is_number_integer())
        return false;
    // Written only after both fields have passed, so a failed call leaves the caller's values as
    // they were.
    out.state = state->get<int>();
    out.comment = comment->get<int>();
    return true;
}

void homePanel::start() {
    instance = eng::Ref<homePanel>(this);
    ad_SQL::GetInstance();
    PanelManager::GetInstance();

    eng::GameObject& me = gameObject();
    // These lookups come before bindButtons(), which passes over any reference that is still
    // empty.
    voice_btn = me.find("root/voice_btn");
    shop_Btn = me.find("root/Store_btn");
    addGold_btn = me.find("root/Gold/add");
    about_btn = me.find("root/about_btn");
    DS_btn = me.find("root/sport_btn");
    reData_btn = me.find("root/reData_btn");
    feaceBook_btn = me.find("root/feaceBook_btn");
    wb_btn = me.find("root/wb_btn");
    shareBtn = me.find("root/share_btn");
    goldText = me.find("root/Gold/Text");
    if (eng::GameObject* ds = DS_btn.get()) setTextOf(ds->find("Text"), otherInfo::getInfo(24));

    bindButtons();
    // Ahead of upDataGold(), so the label is drawn from the count after any reward.
    LoginEveryday();
    if (eng::GameObject* b = exit_btn.get()) b->setActive(GameManager::has_home_exit_btn);
    if (eng::GameObject* b = removeAd_btn.get()) b->setActive(true);
    startRoutine(playMusicLater());
    upDataGold();
    if (Prefs::getInt(kClauseKey, 0) != 1) openPopup("Prefabs/public/clausePanel");
    if (eng::GameObject* b = MoreGame_btn.get()) b->setActive(false);
}

void homePanel::bindButtons() {
    for (const auto* b : {&reData_btn, &start_btn, &removeAd_btn, &MoreGame_btn, &dianZan_btn, &voice_btn, &shop_Btn,
                          &about_btn, &addGold_btn, &DS_btn, &feaceBook_btn, &wb_btn, &shareBtn, &exit_btn})
        if (eng::GameObject* go = b->get()) EventInterface::AddOnEvent(go, &gameObject(), "Click", "onClick");
}

eng::Routine homePanel::playMusicLater() {
    co_await eng::WaitSeconds{1};
    // Fetched after the wait and tested, so a missing audio manager just means no music. Without a
    // saved track name the default one plays.
    if (audioManager* audio = audioManager::GetInstance())
        audio->PlayMainMuisc(Prefs::getString("MainMuisc", "music/mainMusic"));
}

void homePanel::upDataGold() { setTextOf(goldText.get(), std::to_string(GameManager::GetInstance().getGoldCount())); }

void homePanel::show() {
    if (eng::GameObject* r = root.get()) r->setActive(true);
}

void homePanel::hied() {
    if (eng::GameObject* r = root.get()) r->setActive(false);
}

eng::GameObject* homePanel::openPopup(const std::string& path) {
    return PanelManager::GetInstance().LoadOther(path, UIPanel.get() ? UIPanel.get() : popupParent());
}

// Static, so it also serves callers when no menu exists; it then falls back to the canvas root.
eng::GameObject* homePanel::popupParent() {
    if (homePanel* menu = instance.get())
        if (eng::GameObject* p = menu->UIPanel.get()) return p;
    return eng::Engine::current().world().find("Canvas_ui/Root");
}

void homePanel::Click(eng::GameObject* obj) {
    audioManager::PlayEffect("music/btnCommon");
    if (!obj) return;
    // Compares nodes by address. The null check above matters here, since a null obj would match
    // the first button that was never found.
    auto is = [obj](const eng::Ref<eng::GameObject>& b) { return b.get() == obj; };
    if (is(start_btn)) {
        // A finished game asks through a pop-up first; otherwise start goes straight to level 1.
        if (GameManager::GetInstance().GetIsPassOver() == 1) openPopup("Prefabs/public/reStartGame");
        else GameManager::GetInstance().loadLevel(1);
    } else if (is(removeAd_btn)) {
        GameManager::GetInstance().showStore();
    } else if (is(voice_btn)) {
        openPopup("Prefabs/public/voicePanel");
    } else if (is(about_btn)) {
        openPopup("Prefabs/public/aboutPanel");
    } else if (is(shop_Btn) || is(addGold_btn)) {
        openPopup("Prefabs/public/shopPanel");
    } else if (is(DS_btn)) {
        openPopup("Prefabs/public/DSPanel");
    } else if (is(reData_btn)) {
        openPopup("Prefabs/public/reData");
    } else if (is(feaceBook_btn)) {
        eng::Services::device().openUrl(eng::Services::settings().facebookPage);
    } else if (is(wb_btn)) {
        GameManager::GetInstance().goToWB();
    } else if (is(shareBtn)) {
        openPopup("Prefabs/public/sharePanel");
    } else if (is(exit_btn)) {
        eng::Services::device().requestQuit();
    }
}

namespace {
Date today() {
    const eng::LocalDateTime now = GameManager::nowTime();
    return {now.year, now.month, now.day};
}
} // namespace

std::string homePanel::todayStamp() { return today().text(); }

void homePanel::LoginEveryday() {
    const Date last = parseDate(Prefs::getString(kLastLoginKey, "1970/1/1"));
    // The :: is required: the new local variable already hides the function of the same name.
    const Date today = ::today();
    eng::Log::debug("上次登录日期：" + last.text());
    eng::Log::debug("当前登录日期：" + today.text());
    // Pays only when the date has moved forward. A second start on the same day, or a clock set
    // back, gives nothing and leaves the stored date alone.
    if (!today.laterThan(last)) return;
    eng::Log::debug("获得每日登陆奖励");
    GameManager::GetInstance().setGoldCount(kDailyGold);
    GameManager::GetInstance().ChangeTipsCount(kDailyTips);
    Prefs::setString(kLastLoginKey, today.text());
    openPopup("Prefabs/public/LoginEveryday");
}

void homePanel::initInventory() {
    const std::string all = GameInfoDataManager::GetInstance().GetAllDontDestoryInventory();
    eng::Log::debug(all);
    uiManager* hud = uiManager::instance.get();
    std::stringstream ss(all);
    std::string name;
    // Empty entries are dropped, so "a,,b" adds a and b. Without a HUD the list is read but
    // nothing is added.
    while (std::getline(ss, name, ','))
        if (!name.empty() && hud) hud->initAddItem(name);
}

void homePanel::UploadConfig() { startRoutine(queryGameInfo()); }

eng::Routine homePanel::queryGameInfo() {
    co_await eng::WaitSeconds{0.1};
    eng::HttpRequest req;
    req.url = eng::Services::settings().webSite + "getgameinfo.php?gameid=" + GameManager::GameID;
    // The callback touches only the static isOpen, not the panel that sent the request. A failed
    // request sets it to false, state and comment both 1 set it to true, and an unreadable or
    // different answer keeps the previous value.
    eng::Services::http().getText(req, [](eng::HttpResponse res) {
        if (!res.ok) {
            eng::Log::debug(res.error);
            homePanel::isOpen = false;
            return;
        }
        eng::Log::debug(res.body);
        cofigInfo info;
        if (!cofigInfo::CreateFromJSON(res.body, info)) {
            eng::Log::debug("homePanel: 游戏信息格式不对");
            return;
        }
        eng::Log::debug("state:" + std::to_string(info.state) + " comment:" + std::to_string(info.comment));
        if (info.state == 1 && info.comment == 1) homePanel::isOpen = true;
    });
}
