/*
 * Keeps the page position, level and page limit of a page viewer in static members, so they belong
 * to the class and outlive any single panel object, while the node references belong to each
 * instance.
 */
#pragma once
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

// The open-page viewer: pages through the game state's list of open pages, remembering its
// position per level ("new_showPage_buy" + level).
class helpPanel_buy : public eng::Component {
public:
    // May be empty while no panel is alive, so test it before use.
    static eng::Ref<helpPanel_buy> instance;
    static int cur_page;
    static int cur_level;
    static int maxPag;

    eng::Ref<eng::GameObject> item1;
    eng::Ref<eng::GameObject> return_btn;
    eng::Ref<eng::GameObject> lastBtn;
    eng::Ref<eng::GameObject> next_btn;
    eng::Ref<eng::GameObject> jdRoot;
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> helpPanel;
    eng::Ref<eng::Text> pageInfoText;

    static void reflect(eng::Reflect<helpPanel_buy>& r);

    static int GetCurPage();
    static void changeCurPage(int position);
    static void initMaxPage();

    void start() override;
    void onEnable() override;
    void onDisable() override;

    bool showPage(int position);
    void initPage(int level, int position);
    void Click(eng::GameObject* tr);

private:
    // Static and without parameters, so the key cannot depend on an instance's nodes.
    static std::string positionKey();
};
