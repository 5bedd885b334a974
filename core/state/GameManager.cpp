/*
 * Holds the game's state and flow: progress, gold, tips and events live in preferences, while the
 * running level, configuration and spinner are statics. GetInstance applies the settings, then
 * creates an object that survives scene changes; its awake wires the tutorial events and its start
 * finishes an interrupted wipe. Gold changes write the preference first and notify listeners
 * afterwards, so the stored balance is already current. Level changes record the level before
 * opening a loading scene.
 */
#include "core/state/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>

#include "core/analytics/PXGameAnalyticsManager.h"
#include "core/analytics/TDGManager.h"
#include "core/events/EventCenterManager.h"
#include "core/seams/GameSeams.h"
#include "core/timers/timerManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/panels/PanelManager.h"
#include "core/store/reData.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/scene/resources.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

using eng::Prefs;

// The running level, kept apart from the "curLevel" preference. loadLevel writes both, but the
// scene keys are built from the preference, so changing this field alone does not switch them.
int GameManager::cur_level = 1;
int GameManager::Max_level = 1;
int GameManager::cur_scene = 1;
int GameManager::reward = 3;
float GameManager::sceneAnimTime = 0.6f;
int GameManager::defaultGold = 0;
int GameManager::defaultTips = 0;
bool GameManager::isDebug = false;
bool GameManager::has_ADS = true;
bool GameManager::has_home_exit_btn = true;
bool GameManager::showGoToGameBtn = true;
bool GameManager::isChinaAPP = true;
std::string GameManager::GameID;
std::string GameManager::PJUrl;
std::string GameManager::MoreGameURL;
std::string GameManager::updataURL;
std::string GameManager::updata_apkURL;
std::string GameManager::AnalyticsAppID;
std::string GameManager::AnalyticsChannel;
eng::Ref<GameManager> GameManager::instance;
eng::Ref<eng::GameObject> GameManager::waitingPanel;

ENG_REGISTER(GameManager);

// The strings filled by applySettings are not cleared here: with the instance gone, the
// GetInstance call that creates the next one overwrites them.
ENG_ON_RESET([] {
    GameManager::cur_level = 1;
    GameManager::Max_level = 1;
    GameManager::cur_scene = 1;
    GameManager::reward = 3;
    GameManager::sceneAnimTime = 0.6f;
    GameManager::defaultGold = 0;
    GameManager::defaultTips = 0;
    GameManager::isDebug = false;
    GameManager::has_ADS = true;
    GameManager::has_home_exit_btn = true;
    GameManager::showGoToGameBtn = true;
    GameManager::isChinaAPP = true;
    GameManager::updata_apkURL.clear();
    GameManager::AnalyticsChannel.clear();
    GameManager::instance.reset();
    GameManager::waitingPanel.reset();
});

namespace {

// The configuration values that come from the settings file.
void applySettings() {
    const eng::Settings& s = eng::Services::settings();
    char id[16];
    // Pads the ID to three digits, so 7 gives "007", the form UploadConfig puts in its file name.
    // Sixteen bytes hold any 32-bit int with its sign.
    std::snprintf(id, sizeof id, "%03d", s.gameId);
    GameManager::GameID = id;
    GameManager::PJUrl = s.webSite;
    GameManager::MoreGameURL = s.webSite;
    GameManager::updataURL = s.updateServer;
    GameManager::AnalyticsAppID = s.analyticsAppKey;
}

std::string str(int v) { return std::to_string(v); }

} // namespace

GameManager& GameManager::GetInstance() {
    if (GameManager* g = instance.get()) return *g;
    // Must come before the component is added, because awake runs inside addComponent and should
    // find the settings in place.
    applySettings();
    auto* obj = eng::Engine::current().world().create("GameManager");
    GameManager* g = obj->addComponent<GameManager>(); // its creation step runs at once
    // Kept from the start: a scene change requested before its first frame must not drop it.
    obj->dontDestroyOnLoad();
    instance = g;
    return *g;
}

