#pragma once
#include <functional>

#include "engine/tween/tween.h"

// The popups' scale animations.
namespace PopupAnim {

inline constexpr double kInTime = 0.4;
inline constexpr double kOutTime = 0.3;

// From scale 0 to 1 over 0.4 s, overshooting.
eng::Tween scaleIn(eng::GameObject& root);
// From the scale the template gives to 1 over 0.4 s, overshooting.
eng::Tween scaleInFromCurrent(eng::GameObject& root);
// To scale 0 with a back ease; `done` runs when the tween ends or is killed.
eng::Tween scaleOut(eng::GameObject& root, double seconds, eng::Callback<void()> done);
// Scales root out, then destroys the box; at once when there is no root.
void scaleOutAndDestroy(eng::GameObject& box, eng::GameObject* root, double seconds);

} // namespace PopupAnim
