/*
 * Puts an animation template into the scene and completes the step by one of two signals: showAnim
 * by a timer, showAnimHasCB by the end of the animation object. Both create the object through
 * openUnder; for the second, animCB carries the step's callback until onDestroy runs it.
 */
#include "scenes/presentation/showAnim.h"

#include "core/util/DesignerFault.h"
#include "core/panels/PanelManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/engine.h"

ENG_REGISTER(showAnim);
ENG_REGISTER(showAnimHasCB);
ENG_REGISTER(animCB);

namespace {
constexpr const char* kAnimRoot = "Canvas_anim/Root";
} // namespace

eng::GameObject* showAnim::openUnder(const eng::Component& who, const std::string& path, const std::string& showUIPath) {
    const std::string parentPath = showUIPath.empty() ? kAnimRoot : showUIPath;
    eng::GameObject* parent = eng::Engine::current().world().find(parentPath);
    if (!parent) {
        designerFault(who, "showAnim: no parent \"" + parentPath + "\" for " + path);
        return nullptr;
    }
    eng::GameObject* anim = PanelManager::GetInstance().LoadOther(path, parent);
    if (!anim) designerFault(who, "showAnim: no template " + path);
    return anim;
}

void showAnim::reflect(eng::Reflect<showAnim>& r) {
    r.base<baseGuizi>();
    r.field("path", &showAnim::path);
    r.field("showUIPath", &showAnim::showUIPath);
    r.delayField("time", &showAnim::time);
}

void showAnim::onEnable() {
    baseGuizi::onEnable();
    // The result is not needed here: with a missing parent or template the timer still runs and
    // completes the step.
    openUnder(*this, path, showUIPath);
    timerManager::GetInstance().addTimer(time, eng::owned(this, [this](int, eng::GameObject*) { onOpen(); }));
}

void showAnimHasCB::reflect(eng::Reflect<showAnimHasCB>& r) {
    r.base<baseGuizi>();
    r.field("path", &showAnimHasCB::path);
    r.field("showUIPath", &showAnimHasCB::showUIPath);
}

void showAnimHasCB::onEnable() {
    baseGuizi::onEnable();
    eng::GameObject* anim = showAnim::openUnder(*this, path, showUIPath);
    if (!anim) return;
    auto* cb = anim->getComponent<animCB>();
    if (!cb) return designerFault(*this, "showAnimHasCB: " + path + " has no animCB; the step waits for ever");
    // Bound to the step through eng::owned, because the animation object may outlive it.
    cb->cb = eng::owned(this, [this] { onOpen(); });
}

void animCB::onDestroy() {
    if (!cb) return;
    // The object may be destroyed while the engine itself shuts down, so a null engine ends the
    // call too.
    eng::Engine* engine = eng::Engine::tryCurrent();
    if (!engine || engine->scenes().unloading()) return;
    // Moved out and cleared before the call, so the completion cannot be run twice from here.
    auto run = std::move(cb);
    cb = nullptr;
    run();
}
