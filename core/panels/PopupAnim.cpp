/*
 * Builds the popups' opening and closing scale tweens, and chains a box's removal to the end of
 * its closing one.
 */
#include "core/panels/PopupAnim.h"

#include "engine/time/engine.h"

namespace PopupAnim {

eng::Tween scaleIn(eng::GameObject& root) {
    root.transform().setLocalScale({0, 0, 0});
    return scaleInFromCurrent(root);
}

eng::Tween scaleInFromCurrent(eng::GameObject& root) {
    return eng::Tweens::scale(root, 1.0f, kInTime).ease(eng::Ease::OutBack);
}

eng::Tween scaleOut(eng::GameObject& root, double seconds, eng::Callback<void()> done) {
    // Ends an opening tween that may still be running, so two tweens do not pull the scale in
    // opposite directions.
    eng::Tweens::kill(root);
    return eng::Tweens::scale(root, 0.0f, seconds).ease(eng::Ease::InBack).onKill(std::move(done));
}

void scaleOutAndDestroy(eng::GameObject& box, eng::GameObject* root, double seconds) {
    // Tied to the box, so it does nothing if the box has gone before the tween ends.
    auto destroy = eng::owned(box, [o = &box] { eng::Engine::current().world().destroy(o); });
    if (root) scaleOut(*root, seconds, destroy);
    else destroy();
}

} // namespace PopupAnim
