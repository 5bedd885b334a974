#pragma once
#include <string>

#include "engine/object/game_object.h"
#include "engine/time/routine.h"

// The reply of the game-info query: {"state": int, "comment": int}.
struct cofigInfo {
    int state = 0;
    int comment = 0;
    // False (and the record left as it was) when the text is not such a JSON object.
    static bool CreateFromJSON(const std::string& json, cofigInfo& out);
};

// The main menu of the home scene: creates the object-state store, grants the daily reward, asks for
// consent, starts the main music and shows the gold. Popups open under UIPanel.
class homePanel : public eng::Component {
public:
    static eng::Ref<homePanel> instance;
    static bool isOpen;

    static constexpr const char* kLastLoginKey = "LastLoginTime";
    static constexpr const char* kClauseKey = "ClauseAgree";
    static constexpr int kDailyGold = 5;
    static constexpr int kDailyTips = 2;

    eng::Ref<eng::GameObject> UIPanel;
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> start_btn;
    eng::Ref<eng::GameObject> removeAd_btn;
    eng::Ref<eng::GameObject> MoreGame_btn;
    eng::Ref<eng::GameObject> dianZan_btn;
    eng::Ref<eng::GameObject> exit_btn;
    // Found on the first frame.
    eng::Ref<eng::GameObject> voice_btn;
    eng::Ref<eng::GameObject> shop_Btn;
    eng::Ref<eng::GameObject> addGold_btn;
    eng::Ref<eng::GameObject> about_btn;
    eng::Ref<eng::GameObject> DS_btn;
    eng::Ref<eng::GameObject> reData_btn;
    eng::Ref<eng::GameObject> feaceBook_btn;
    eng::Ref<eng::GameObject> wb_btn;
    eng::Ref<eng::GameObject> shareBtn;
    eng::Ref<eng::GameObject> goldText;

    static void reflect(eng::Reflect<homePanel>& r) {
        r.field("UIPanel", &homePanel::UIPanel);
        r.field("root", &homePanel::root);
        r.field("start_btn", &homePanel::start_btn);
        r.field("removeAd_btn", &homePanel::removeAd_btn);
        r.field("MoreGame_btn", &homePanel::MoreGame_btn);
        r.field("dianZan_btn", &homePanel::dianZan_btn);
        r.field("exit_btn", &homePanel::exit_btn);
        r.message("Click", &homePanel::Click);
    }

    void start() override;

    void upDataGold();
    void show();
    void hied();
    void Click(eng::GameObject* obj);
    void LoginEveryday();
    void initInventory();
    void UploadConfig();
    void callbc(int) {}

    // Loads a popup template under UIPanel (null when the template is missing).
    eng::GameObject* openPopup(const std::string& path);
    // Today by the local clock, as "LastLoginTime" stores it: year/month/day without leading zeros.
    static std::string todayStamp();
    // The popup parent of the live menu, or the UI root when there is no menu.
    static eng::GameObject* popupParent();

private:
    eng::Routine playMusicLater();
    eng::Routine queryGameInfo();
    void bindButtons();
};
