/*
 * Shows a coin until its saved flag says it was taken, and grants the reward on a tap. awake()
 * reads the flag that click() writes, under the same key and saveIndex.
 */
#include "scenes/items/pickUpCoin.h"

#include "core/input/NewEventInterface.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/base/log.h"

ENG_REGISTER(pickUpCoin);

void pickUpCoin::reflect(eng::Reflect<pickUpCoin>& r) {
    r.field("coinCount", &pickUpCoin::coinCount);
    r.field("getNum", &pickUpCoin::getNum);
    r.field("saveIndex", &pickUpCoin::saveIndex);
    r.message("click", &pickUpCoin::click);
}

void pickUpCoin::awake() {
    const std::string taken = SQLManager::GetInstance().GetDataByKey("pickUpCoin_", 1, 1, saveIndex);
    eng::Log::debug("pickUpCoin_" + std::to_string(saveIndex) + " = " + taken);
    // Matches the 1 saved by click(); a taken coin hides before any tap handler is attached.
    if (taken == "1") return gameObject().setActive(false);
    eng::Ref<pickUpCoin> me(this);
    NewEventInterface::AddOnEvent(&gameObject(), [me](eng::GameObject* go) {
        if (me) me->click(go);
    }, "onClick");
}

void pickUpCoin::click(eng::GameObject*) {
    GameManager::GetInstance().showGetCoinPanel(coinCount, getNum);
    // Two coins sharing a saveIndex would share this flag.
    SQLManager::GetInstance().SaveDataByKey("pickUpCoin_", 1, 1, saveIndex, 1);
    gameObject().setActive(false);
}
