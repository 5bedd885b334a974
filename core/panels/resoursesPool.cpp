/*
 * Parks copies of listed views under a node that survives scene loads, and hands them out again by
 * name. The start step fills the list and schedules one copy per name; until then, or when the
 * saved scene is past the limit, the list is empty and both requests are refused.
 */
#include "core/panels/resoursesPool.h"

#include <algorithm>

#include "core/state/GameManager.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"

eng::Ref<resoursesPool> resoursesPool::instance;

ENG_REGISTER(resoursesPool);
ENG_ON_RESET([] { resoursesPool::instance.reset(); });

namespace {
constexpr int kLastPooledScene = 32;
}

resoursesPool& resoursesPool::GetInstance() {
    if (resoursesPool* p = instance.get()) return *p;
    auto* o = eng::Engine::current().world().create("resoursesPool");
    return *o->addComponent<resoursesPool>();
}

bool resoursesPool::listed(const std::string& name) const {
    return std::find(resourcesName.begin(), resourcesName.end(), name) != resourcesName.end();
}

bool resoursesPool::addToPool(eng::GameObject* go) {
    // Names must match exactly, so "(Clone)" has to be stripped beforehand; false leaves the view
    // with the caller.
    if (!go || !listed(go->name())) return false;
    go->setActive(false);
    go->setParent(&gameObject(), false);
    return true;
}

eng::GameObject* resoursesPool::loadPool(const std::string& name) {
    if (!listed(name)) return nullptr;
    eng::GameObject* c = gameObject().findChild(name);
    if (!c) return nullptr;
    c->setActive(true);
    return c;
}

void resoursesPool::start() {
    gameObject().dontDestroyOnLoad();
    if (GameManager::GetInstance().GetCurScene() > kLastPooledScene) return;
    resourcesName = {"scene4", "s77_guizi1"};
    // Loaded in the background: each copy arrives on a later frame.
    for (const auto& name : resourcesName) {
        after(0, [this, name] {
            // The copy takes the plain listed name, without which loadPool could not find it.
            eng::GameObject* copy = eng::Resources::instantiateInactive("game1/scene/" + name, &gameObject());
            if (copy) copy->setName(name);
        });
    }
}
