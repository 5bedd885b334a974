/*
 * Settles a payment whenever the object is enabled: the price is checked, compared with the gold
 * held, and then either charged, followed by onOpen(), or refused with a message. The base's
 * onEnable() runs first.
 */
#include "scenes/items/payMoney.h"

#include "core/util/DesignerFault.h"
#include "core/state/GameManager.h"
#include "core/audio/audioManager.h"
#include "core/texts/otherInfo.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"
#include "engine/base/log.h"

ENG_REGISTER(payMoney);

void payMoney::reflect(eng::Reflect<payMoney>& r) {
    r.base<baseGuizi>();
    r.field("payCount", &payMoney::payCount);
    r.field("SuccessTr", &payMoney::SuccessTr);
    r.field("failTr", &payMoney::failTr);
}

void payMoney::onEnable() {
    baseGuizi::onEnable();
    // Reset to one empty entry on every enable, so a refused payment does not keep the success
    // object from an earlier one.
    完成后要打开的物体列表.assign(1, eng::Ref<eng::GameObject>());
    if (payCount < 0) {
        // A negative price would pay the player (and INT_MIN cannot be negated).
        designerFault(*this, "payCount " + std::to_string(payCount) + " refused; the default 0 is used");
        payCount = 0;
    }
    auto& gm = GameManager::GetInstance();
    // A balance equal to the price is enough: 50 gold pays 50 and leaves 0.
    if (gm.getGoldCount() < payCount) {
        GameManager::GetInstance().showMessage(otherInfo::getInfo(26), otherInfo::getInfo(515), 1);
        Util::SetActive(failTr.get(), true);
        Util::SetActive(&gameObject(), false);
        return;
    }
    gm.setGoldCount(-payCount);
    完成后要打开的物体列表[0] = SuccessTr;
    audioManager::PlayEffect("music/kvrt/支付金币的声音");
    onOpen();
}
