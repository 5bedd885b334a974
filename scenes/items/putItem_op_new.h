#pragma once
#include <string>

#include "scenes/items/putItemOpBase.h"

// A single put without a slot: the first accepted item completes it. The put is recorded in the
// older preference-key store only. `CallObj` must be set in the scene data to the room view.
class putItem_op_new : public putItemOpBase {
public:
    eng::Ref<eng::GameObject> click_btn;
    int itemCount = 0;

    static void reflect(eng::Reflect<putItem_op_new>& r);

    void start() override;
    void Click(eng::GameObject* tr);
};
