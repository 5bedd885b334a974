/*
 * Starts the death sequence on enabling, whether or not the step's prerequisites hold; they decide
 * only its completion.
 */
#include "scenes/story/deadOP.h"

#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"

ENG_REGISTER(deadOP);

void deadOP::reflect(eng::Reflect<deadOP>& r) {
    r.base<baseGuizi>();
    r.field("toscreen", &deadOP::toscreen);
    r.field("talkId", &deadOP::talkId);
    r.field("deadToLiveTalkId", &deadOP::deadToLiveTalkId);
    r.field("pos_name", &deadOP::pos_name);
    r.field("pos", &deadOP::pos);
}

void deadOP::onEnable() {
    // Zero writes nothing, so a value already stored under this key stays.
    if (deadToLiveTalkId != 0) eng::Prefs::setInt("deadToLiveTalkId", deadToLiveTalkId);
    baseGuizi::onEnable();
    GameManager::GetInstance().showDead(toscreen, talkId, pos_name, pos);
    if (GetCanOp()) OtherCheck();
}
