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
    if (taken == "1") return gameObject().setActive(false);
    NewEventInterface::AddOnEvent(&gameObject(), eng::owned(this, [this](eng::GameObject* go) { click(go); }), "onClick");
}

// The coin is kept as taken once its francs are paid, so a game that quits with the panel still open
// finds it lying there again.
void pickUpCoin::click(eng::GameObject*) {
    const int index = saveIndex;
    GameManager::GetInstance().showGetCoinPanel(coinCount, getNum, [index] {
        SQLManager::GetInstance().SaveDataByKey("pickUpCoin_", 1, 1, index, 1);
    });
    gameObject().setActive(false);
}
