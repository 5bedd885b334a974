/*
 * On start, marks one item as taken under its bare name, with GameId as the level, the form
 * GetItem_op_more reads.
 */
#include "scenes/items/ChangeOtherItemState.h"

#include "core/store/SQLManager.h"

ENG_REGISTER(ChangeOtherItemState);

void ChangeOtherItemState::reflect(eng::Reflect<ChangeOtherItemState>& r) {
    r.field("itemName", &ChangeOtherItemState::itemName);
    r.field("GameId", &ChangeOtherItemState::GameId);
}

void ChangeOtherItemState::start() { SQLManager::GetInstance().ChangeGetItemState(itemName, GameId, true); }
