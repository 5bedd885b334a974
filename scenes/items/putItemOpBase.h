#pragma once
#include <string>

#include "engine/ui/ui_event.h"
#include "scenes/objects/baseGuizi.h"

// The designer fields every put operation has, registered once, and the put's message to the view.
class putItemOpBase : public baseGuizi {
public:
    std::string useItems;
    std::string callUseItemMethod;
    bool 不销毁道具 = false;
    bool isOver = false;
    eng::UiEvent<> cantOPEvent;

    static void reflect(eng::Reflect<putItemOpBase>& r);

protected:
    // Sends callUseItemMethod, when set, to CallObj with the item put.
    void tellPut(const std::string& item);
};
