#include "scenes/walk/jiance.h"

#include "core/tutorial/GuideZone.h"
#include "core/util/Util.h"

ENG_REGISTER(jiance);

void jiance::onTriggerEnter2D(eng::Collider2D& other) {
    if (GuideZone::isPlayer(other)) Util::SetActive(root.get(), true);
}
void jiance::onTriggerStay2D(eng::Collider2D& other) { onTriggerEnter2D(other); }
void jiance::onTriggerExit2D(eng::Collider2D& other) {
    if (GuideZone::isPlayer(other)) Util::SetActive(root.get(), false);
}
