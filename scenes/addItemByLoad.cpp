/*
 * Splits st1 into names at start and hands each one that is not empty to the HUD as an item.
 */
#include "scenes/addItemByLoad.h"

#include "core/GameSeams.h"
#include "core/Util.h"
#include "scenes/itemOpsUtil.h"

ENG_REGISTER(addItemByLoad);

void addItemByLoad::reflect(eng::Reflect<addItemByLoad>& r) { r.field("st1", &addItemByLoad::st1); }

void addItemByLoad::start() {
    for (const auto& name : Util::Split(st1))
        if (!name.empty()) GameSeams::hudInitAddItem(name);
}
