#pragma once
#include <string>

#include <vector>

#include "scenes/items/putItemOpBase.h"

// A holder of up to five slots ("itemRoot/1" .. "itemRoot/5", each with one child per accepted
// item) whose items can be taken back. Its slot record lists, slot by slot, the item shown there or
// "null"; it completes when the record equals `useItems`, so slot k must hold the k-th item.
class putItem_op_canGet : public putItemOpBase {
public:
    eng::Ref<eng::GameObject> click_btn1;
    eng::Ref<eng::GameObject> click_btn2;
    eng::Ref<eng::GameObject> click_btn3;
    eng::Ref<eng::GameObject> click_btn4;
    eng::Ref<eng::GameObject> click_btn5;
    eng::Ref<eng::GameObject> itemRoot;
    eng::UiEvent<> clickEvent;
    bool animPut = false;
    std::string saveCanGetPutOpIndex;
    int itemCount = 0;
    bool isCanNotOP = false;

    static void reflect(eng::Reflect<putItem_op_canGet>& r);

    void start() override;
    void Click(eng::GameObject* tr);
    void useItem(int itemRootIndex);
    bool checkIsOk();
    void over(int id, eng::GameObject* obj);

private:
    void restore();
    void takeBack(eng::GameObject& slot);
    void put(eng::GameObject& slot);
    eng::Ref<eng::GameObject>* button(int index);
};
