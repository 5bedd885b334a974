#pragma once
#include "engine/object/game_object.h"

// What the two guide zones share.
namespace GuideZone {

constexpr const char* kPlayerTag = "player";
constexpr const char* kAnimParent = "Canvas_ui/Root";

bool isPlayer(const eng::Collider2D& other);
// Stops the walk and opens a tutorial animation under "Canvas_ui/Root"; `zone` is the guide zone
// that asks, named when the scene has no such root.
void stopAndShow(const eng::Component& zone, const char* animation);

} // namespace GuideZone
