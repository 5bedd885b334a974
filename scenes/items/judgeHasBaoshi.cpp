/*
 * Checks the item count on each enable and either completes through onOpen() or swaps itself for
 * the failure node.
 */
#include "scenes/items/judgeHasBaoshi.h"

#include "core/store/SQLManager.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"

ENG_REGISTER(judgeHasBaoshi);

void judgeHasBaoshi::reflect(eng::Reflect<judgeHasBaoshi>& r) {
    r.base<baseGuizi>();
    r.field("failTrans", &judgeHasBaoshi::failTrans);
    r.field("checkItemName", &judgeHasBaoshi::checkItemName);
}

void judgeHasBaoshi::onEnable() {
    baseGuizi::onEnable();
    // Any count other than 0 passes, and the item is not used up.
    if (SQLManager::GetInstance().GetItemCount(checkItemName) != 0) return onOpen();
    Util::SetActive(failTrans.get(), true);
    Util::SetActive(&gameObject(), false);
}
