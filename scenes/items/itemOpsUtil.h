#pragma once
// Small helpers shared by the pick-up and put operations.
#include <string>
#include <vector>

#include "core/util/Util.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace itemOps {

inline bool shown(const eng::GameObject* o) { return o && o->activeSelf(); }

inline eng::World& world() { return eng::Engine::current().world(); }

// The node flight copies travel under: the inventory bar's root, else the HUD, else the UI root.
inline eng::GameObject* hudNode() {
    for (const char* path : {"Canvas_ui/Root/uiPanel/itemRoot", "Canvas_ui/Root/uiPanel", "Canvas_ui/Root"})
        if (auto* o = world().find(path)) return o;
    return nullptr;
}

// The icon "daoju" of the selected inventory slot, or null.
inline eng::GameObject* slotIcon(eng::GameObject* slot) { return slot ? slot->findChild("daoju") : nullptr; }

// Pops a slot in: alpha and scale 0 at once, then scale 1 (back-out) and alpha 1 over the time.
inline void popIn(eng::GameObject& slot, double seconds) {
    auto* image = slot.getComponent<eng::Image>();
    if (!image) return;
    image->setAlpha(0);
    slot.transform().setLocalScale({0, 0, 1});
    eng::Tweens::scale(slot, {1, 1, 1}, seconds).ease(eng::Ease::OutBack);
    eng::Tweens::fade(*image, 1, seconds);
}

// Where a flight copy starts.
enum class CopyStart {
    IconWorld,    // at the icon's world position and rotation, beside the icon, then under the HUD
    IconLocal,    // the icon's local position taken as the world position, then under the HUD
    HudThenOwner, // at the icon's world position under the HUD, then under `owner` keeping local values
};

// A copy of the icon flying to `target` (a local position) over 0.5 s, destroyed when it lands.
inline eng::GameObject* flyCopy(eng::GameObject& icon, CopyStart start, eng::Vec3 target, eng::GameObject* owner,
                                std::function<void()> landed = {}) {
    eng::GameObject* hud = hudNode();
    eng::GameObject* copy = nullptr;
    if (start == CopyStart::HudThenOwner) {
        copy = eng::Resources::instantiate(icon, hud);
        if (!copy) return nullptr;
        copy->transform().setPosition(icon.transform().position());
        copy->transform().setRotationZ(icon.transform().rotationZ());
        if (owner) copy->setParent(owner, false);
    } else {
        copy = eng::Resources::instantiate(icon, icon.parent());
        if (!copy) return nullptr;
        copy->transform().setPosition(start == CopyStart::IconWorld ? icon.transform().position()
                                                                    : icon.transform().localPosition());
        copy->transform().setRotationZ(icon.transform().rotationZ());
        if (hud) copy->setParent(hud, true);
    }
    if (auto* image = copy->getComponent<eng::Image>()) image->raycastTarget = false; // no tap catcher in flight
    Util::SetActive(copy, true);
    eng::Ref<eng::GameObject> ref(copy);
    eng::Tweens::moveLocal(*copy, target, 0.5).onComplete([ref, landed] {
        if (auto* c = ref.get()) world().destroy(c);
        if (landed) landed();
    });
    return copy;
}

} // namespace itemOps
