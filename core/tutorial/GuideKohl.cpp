/*
 * Uses the same progress flags as the aunt's zone, so the two take turns: aunt, Kohl, then aunt
 * again for the rod.
 */
#include "core/tutorial/GuideKohl.h"

#include "core/events/EventCenterManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/tutorial/GuideZone.h"

ENG_REGISTER(GuideKohl);

void GuideKohl::onTriggerEnter2D(eng::Collider2D& other) {
    if (!GuideZone::isPlayer(other)) return;
    const auto& guide = GuideManager::Instance();
    if (!guide.IsPassGuideKohlSelect() && guide.IsPassGuideAunt()) GuideZone::stopAndShow(*this, kKohl);
}

void GuideKohl::onTriggerExit2D(eng::Collider2D& other) {
    if (!GuideZone::isPlayer(other)) return;
    const auto& guide = GuideManager::Instance();
    // Holds only between Kohl's answer and the rod, when the player has to go back.
    if (guide.IsPassGuideKohlSelect() && !guide.IsPassGuideAuntGetFishingRod())
        EventCenterManager::Instance().TriggerEvent(EventName::NEW_RIGHTHAND_SHOW);
}
