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

    // The component's own switch; it takes effect while its object is active in the hierarchy.
    bool enabled() const { return enabledSelf_; }
    void setEnabled(bool on);
    // onEnable has run and onDisable has not (it gets updates), and it is not destroyed.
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
    // Routines run while the object is active; stopped when it is deactivated or destroyed. A stopped
    // routine's frame is destroyed at once, so its locals never outlive the component.
    int startRoutine(Routine routine);
    void stopRoutine(int id);
    void stopAllRoutines();

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    // Lifecycle, one flag per fact:
    //   enabledSelf_       the switch enabled() reads and setEnabled sets
    //   awoken_, started_  awake and start have run (each runs once; awake always before onEnable)
    //   activeAndEnabled_  onEnable has run and onDisable has not: the component is in the update list
    //   destroyStarted_    destruction has begun: only its onDisable and onDestroy still run
    //   alive() (Object)   false once destruction is done: handles read null. The memory stays
    //                      until the end of the frame (see World::destroyImmediate).
    bool enabledSelf_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;
    bool destroyStarted_ = false;
    int activeIndex_ = -1;
};

} // namespace eng
