/*
 * Splits st1 into names on start and adds each to the inventory bar; empty entries are skipped, so
 * an empty st1 adds nothing.
 */
#include "scenes/items/addItemByLoad.h"

#include "core/seams/GameSeams.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"

ENG_REGISTER(addItemByLoad);

void addItemByLoad::reflect(eng::Reflect<addItemByLoad>& r) { r.field("st1", &addItemByLoad::st1); }

void addItemByLoad::start() {
    for (const auto& name : Util::Split(st1))
        if (!name.empty()) GameSeams::hudInitAddItem(name);
}
