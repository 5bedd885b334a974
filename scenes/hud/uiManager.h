#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// The level's HUD: the inventory bar (slots in order of arrival, the selection mark, the flight of
// a picked-up item into the bar, spending with repacking, opening and closing the bar) and the
// inspection views opened by tapping an item.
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
    eng::Ref<eng::GameObject> mailBtn;

    // Item name to: the view, optionally "2" (send "show" after opening), optionally a level.
    std::map<std::string, std::vector<std::string>> showObjNameList;
    std::map<std::string, eng::Ref<eng::GameObject>> allShowObj;

    static void reflect(eng::Reflect<uiManager>& r);

    void awake() override;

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
    // The HUD buttons this bar owns: the bag buttons, the collapse button and the look button.
    void Click(eng::GameObject* node);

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
    void findNodes();
    void bindButtons();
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