GameLanguage GameManager::Language() {
    switch (eng::Services::device().language().language) {
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified:
    case eng::SystemLanguage::ChineseTraditional: return GameLanguage::Chinese;
    default: return GameLanguage::English;
    }
}

eng::LocalDateTime GameManager::nowTime() { return eng::Services::device().localNow(); }

void GameManager::awake() {
    instance = this;
    AnalyticsChannel = eng::Services::device().applicationId();
    // The flag is read once here, so setting isDebug later does not switch logging.
    eng::Log::setEnabled(isDebug);
    auto& bus = EventCenterManager::Instance();
    auto& guide = GuideManager::Instance();
    // The handlers hold a reference to the guide singleton, which therefore has to live as long as
    // they stay registered.
    bus.RegisterEvent(EventName::Guide_GuideAunt, [&guide] { guide.PassGuideAunt(); });
    bus.RegisterEvent(EventName::Guide_Aunt_GetFishingRod, [&guide] { guide.PassGuideAuntGetFishingRod(); });
    bus.RegisterEvent(EventName::Guide_GuideKohl_Talk, [&guide] { guide.PassGuideKohlTalk(); });
    bus.RegisterEvent(EventName::Guide_GuideKohl_Select, [&guide] { guide.PassGuideKohlSelect(); });
    bus.RegisterEvent(EventName::Guide_Aunt_GetFishingRod_Talk, [&guide] { guide.PassGuideAuntGetFishingRodTalkFinish(); });
    PXGameAnalyticsManager::Instance().InitDotEvent();
}

void GameManager::start() {
    eng::Time::setTargetFrameRate(30);
    gameObject().dontDestroyOnLoad();
    TDGManager::GetInstance();
    // A raised flag means a wipe was requested or cut off in an earlier run. It is lowered after
    // the wipe, so another interruption leads to another try.
    if (IsReData()) {
        reData::ClearAllDataReal();
        SetReData(0);
    }
}

void GameManager::onApplicationQuit() {
    // Quitting before the fishing rod talk is finished discards the progress, so the next start
    // begins afresh; gold and tips survive, as the wipe keeps them. Raising the flag first lets
    // start complete the wipe if the process ends midway.
    if (GuideManager::Instance().IsPassGuideAuntGetFishingRodTalkFinish()) return;
    eng::Log::debug("没有跑过新手指引，强制退出游戏：开始重置存档");
    SetReData(1);
    reData::ClearAllDataReal();
    SetReData(0);
    eng::Log::debug("重置成功");
}

void GameManager::onApplicationFocus(bool focused) {
    eng::Log::debug(focused ? "----------back game" : "----------out game");
}

// ---- gold and tips ----------------------------------------------------------------------------

