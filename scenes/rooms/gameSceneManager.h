#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// The level's scene service: opens the saved room and close-up on entry, opens views by name, goes
// back, keeps the selected inventory item, gives and consumes items, and keeps a registry of named
// live objects.
class gameSceneManager : public eng::Component {
public:
    static eng::Ref<gameSceneManager> instance;

    int cruLevel = 1;
    std::vector<std::string> itemList;
    std::map<std::string, eng::Ref<eng::GameObject>> GlobalOBJ;
    eng::Ref<eng::GameObject> uiRoot;
    eng::Ref<eng::GameObject> UIPanel;
    eng::Ref<eng::GameObject> seleOBJ;
    eng::Ref<eng::GameObject> itemShowPanel;
    std::string nowTX;

    static void reflect(eng::Reflect<gameSceneManager>& r);

    eng::GameObject* showPanel(const std::string& panelName, bool heidLastPanel, bool aotodestory);
    void lastPanel(bool showInit, bool dele);
    void heidPanel(bool dele);
    void getItem(eng::GameObject* item, const std::string& itemName, bool dontDestoryItemByLoad, int useTimes);
    void getItem(const std::string& name);
    void getItem(const std::string& name, bool noSound);
    void useItem(const std::string& name, bool voide);
    eng::GameObject* GetSelectOBJ() const { return seleOBJ.get(); }
    void onSelectItem(eng::GameObject* go) { seleOBJ = go; }
    void ClearselectItem(eng::GameObject* go);
    void composeItem(const std::string& item1, const std::string& item2, const std::string& finallyItem);
    void onMagnifierClick();
    void lookItem();
    void registerGlobalOBJ(const std::string& keyName, eng::GameObject* obj);
    eng::GameObject* FindGlobalOBJ(const std::string& keyName) const;
    void playMainMusic();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    static bool barHolds(const std::string& name);
    static bool levelHasView(const std::string& name);
    static std::string resumeRoom();
};
