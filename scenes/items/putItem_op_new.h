#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// A single put without a slot: the first accepted item completes it. The put is recorded in the
// older preference-key store only. `CallObj` must be set in the scene data to the room view.
class putItem_op_new : public baseGuizi {
public:
    eng::Ref<eng::GameObject> click_btn;
    std::string useItems;
    std::string callUseItemMethod;
    int itemCount = 0;
    bool 不销毁道具 = false;
    bool isOver = false;
    eng::UiEvent<> cantOPEvent;

    static void reflect(eng::Reflect<putItem_op_new>& r);

    void start() override;
    void Click(eng::GameObject* tr);
};