namespace {
// Stored counts may sit near the int limits (an old or edited save): sums saturate, never wrap.
int addClamped(int a, long long b) {
    // The sum is formed in 64 bits, where two int-sized values cannot overflow, and then clamped:
    // 2147483600 plus 100 gives 2147483647 rather than a negative balance.
    return static_cast<int>(std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int GameManager::getGoldCount() const { return Prefs::getInt("goldCount", defaultGold); }
int GameManager::getTipsCount() const { return Prefs::getInt("TipsCount", defaultTips); }

// Spends gold if the balance covers it: 5 of 5 leaves 0 and returns true, while 6 of 5 changes
// nothing and returns false.
bool GameManager::useGolds(int count) {
    const int gold = getGoldCount();
    if (gold < count) return false;
    // Widened before the minus sign, since the negated smallest int does not fit an int.
    Prefs::setInt("goldCount", addClamped(gold, -static_cast<long long>(count)));
    addGold(count);
    return true;
}

// Adds to the balance rather than replacing it: 30 with addCount 20 becomes 50. A negative amount
// is taken off without a check against the balance, which useGolds does make.
void GameManager::setGoldCount(int addCount) {
    Prefs::setInt("goldCount", addClamped(getGoldCount(), addCount));
    addGold(addCount);
    GameSeams::refreshHomeGold();
}

void GameManager::AddGold(int addCount) { setGoldCount(addCount); }

// Announces a change that is already stored; the amount is ignored and the label rereads the
// balance, so the preference must be written before this call. It also closes any spinner.
void GameManager::addGold(int) {
    goldChangeCall.invoke();
    if (cur_level != 0 && GameSeams::levelSceneServiceExists()) {
        if (auto* node = eng::Engine::current().world().find("Canvas_ui/Root/uiPanel/Button_Gold/Text"))
            if (auto* text = node->getComponent<eng::Text>()) text->setText("X" + str(getGoldCount()));
    }
    PanelManager::closeWaiting();
}

// Takes a difference, like setGoldCount, and has no lower bound at zero.
void GameManager::ChangeTipsCount(int addCount) {
    Prefs::setInt("TipsCount", addClamped(getTipsCount(), addCount));
    tipsCountChange.invoke();
}

// ---- progress keys ----------------------------------------------------------------------------

int GameManager::GetCurLevel() const { return Prefs::getInt("curLevel", 1); }
void GameManager::SetCurLevel(int level) { Prefs::setInt("curLevel", level); }
// The key carries the stored level, for example "curScene_3", so SetCurLevel has to run before the
// scene of a new level is read or written.
int GameManager::GetCurScene() const { return Prefs::getInt("curScene_" + str(GetCurLevel()), 1); }
void GameManager::SetCurScene(int scene) { Prefs::setInt("curScene_" + str(GetCurLevel()), scene); }
std::string GameManager::GetCurSceneTX() const { return Prefs::getString("curSceneTX_" + str(GetCurLevel()), ""); }
// PanelManager calls this whenever a view comes to the top by loading or going back, so the stored
// name follows the visible view.
void GameManager::SetCurSceneTX(const std::string& name) { Prefs::setString("curSceneTX_" + str(GetCurLevel()), name); }
void GameManager::UnlockLevel(int level) { Prefs::setInt("levelUnlock" + str(level), 1); }
int GameManager::GetLevelState(int level) { return Prefs::getInt("levelUnlock" + str(level), 0); }
void GameManager::SetPassLevel(int level) { Prefs::setInt("isPassLevel" + str(level), 1); }
bool GameManager::GetPassLevel(int level) { return Prefs::getInt("isPassLevel" + str(level), 0) == 1; }
void GameManager::SetIsPassOver() { Prefs::setInt("IsPassOver", 1); }
int GameManager::GetIsPassOver() const { return Prefs::getInt("IsPassOver", 0); }
void GameManager::SetIsPassOver_7() { Prefs::setInt("IsPassOver_7", 1); }
int GameManager::GetIsPassOver_7() const { return Prefs::getInt("IsPassOver_7", 0); }

// The name itself becomes a preference key, and the comma list records it so that deleAllEvent can
// find it again. A name must therefore contain no comma, which would split it, and must not equal
// another key such as "goldCount", which it would overwrite. Repeating an event lengthens the list
// but does no more.
void GameManager::setEventIsOk(const std::string& name) {
    const std::string all = Prefs::getString("allEvent", "");
    Prefs::setString("allEvent", all.empty() ? name : all + "," + name);
    Prefs::setInt(name, 1);
}

bool GameManager::GetEventIsOk(const std::string& name) const { return Prefs::getInt(name, 0) != 0; }

void GameManager::deleAllEvent() {
    std::stringstream all(Prefs::getString("allEvent", ""));
    std::string name;
    while (std::getline(all, name, ',')) Prefs::deleteKey(name);
    // The list goes last, since it is the record of which flags to delete.
    Prefs::deleteKey("allEvent");
}

bool GameManager::IsReData() const { return Prefs::getInt("GameManager_IsReData", 0) == 1; }
void GameManager::SetReData(int value) { Prefs::setInt("GameManager_IsReData", value); }
int GameManager::GetStep(int avatarType) { return Prefs::getInt("step" + str(avatarType), 1); }
void GameManager::SetStep(int count, int avatarType) { Prefs::setInt("step" + str(avatarType), count); }

void GameManager::clear() {
    // Advances by single steps: with 2 stored, finishing level 3 stores 3, while replaying level 1
    // or jumping to 5 changes nothing.
    if (Prefs::getInt("curPassLevel", 0) + 1 == cur_level) Prefs::setInt("curPassLevel", cur_level);
}

bool GameManager::GetPJState() { return Prefs::getInt("hasPJ", 0) == 1; }
void GameManager::SetPJState() { Prefs::setInt("hasPJ", 1); }
bool GameManager::CanShowFirstTip() { return Prefs::getInt("hasPJ", 0) == 1 && Prefs::getInt("lookVedio", 0) == 1; }
bool GameManager::IsConentNet() const { return eng::Services::device().reachable(); }

// ---- level flow -------------------------------------------------------------------------------

void GameManager::loadTransitScene(const char* scene) { eng::Engine::current().scenes().loadScene(scene); }

void GameManager::loadLevel(int level) {
    // Going past the last level marks the game as finished but does not stop the load. With
    // Max_level at 1, loadLevel(2) sets the mark and still records level 2.
    if (level > Max_level) SetIsPassOver();
    cur_level = level;
    SetCurLevel(level);
    loadTransitScene("loading");
}

void GameManager::passLevel(int level) {
    // Must run before loadLevel replaces cur_level: passing level 1 with target 5 unlocks 2,
    // whereas the reverse order would unlock 6.
    UnlockLevel(cur_level + 1);
    GetInstance().loadLevel(level);
}

// Ignores its argument and leaves cur_level as it is, so the next scene still sees the level just
// passed.
void GameManager::passLevel_sly3(int) {
    UnlockLevel(cur_level + 1);
    loadTransitScene("Passloading");
}

void GameManager::goHome() {
    // The stored "curLevel" is left alone, so the player's level and its scene keys survive the
    // trip home.
    cur_level = 122;
    loadTransitScene("loading");
}

void GameManager::returnToHome() { goHome(); }

void GameManager::levelGameScene() {
    // Zero stands for no timer, which makes a repeated call harmless.
    if (TimerID == 0) return;
    timerManager::GetInstance().cancelTimer(TimerID);
    TimerID = 0;
}

// ---- walkthrough page lists -------------------------------------------------------------------

int GameManager::setHelpMaxPage(int level) {
    // Other levels keep whatever count was set before.
    if (level == 1) HelpMaxPage = 162;
    return HelpMaxPage;
}

// Rebuilds the list of opened pages for the running level. Pages count from 1 and the list from 0,
// so "PageOpOver1_7" lands at index 6. The max with 0 keeps a negative count from turning into a
// huge reservation.
void GameManager::setHaveOverPage() {
    if (cur_level == 1) HelpMaxPage = 162;
    std::vector<bool> pages;
    pages.reserve(static_cast<size_t>(std::max(0, HelpMaxPage)));
    for (int p = 1; p <= HelpMaxPage; ++p)
        pages.push_back(Prefs::getInt("PageOpOver" + str(cur_level) + "_" + str(p), 0) == 1);
    hasOverPage = std::move(pages);
}

void GameManager::SetbuyPageCount() {
    if (cur_level == 1) HelpMaxPage = 162;
    buyPageCount.clear();
    // Lists every page as bought, 1 to 162 on level 1, without consulting any preference.
    for (int p = 1; p <= HelpMaxPage; ++p) buyPageCount.push_back(p);
    eng::Log::debug("已经买的页数为---" + str(static_cast<int>(buyPageCount.size())));
    buyPageCountChange.invoke();
}

// ---- other operations -------------------------------------------------------------------------

const eng::Sprite* GameManager::loadUISprite(const std::string& path) const {
    const eng::Sprite& s = eng::Sprites::get(path);
    // The sprite belongs to the sprite store, so callers must not delete it; null means it was not
    // found.
    return s.found ? &s : nullptr;
}

const eng::Sprite* GameManager::loadUISpriteByCruLevel(const std::string& name) const {
    return loadUISprite(str(cur_level) + "/" + name);
}

void GameManager::goToWB() { eng::Services::device().openUrl(eng::Services::settings().socialPage); }
void GameManager::goToPJ() { eng::Services::device().openUrl(PJUrl); }

void GameManager::moGame() {
    const eng::Settings& s = eng::Services::settings();
    eng::Services::device().openUrl(isChinaAPP ? s.webSite : s.storePage);
}

void GameManager::ShowReward() { eng::Log::debug("新游戏不播放激励视频,先留着"); }

std::string GameManager::versionStamp(const eng::LocalDateTime& t) {
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.year, t.minute, t.day, hour12, t.minute, t.second);
    return stamp;
}

// Fetches a text file and takes its second line as updata_apkURL. A failed request or fewer than
// two lines leaves the old value, while a blank second line clears it. The callback writes a
// static and captures nothing, so it does not depend on this object being alive.
void GameManager::UploadConfig() {
    eng::HttpRequest req;
    req.url = updataURL + "/" + GameID + ".txt?v=" + versionStamp(nowTime());
    eng::Services::http().getText(req, [](eng::HttpResponse res) {
        if (!res.ok) {
            eng::Log::debug(res.error);
            return;
        }
        std::stringstream lines(res.body);
        std::string line;
        std::vector<std::string> all;
        while (std::getline(lines, line, '\n')) all.push_back(line);
        if (all.size() < 2) return;
        std::string second = all[1];
        const auto first = second.find_first_not_of(" \t\r\n");
        const auto last = second.find_last_not_of(" \t\r\n");
        // Trims both ends, including the "\r" that splitting at "\n" leaves behind: in " ab\r"
        // first is 1 and last is 2, so two characters are kept.
        updata_apkURL = first == std::string::npos ? "" : second.substr(first, last - first + 1);
    });
}

// ---- the waiting spinner ----------------------------------------------------------------------

namespace {
class SpinnerCloser : public eng::Component {
public:
    eng::Routine closeAfter(double seconds) {
        co_await eng::WaitSeconds{seconds};
        GameManager::closeWaiting_();
    }
};
} // namespace

// Replaces any spinner this class holds, so it keeps at most one. Zero seconds leaves it up until
// it is closed by a call.
void GameManager::showWaiting(int second) {
    closeWaiting_();
    auto& world = eng::Engine::current().world();
    eng::GameObject* parent = nullptr;
    // Canvas_scene is chosen when the HUD exists without the level service or chapter select;
    // otherwise, or if that node is not found, the spinner goes under Canvas_ui/Root.
    if (!GameSeams::levelSceneServiceExists() && !GameSeams::chapterSelectExists() && GameSeams::hudExists())
        parent = world.find("Canvas_scene");
    if (!parent) parent = world.find("Canvas_ui/Root");
    eng::GameObject* spinner = eng::Resources::instantiate("Prefabs/public/waiting", parent);
    if (!spinner) return;
    spinner->setActive(true);
    waitingPanel = spinner;
    if (second != 0) {
        // The wait lives on the game state, so it outlasts the spinner and closes whichever is kept.
        auto* closer = gameObject().getComponent<SpinnerCloser>();
        if (!closer) closer = gameObject().addComponent<SpinnerCloser>();
        closer->startRoutine(closer->closeAfter(second));
    }
}

void GameManager::closeWaiting_() {
    if (eng::GameObject* w = waitingPanel.get()) eng::Engine::current().world().destroy(w);
    // Dropping the reference at once makes a second close do nothing.
    waitingPanel.reset();
}

// Closes the panel manager's spinner as well as this one. The first call already ends in
// closeWaiting_, so the second finds nothing left to destroy.
void GameManager::closeWaiting() {
    PanelManager::closeWaiting();
    closeWaiting_();
}
