#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// One item put into place by tapping "click" with it selected; once it is there (or with any other
// selection) a tap finishes the step when the prerequisites are done.
class g1_fanshu : public baseGuizi {
public:
    static constexpr float kFlightTime = 0.5f;

    std::string useItemName;
    std::string put_Over_change_string; // "level,scene,index" saved done when the item is put
    bool isBtnClick = false;            // bind the tap as "ButtononClick"
    bool hasZhi = false;                // the item is in place
    eng::Ref<eng::GameObject> clickBtn; // "click"
    eng::Ref<eng::GameObject> itemRoot; // "itemRoot", one picture per item

    static void reflect(eng::Reflect<g1_fanshu>& r);

    void awake() override;
    void Click(eng::GameObject* node);
    void useZhi();
    // The finishing step on its own, for scene data to call.
    void over();

private:
    void putItem(eng::GameObject& selected);
    void shown(int id, eng::GameObject* obj);

    bool flying_ = false; // the item is on its way into place; taps wait for it
};
