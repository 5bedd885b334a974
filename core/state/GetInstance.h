#pragma once
#include "engine/base/statics.h"
#include "engine/object/game_object.h"
#include "engine/time/engine.h"

// A singleton component on its own object, named after the type and kept across scene loads;
// made on first use.
template <class T>
class GetInstance {
public:
    static T& Instance() {
        if (T* t = _instance.get()) return *t;
        static const bool resetRegistered = (eng::Statics::onReset([] { _instance.reset(); }), true);
        (void)resetRegistered;
        auto* o = eng::Engine::current().world().create(eng::Registry::of<T>().name);
        o->dontDestroyOnLoad();
        T* t = o->template addComponent<T>();
        _instance = t;
        return *t;
    }

private:
    static inline eng::Ref<T> _instance;
};
