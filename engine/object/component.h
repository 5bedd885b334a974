#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/object/reflect.h"
#include "engine/object/ref.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider2D;
class Routine;

// Base of every behaviour. Hooks run in this order: awake (once, when the object is first active in
// the hierarchy), onEnable, start (before the first update), update / fixedUpdate / lateUpdate,
// onDisable (also before destruction), onDestroy.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const TypeInfo& typeInfo() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationPause(bool) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}

    // Delayed calls bound to this component: dropped when it is destroyed.
    int after(double seconds, std::function<void()> fn);
    // Timed method calls by registered message name.
    void invoke(std::string method, double delay);
    void invokeRepeating(std::string method, double delay, double rate);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    // Routines run while the object is active; stopped when it is deactivated or destroyed.
    int startRoutine(Routine routine);
    void stopRoutine(int id);
    void stopAllRoutines();

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool isEnabledState_ = false; // onEnable ran and onDisable has not
    bool started_ = false;
    bool destroying_ = false;
    int activeIndex_ = -1;
};

} // namespace eng
