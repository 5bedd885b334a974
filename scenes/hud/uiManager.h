#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/text.h"

// The level's HUD: the inventory bar (slots in order of arrival, the selection mark, the flight of
// a picked-up item into the bar, spending with repacking, opening and closing the bar), the
// inspection views opened by tapping an item, and the level's buttons and hint counters with the
// two button bars that slide away (uiManager_buttons.cpp).
class uiManager : public eng::Component {
public:
    static constexpr int kSceneSlots = 6;
    static constexpr float kSlotPitch = 94;
    static constexpr float kBarMargin = 10;
    static constexpr float kBarHeight = kSceneSlots * kSlotPitch + kBarMargin; // 574
    static constexpr float kBarShownX = 524;
    static constexpr float kBarHiddenX = 655;
    static constexpr double kFlightTime = 0.5;

    static eng::Ref<uiManager> instance;

    eng::Ref<eng::GameObject> itemRoot;     // the slot container "itemRoot/root/Viewport/root"
    eng::Ref<eng::GameObject> itemRootShow; // the bar panel "itemRoot"
    eng::Ref<eng::GameObject> itemClone;    // the slot template "item"
    eng::Ref<eng::GameObject> huiquBtn;     // "itemRoot/huiqu"
    std::vector<eng::Ref<eng::GameObject>> DontDestoryInventoryItems;
    std::vector<std::string> itemListName;
    int itemCount = 0;

    std::array<eng::Ref<eng::GameObject>, 17> showOBJ; // showOBJ1 .. showOBJ16
    eng::Ref<eng::GameObject> zhiOBJ;
    eng::Ref<eng::GameObject> zhi1OBJ;
    std::array<eng::Ref<eng::GameObject>, 5> commonOBJ; // commonOBJ1 .. commonOBJ4

    eng::Ref<eng::GameObject> beibao;
    eng::Ref<eng::GameObject> openBeibao;
    eng::Ref<eng::GameObject> lookBtn;

    // The buttons and counters.
    static constexpr float kShowTimeStart = 8.5f;
    static constexpr float kShowTimeLimit = 10.f;
    static constexpr float kBarAwayX = -550.f;
    static constexpr float kBar2AwayY = 388.f;
    static constexpr double kBarSlideTime = 0.5;
    eng::Ref<eng::GameObject> btn_help;
    eng::Ref<eng::GameObject> btn_home;
    eng::Ref<eng::GameObject> btn_dianzan;
    eng::Ref<eng::GameObject> btn_moreGame;
    eng::Ref<eng::GameObject> Gold;
    eng::Ref<eng::GameObject> Magnifier;
    eng::Ref<eng::GameObject> addGoldRoot;
    eng::Ref<eng::GameObject> setting_btn;
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> removeAD_btn;
    eng::Ref<eng::GameObject> root2;
    eng::Ref<eng::GameObject> voice_btn;
    eng::Ref<eng::GameObject> shouHui_btn;
    eng::Ref<eng::GameObject> chenjiu_btn;
    eng::Ref<eng::GameObject> btn_task;
    eng::Ref<eng::GameObject> btn_store;
    eng::Ref<eng::GameObject> vedio_btn;
    eng::Ref<eng::GameObject> btn_WheelSurf;
    bool isShowSetting = true;
    float showTime = kShowTimeStart;
    eng::Ref<eng::GameObject> adBG;
    eng::Ref<eng::GameObject> storeBtn;
    eng::Ref<eng::GameObject> lookBuyPage;
    eng::Ref<eng::Text> showTipsCount;
    eng::Ref<eng::Text> showBuyPageCountText;
    eng::Ref<eng::GameObject> get100gold;
    eng::Ref<eng::GameObject> PJBtn;
    eng::Ref<eng::GameObject> mailBtn;
    eng::Ref<eng::GameObject> 向左指;
    eng::Ref<eng::GameObject> 向右指;

    // Item name to: the view, optionally "2" (send "show" after opening), optionally a level.
    std::map<std::string, std::vector<std::string>> showObjNameList;
    std::map<std::string, eng::Ref<eng::GameObject>> allShowObj;

    static void reflect(eng::Reflect<uiManager>& r);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The bar.
    void initAddItem(const std::string& itemName);
    void addItem(const std::string& itemName) { initAddItem(itemName); }
    void GetItem(eng::GameObject* item, const std::string& itemName, bool dontDestoryItemByLoad, int useTimes);
    void deleItem(const std::string& itemName);
    void selectItem(eng::GameObject* slot);
    void showInventory();
    void showLookItem(const std::string& name);
    void heidLookItem();
    void updataItemList();
    void intItemList() { updataItemList(); }
    void initItemRoot(int count);
    void clearSeleObj(eng::GameObject* go);
    // The one handler of every HUD button.
    void Click(eng::GameObject* node);

    // Buttons and counters.
    void upDataTipsShow();
    void upDatabuyPageShow();
    void ShowGoldIcon();
    void HideGoldIcon();
    void ShowLeftHand();
    void HideLeftHand();
    void ShowRightHand();
    void HideRightHand();
    void hideSetting();
    void showBtn();

    // Inspection dispatch.
    void hasEvent(const std::string& name);
    void showItemPanel(const std::string& name);
    void closeItemPanel(eng::GameObject* view);
    void closePanel(eng::GameObject* view);
    void level1Event(const std::string& name);
    void doScene1Event(const std::string& name);
    void doScene2Event(const std::string& name);
    void doScene3Event(const std::string& name);
    void doScene4Event(const std::string& name);
    void doScene5Event(const std::string& name);
    void doScene6Event(const std::string& name);
    void doScene7Event(const std::string& name);
    void doScene8Event(const std::string& name);

    // The icon resource of an item on the current level.
    static std::string iconPath(const std::string& itemName);
    // Whether a kept view reference is alive and shown.
    static bool isShown(const eng::Ref<eng::GameObject>& view);

private:
    void buildShowTable();
    void addContentRows();
    void findNodes();
    void bindButtons();
    void findButtons();
    void initButtons();
    void setGoldIcons(bool on);
    // Opens a popup template under the HUD node.
    eng::GameObject* openHere(const char* path);
    void watchVideoForGold();
    int tipsListener_ = 0;
    int buyPageListener_ = 0;
    void fillSlot(eng::GameObject& slot, const std::string& itemName, bool fallbackToDefault);
    void clearSlot(eng::GameObject& slot);
    void setBarHeight(float height);
    void layoutSlots();
    void flyHome(eng::Ref<eng::GameObject> clone, std::string itemName);
    eng::Vec3 flightTarget() const;
    // Goes back once for each distinct shown view of the list other than `keep`.
    void stepBackOver(const std::vector<eng::GameObject*>& views, eng::GameObject* keep);
    // The view already opened for any item whose row names the same view.
    eng::GameObject* openedViewFor(const std::string& name) const;
    // Steps back over the views stacked above `view` when it is on the view stack below the top.
    void bringToTop(eng::GameObject* view);
    void openInto(eng::Ref<eng::GameObject>& slot, const std::string& view, bool sendShow);
    void openFromRoot(eng::Ref<eng::GameObject>& slot, const std::string& path, const std::string& view, bool sendShow);
    std::vector<eng::GameObject*> panelSlots() const;
};
