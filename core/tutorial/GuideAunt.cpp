/*
 * Chooses the aunt's animation from the guide's progress flags when the player enters, and raises
 * the left-hand event on leaving while Kohl's question is open.
 */
#include "core/tutorial/GuideAunt.h"

#include "core/events/EventCenterManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/tutorial/GuideZone.h"

ENG_REGISTER(GuideAunt);

void GuideAunt::onTriggerEnter2D(eng::Collider2D& other) {
    if (!GuideZone::isPlayer(other)) return;
    const auto& guide = GuideManager::Instance();
    if (!guide.IsPassGuideAunt()) {
        GuideZone::stopAndShow(*this, kFirstMeeting);
        return;
    }
    // Between the first meeting and Kohl's answer, entering opens nothing; after the rod it is
    // silent too.
    if (!guide.IsPassGuideAuntGetFishingRod() && guide.IsPassGuideKohlSelect()) GuideZone::stopAndShow(*this, kFishingRod);
}

void GuideAunt::onTriggerExit2D(eng::Collider2D& other) {
    if (!GuideZone::isPlayer(other)) return;
    if (!GuideManager::Instance().IsPassGuideKohlSelect())
        EventCenterManager::Instance().TriggerEvent(EventName::NEW_LEFTHAND_SHOW);
}
