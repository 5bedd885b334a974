#pragma once

namespace eng {

// Easing curves: progress t in [0, 1] to an eased progress (the back curves leave [0, 1] on the way).
// OutQuad is the default of every tween: a quick start that settles gently.
enum class Ease { Linear, OutQuad, InBack, OutBack, InOutSine };

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress; the back curves take how far they overshoot.
float evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

} // namespace eng
