#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/events/Notification.h"
#include "engine/base/wall_clock.h"
#include "engine/object/game_object.h"

namespace eng {
struct Sprite;
}

enum class GameLanguage { Chinese, English };

// The game state: configuration, current level and room, gold and tips with their notifications,
// the progress keys, level loading through the transit scene and the walkthrough page lists.
class GameManager : public eng::Component {
public:
    // Configuration (class-wide).
    static int cur_level;
    static int Max_level;
    static int cur_scene;
    static int reward;
    static float sceneAnimTime;
    static int defaultGold;
    static int defaultTips;
    static bool isDebug;
    static bool has_ADS;
    static bool has_home_exit_btn;
    static bool showGoToGameBtn;
    static bool isChinaAPP;
    static std::string GameID;
    static std::string PJUrl;
    static std::string MoreGameURL;
    static std::string updataURL;
    static std::string updata_apkURL;
    static std::string AnalyticsAppID;
    static std::string AnalyticsChannel;
    static eng::Ref<GameManager> instance;

    // Instance state.
    Notification goldChangeCall;
    Notification tipsCountChange;
    Notification buyPageCountChange;
    int HelpMaxPage = 0;
    std::vector<bool> hasOverPage;
    std::vector<int> buyPageCount;
    int TimerID = 0;

    static GameManager& GetInstance();
    static GameLanguage Language();
    static eng::LocalDateTime nowTime();

    // Gold and tips.
    int getGoldCount() const;
    int getTipsCount() const;
    bool useGolds(int count);
    void setGoldCount(int addCount);
    void AddGold(int addCount);
    void addGold(int gold);
    void ChangeTipsCount(int addCount);
    int AddEvent_gold(Notification::Listener fn) { return goldChangeCall.add(std::move(fn)); }
    void DeleEvent_gold(int id) { goldChangeCall.remove(id); }
    int AddEvent_tip(Notification::Listener fn) { return tipsCountChange.add(std::move(fn)); }
    void DeleEvent_tip(int id) { tipsCountChange.remove(id); }
    int AddEvent_buyPage(Notification::Listener fn) { return buyPageCountChange.add(std::move(fn)); }
    void DeleEvent_buyPage(int id) { buyPageCountChange.remove(id); }

    // Progress keys.
    int GetCurLevel() const;
    void SetCurLevel(int level);
    int GetCurScene() const;
    void SetCurScene(int scene);
    std::string GetCurSceneTX() const;
    void SetCurSceneTX(const std::string& name);
    static void UnlockLevel(int level);
    static int GetLevelState(int level);
    static void SetPassLevel(int level);
    static bool GetPassLevel(int level);
    void SetIsPassOver();
    int GetIsPassOver() const;
    void SetIsPassOver_7();
    int GetIsPassOver_7() const;
    void setEventIsOk(const std::string& name);
    bool GetEventIsOk(const std::string& name) const;
    void deleAllEvent();
    bool IsReData() const;
    void SetReData(int value);
    static int GetStep(int avatarType);
    static void SetStep(int count, int avatarType);
    void clear();
    static bool GetPJState();
    static void SetPJState();
    static bool CanShowFirstTip();
    bool IsConentNet() const;

    // Level flow.
    void loadLevel(int level);
    static void passLevel(int level);
    static void passLevel_sly3(int level);
    void goHome();
    void returnToHome();
    void loadOver() {}
    void levelGameScene();

    // Walkthrough page lists.
    int setHelpMaxPage(int level);
    void setHaveOverPage();
    void SetbuyPageCount();

    // Other operations.
    const eng::Sprite* loadUISprite(const std::string& path) const;
    const eng::Sprite* loadUISpriteByCruLevel(const std::string& name) const;
    void goToWB();
    void goToPJ();
    void moGame();
    void ShowReward();
    void GetTime() {}
    void heidAD() {}
    void showHeidAD() {}
    void UploadConfig();
    // The cache-busting stamp of the maker's downloads, pattern "yyyymmddhhmmss": year, minute, day,
    // hour on a 12-hour clock (01 to 12), minute, second.
    static std::string versionStamp(const eng::LocalDateTime& t);

    // ---- shared popups (GameManager_popups.cpp) ---------------------------------------------
    // Kept live instances; a destroyed one reads as empty, so the next call makes a fresh popup.
    static eng::Ref<eng::GameObject> messageShowObj;   // the shared box, hidden and reused
    static eng::Ref<eng::GameObject> messageHaveCBObj; // the last box with an action
    static eng::Ref<eng::GameObject> tipPanelOBJ;
    static eng::Ref<eng::GameObject> tipPanelNewOBJ;
    static eng::Ref<eng::GameObject> talkPanelOBJ;
    static eng::Ref<eng::GameObject> SelePanelOBJ;
    static eng::Ref<eng::GameObject> helpPanelOBJ;
    static eng::Ref<eng::GameObject> NoNetPanelOBJ;
    eng::Ref<eng::GameObject> UpdataSJ;
    int NetTimeId = 0;

    void showMessageFirst();
    // Type 1 adds the go-to-store button.
    void showMessage(const std::string& tatil, const std::string& message, int messageType = 0);
    // Dropped (cb never runs) while a box with an action is open.
    void showMessageHaveCB(const std::string& tatil, const std::string& message, const std::string& btnText,
                           std::function<void()> cb);
    void showTip(int id);
    void showTip(int id, float showTime, std::function<void()> cb);
    // Dropped (CB never runs) while a talk panel exists.
    void showTalk(int id, std::function<void()> CB, const std::string& root);
    void showSele(int id, std::function<void(int)> CB, int seleNumb);
    void showStore();
    void reqHelp();
    void reqHelp12();
    void showDead(int toscreen, int talkId, const std::string& st1, float flo);
    // `onPaid` runs once, when the panel has paid (by either button, also after it is gone).
    void showGetCoinPanel(int coinCount, int getNum, std::function<void()> onPaid = {});
    void showSDPanel();
    void showNoAdsPanel();
    void showVoicePanel();
    void showPJPanel();
    void showMailPanel();
    void ShowWhellSurfPanel();
    void showUpdataSJ();
    void showSelep(int id, float time);
    void showTipOBJ(int id, int tipId);
    void showNoNetPanel(int id, eng::GameObject* obj);
    void showChinaPanel(int id, eng::GameObject* obj);
    void showInChina();
    bool checkInChina() const;
    void showJumpPagePanel() {}
    // ---- end of shared popups ----------------------------------------------------------------

    // The waiting spinner of the game state (the panel stack's closeWaiting calls closeWaiting_).
    static eng::Ref<eng::GameObject> waitingPanel;
    void showWaiting(int second);
    static void closeWaiting_();
    void closeWaiting();

    void awake() override;
    void start() override;
    void onApplicationQuit() override;
    void onApplicationFocus(bool focused) override;

private:
    static void loadTransitScene(const char* scene);
};
