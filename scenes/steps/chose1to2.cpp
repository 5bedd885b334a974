#include "scenes/steps/chose1to2.h"

#include "core/util/Util.h"
#include "engine/base/random.h"

ENG_REGISTER(chose1to2);
ENG_REGISTER(chose1to3);

void chose1to2::reflect(eng::Reflect<chose1to2>& r) {
    r.base<baseGuizi>();
    r.field("seleRoot", &chose1to2::seleRoot);
}

void chose1to3::reflect(eng::Reflect<chose1to3>& r) { r.base<chose1to2>(); }

void chose1to2::pickOne() {
    for (auto& entry : seleRoot) Util::SetActive(entry.get(), false);
    if (seleRoot.empty()) return;
    const int pick = eng::Random::range(0, static_cast<int>(seleRoot.size()));
    Util::SetActive(seleRoot[static_cast<size_t>(pick)].get(), true);
}

void chose1to2::onEnable() {
    baseGuizi::onEnable();
    pickOne();
}

void chose1to3::onEnable() {
    baseGuizi::onEnable();
    pickOne();
    OtherCheck();
}
