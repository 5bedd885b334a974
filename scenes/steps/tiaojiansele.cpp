/*
 * Reads one stored step result at each enabling and switches two objects to opposite states.
 */
#include "scenes/steps/tiaojiansele.h"

#include <vector>

#include "core/store/SQLManager.h"
#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "scenes/objects/baseGuizi.h"

ENG_REGISTER(tiaojiansele);

void tiaojiansele::reflect(eng::Reflect<tiaojiansele>& r) {
    r.field("条件", &tiaojiansele::条件);
    r.field("successTR", &tiaojiansele::successTR);
    r.field("noTR", &tiaojiansele::noTR);
}

void tiaojiansele::onEnable() {
    std::vector<int> v;
    bool done = false;
    // "1,2,3" queries GetOverGuiZi(1, 2, 3); text with two or four numbers is reported, and done
    // stays false, so noTR is shown.
    if (baseGuizi::parseInts(*this, 条件, v, "条件") && v.size() == 3) {
        done = SQLManager::GetInstance().GetOverGuiZi(v[0], v[1], v[2]) > 0;
    } else {
        designerFault(*this, "条件 must be \"level,scene,index\": \"" + 条件 + "\"");
    }
    Util::SetActive(successTR.get(), done);
    Util::SetActive(noTR.get(), !done);
}
