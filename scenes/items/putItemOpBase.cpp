/*
 * Registers the designer fields the put operations share and sends a put item's name to CallObj,
 * doing nothing when the method or the object is unset.
 */
#include "scenes/items/putItemOpBase.h"

void putItemOpBase::reflect(eng::Reflect<putItemOpBase>& r) {
    r.base<baseGuizi>();
    r.field("useItems", &putItemOpBase::useItems);
    r.field("callUseItemMethod", &putItemOpBase::callUseItemMethod);
    r.field("不销毁道具", &putItemOpBase::不销毁道具);
    r.field("cantOPEvent", &putItemOpBase::cantOPEvent);
}

void putItemOpBase::tellPut(const std::string& item) {
    if (callUseItemMethod.empty()) return;
    if (auto* call = CallObj.get()) call->sendMessage(callUseItemMethod, item);
}
