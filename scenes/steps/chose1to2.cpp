#include "scenes/steps/chose1to2.h"

#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

ENG_REGISTER(chose1to2);
ENG_REGISTER(chose1to3);

void chose1to2::reflect(eng::Reflect<chose1to2>& r) {
    r.base<baseGuizi>();
    r.field("seleRoot", &chose1to2::seleRoot);
}

void chose1to3::reflect(eng::Reflect<chose1to3>& r) { r.base<chose1to2>(); }

// Entries that are this object or hold it would re-enable it from inside its own enabling, without
// end: they are left out of the pick.
std::vector<eng::GameObject*> chose1to2::alternatives() {
    std::vector<eng::GameObject*> out;
    for (auto& entry : seleRoot) {
        eng::GameObject* o = entry.get();
        if (!o) {
            out.push_back(nullptr); // a gone entry still takes its turn and shows nothing
            continue;
        }
        bool holdsMe = false;
        for (eng::GameObject* p = &gameObject(); p && !holdsMe; p = p->parent()) holdsMe = p == o;
        if (holdsMe) {
            designerFault(*this,
                          "chose1to2 \"" + gameObject().name() + "\": seleRoot entry \"" + o->name() +
                              "\" is the object itself or holds it; skipped");
            continue;
        }
        out.push_back(o);
    }
    return out;
}

void chose1to2::pickOne() {
    const std::vector<eng::GameObject*> list = alternatives();
    for (auto* entry : list) Util::SetActive(entry, false);
    if (list.empty()) return;
    const int pick = eng::Random::range(0, static_cast<int>(list.size()));
    Util::SetActive(list[static_cast<size_t>(pick)], true);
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
