/*
 * Raises the stored state of one task when its scene object starts, then shows the notice and
 * completes the object.
 */
#include "scenes/tasks/updataSJ.h"

#include "core/util/DesignerFault.h"
#include "core/state/GameManager.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "scenes/tasks/taskKeys.h"

ENG_REGISTER(updataSJ);

void updataSJ::reflect(eng::Reflect<updataSJ>& r) {
    r.base<baseGuizi>();
    r.field("taskName", &updataSJ::taskName);
    r.field("taskState", &updataSJ::taskState);
    r.field("showInfo", &updataSJ::showInfo);
}

void updataSJ::regestKey() { taskKeys::registerKey(taskName); }

void updataSJ::start() {
    if (taskName.empty()) {
        designerFault(*this, "updataSJ: " + gameObject().path() + " has no taskName");
        return;
    }
    regestKey();
    // With 2 stored and taskState 1, 2 >= 1 returns here: no write, no notice and no onOpen().
    if (taskKeys::stateNumber(taskName) >= taskState) return;
    eng::Prefs::setString(taskName, std::to_string(taskState));
    GameManager::GetInstance().showUpdataSJ();
    onOpen();
}
