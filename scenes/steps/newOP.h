#pragma once
#include "scenes/objects/baseGuizi.h"

// The bare template of a new operation: its button "tr1/btn1" clicks and does nothing more;
// `check` completes it when its prerequisites are met.
class newOP : public baseGuizi {
public:
    eng::Ref<eng::GameObject> tr1;
    eng::Ref<eng::GameObject> btn1;
    bool isInit = false;

    static void reflect(eng::Reflect<newOP>& r);

    void awake() override;
    void onEnable() override;
    void init();
    void Click(eng::GameObject* node);
    void clickBtn1();
    void check();
};
