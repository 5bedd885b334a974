/*
 * On each enable asks the item store whether the item was put and switches the two child pages to
 * match; with no item name the pages keep the state they have.
 */
#include "puzzles/actions/g1_initpage4.h"

#include "core/store/SQLManager.h"
#include "core/util/Util.h"

ENG_REGISTER(g1_initpage4);

void g1_initpage4::reflect(eng::Reflect<g1_initpage4>& r) {
    r.base<baseGuizi>();
    r.field("useItemName", &g1_initpage4::useItemName);
}

void g1_initpage4::onEnable() {
    baseGuizi::onEnable();
    if (useItemName.empty()) return;
    setLevelInGame(); // the first enable may come before the creation hook has filled them
    const bool put = SQLManager::GetInstance().GetPutItemState(useItemName, LevelInGame, sceneInGame);
    Util::SetActive(gameObject().findChild("1"), !put);
    Util::SetActive(gameObject().findChild("2"), put);
}
