#pragma once
#include "engine/object/game_object.h"

// The older level list: a button per level, the gold with its add button, and buttons that clear
// a level's progress (the first three through the wipe confirmation, the others for 20 gold).
class LevelPanel : public eng::Component {
public:
    static eng::Ref<LevelPanel> instance;
    static constexpr int kLevels = 7;
    static constexpr int kClearButtons = 6;
    static constexpr int kClearPrice = 20;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> level_btn1, level_btn2, level_btn3, level_btn4, level_btn5, level_btn6, level_btn7;
    eng::Ref<eng::GameObject> return_btn;
    eng::Ref<eng::GameObject> tidhi;
    eng::Ref<eng::GameObject> clearData_btn1, clearData_btn2, clearData_btn3, clearData_btn4, clearData_btn5, clearData_btn6;
    eng::Ref<eng::GameObject> addGold_btn;
    eng::Ref<eng::GameObject> goldText;
    eng::Ref<eng::GameObject> text2, text3;

    static void reflect(eng::Reflect<LevelPanel>& r) {
        r.field("text2", &LevelPanel::text2);
        r.field("text3", &LevelPanel::text3);
        r.message("Click", &LevelPanel::Click);
    }

    void start() override;

    void updataGold();
    void init();
    void Click(eng::GameObject* obj);
    void Click1(eng::GameObject* tr);
    void destory();
    bool buyClearData();
    void showBay();
    void showReturn();
    void Unlock() { init(); }
    void openmessageBox();

private:
    eng::GameObject* levelButton(int n) const;
    eng::GameObject* clearButton(int n) const;
    void markChapter(int level, eng::GameObject* label, eng::GameObject* clear);
    bool closing_ = false;
};
