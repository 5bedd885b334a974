#pragma once
#include <optional>

#include "engine/object/game_object.h"
#include "engine/ui/text.h"

// The walkthrough ("help/helpPanel"): opens at the first page whose step is not done, pages with
// last and next, and offers the store and a video for gold. Pages are marked done by the level's
// completions through changeCurPage, whether or not the panel is open.
class helpPanel : public eng::Component {
public:
    static eng::Ref<helpPanel> instance;
    static int cur_page;
    static int cur_level;
    static int maxPag;
    // Frame-clock seconds of the previous and the present opening in this run.
    static std::optional<double> lastOpenTime;
    static std::optional<double> nowOpenTime;

    int 播放插屏广告超过间隔时间 = 70;
    bool isShowInter = false;
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> item1;
    eng::Ref<eng::Text> pageInfoText;
    eng::Ref<eng::GameObject> jdRoot;
    eng::Ref<eng::GameObject> lastBtn;
    eng::Ref<eng::GameObject> next_btn;
    eng::Ref<eng::GameObject> return_btn;
    eng::Ref<eng::GameObject> storeBtn_tips;
    eng::Ref<eng::GameObject> storeBtn_golds;
    eng::Ref<eng::GameObject> watchVideoBtn;
    eng::Ref<eng::Text> myGold;
    eng::Ref<eng::Text> myTips;
    eng::Ref<eng::GameObject> guide;
    eng::Ref<eng::GameObject> startText;
    eng::Ref<eng::GameObject> showText;

    static void reflect(eng::Reflect<helpPanel>& r);

    // Marks a page of the current level done; false for a page the level does not have.
    static bool changeCurPage(int page);
    static void initMaxPage();
    // The first page of the current level not done; 0 when all are (or the level has none).
    static int GetCurPage();
    static std::string pageKey(int level, int page);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    bool showPage(int page);
    void initPage(int level, int page);
    void upDataGoldShow();
    void Click(eng::GameObject* tr);

private:
    void next();
    void last();
    void close();

    int tipsListener_ = 0;
    bool closing_ = false;
};
