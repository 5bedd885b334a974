#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"

// The per-scene stack of room and close-up views under "Canvas_scene/PanelRoot", the loader of
// popups by template path, and the sweep that removes views hidden for 200 seconds or more.
class PanelManager : public eng::Component {
public:
    static eng::Ref<PanelManager> instance;
    static eng::Ref<eng::GameObject> obj;
    static bool isUiShow;

    eng::Ref<eng::GameObject> pageRoot;
    std::vector<eng::Ref<eng::GameObject>> panelList;
    std::vector<std::array<std::string, 3>> panelListInfo; // path, name, "true"/"false" (hide the last)
    std::map<std::string, eng::Ref<eng::GameObject>> allPanelDic;
    std::vector<std::pair<eng::Ref<eng::GameObject>, int>> AutoDestoryPanelList;
    float checkTime = 0;
    eng::Ref<eng::GameObject> waitingPanel;

    static PanelManager& GetInstance();

    eng::GameObject* Load(const std::string& path, const std::string& name, bool HeidLastPanel, bool isAotoDestory);
    void lastPanel(bool showInit, bool dele);
    void heidPanel(bool dele);
    eng::GameObject* LoadOther(const std::string& path, eng::GameObject* parent);
    eng::Transform* GetPanel(const std::string& name);
    eng::GameObject* findChild(const std::string& name);
    void showWaiting(int second, eng::GameObject* parent);
    static void closeWaiting();
    static int getTimeC();

    // The stamp of a hidden view, or -1.
    int stampOf(const eng::GameObject& view) const;

    void awake() override;
    void update() override;

private:
    void closePanelMethod(size_t count, bool dele);
    void park(eng::GameObject& view);
    void stamp(eng::GameObject& view);
    void unstamp(const eng::GameObject& view);
    void sweep();
    eng::GameObject* viewRoot();
};
