/*
 * Gives both guide zones one player test and one way to halt the walk and open an animation.
 */
#include "core/tutorial/GuideZone.h"

#include "core/events/EventCenterManager.h"
#include "core/panels/PanelManager.h"
#include "core/util/DesignerFault.h"
#include "engine/physics/collider2d.h"
#include "engine/time/engine.h"

namespace GuideZone {

bool isPlayer(const eng::Collider2D& other) { return other.gameObject().compareTag(kPlayerTag); }

void stopAndShow(const eng::Component& zone, const char* animation) {
    // Sent before the root is looked up, so the stop does not depend on the scene having it.
    EventCenterManager::Instance().TriggerEvent(EventName::Move_Stop);
    eng::GameObject* parent = eng::Engine::current().world().find(kAnimParent);
    if (!parent) designerFault(zone, std::string("guide: no ") + kAnimParent + " for " + animation);
    PanelManager::GetInstance().LoadOther(animation, parent);
}

} // namespace GuideZone
