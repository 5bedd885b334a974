#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/ui_event.h"

// The base of every interactive object of a level: the designer's completion wiring, applied in one
// fixed order by OtherCheck, the prerequisite test, the object's own saved open state, close by tap
// and the mini-game skip for gold.
class baseGuizi : public eng::Component {
public:
    int OverChangeHelpPage = 0;
    bool isItemPanelShow = false;
    eng::UiEvent<> OverEvent;
    std::string CallObjName;
    std::string CallOverMethod;
    std::string CallOverMethodString;
    int CallOverChange_flase_value_index = 0;
    eng::Ref<eng::GameObject> CallObj;
    bool 完成后是否隐藏自己 = false;
    std::vector<eng::Ref<eng::GameObject>> 完成后要打开的物体列表;
    std::vector<eng::Ref<eng::GameObject>> 完成后要关闭的物体列表;
    std::vector<eng::Ref<eng::GameObject>> 关闭后页会关闭的物体列表;
    bool playAudio = false;
    std::string openVoice;
    bool isCheck = false;
    std::vector<std::string> checkStringList;
    std::vector<std::string> overGetItemNameList;
    std::vector<std::string> overDesotryItemNameList;
    bool GetItemDontDestory = false;
    std::string GuiziName;
    std::string guiziPath;
    std::string Over_close_guiziPath;
    std::string saveOpenInfoKey;
    bool DefaultValue = false;
    std::string Overed_Dont_Open_guizi;
    std::string Overed_Open_guizi;
    std::vector<std::string> Overed_Dont_Open_guizi_stringList;
    std::vector<std::string> Overed_Open_guizi_stringList;
    bool over_Aoto_close = false;
    float over_Aoto_time = 0;
    bool isCanClose = false;
    bool closeBtnClose = false;
    int sceneInGame = 0;
    int LevelInGame = 0;
    std::string overChangeValue_inOtherScene;
    eng::Ref<eng::GameObject> closeBtn;
    eng::Ref<eng::GameObject> passButton;
    std::vector<std::string> OverOpenOtherGUiziChildList;
    std::vector<std::string> OverCloseOtherGUiziChildList;
    std::string xiaoGameIdKey;
    bool isInited = false;
    float xiaoyouxiTime = 0;
    bool xiaoyouxiJiShi = false;

    static void reflect(eng::Reflect<baseGuizi>& r);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void setLevelInGame();
    void initXiaoYouxiByOnEnable();
    void showPassBtn();
    bool GetCanOp() const;
    bool GetSaveData() const;
    void onOpen();
    void open_(int id, eng::GameObject* obj);
    void OtherCheck();
    void GetOBJ();
    void returnBtnClose(eng::GameObject* tr);
    void Click_base(eng::GameObject* tr);
    void passButton_click(eng::GameObject* tr);
    void aotoClose(int id, eng::GameObject* obj);

    // The pop-in of an object shown by another object's completion.
    static void popIn(eng::GameObject& target);
    // "1,2,3" as numbers, or nothing (with a content warning on `who` naming the field) when malformed.
    static bool parseInts(const eng::Component& who, const std::string& text, std::vector<int>& out, const char* what);

private:
    void saveOpenState(baseGuizi& other, bool open);
    void applyHotspotList(const std::vector<std::string>& list, bool open);
    void saveOtherOpStates(const std::vector<std::string>& list, bool open);
    void cabinetStep(const std::string& path, bool open);
};
