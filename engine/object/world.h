#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/time/scheduler.h"

namespace eng {

// The live object world: scene roots, activation bookkeeping, per-frame hook dispatch and
// destruction (deferred to the end of the frame, or immediate).
class World {
public:
    World();
    ~World();

    // A new active object, as a scene root or under a parent.
    GameObject* create(std::string name, GameObject* parent = nullptr);
    // Attaches a tree built outside the world (a template instance) and activates it.
    GameObject* adopt(std::unique_ptr<GameObject> tree, GameObject* parent, bool worldPositionStays = false);

    // Destroyed at the end of the frame; until then it lives on as usual.
    void destroy(GameObject* o);
    void destroy(Component* c);
    // Destroyed now: onDisable and onDestroy run, its routines end, handles to it read null and it
    // leaves the tree (a component: its object's list) at once. Its memory is freed at the end of the
    // frame (by destroyAll at once), so a raw pointer to it held inside the running call stays safe to
    // read (alive() is false) until then, and no longer.
    void destroyImmediate(GameObject* o);
    void destroyImmediate(Component* c);
    // Destroys every root not marked to survive scene loads, those created meanwhile included.
    void destroySceneObjects();
    void destroyAll();
    // Frees what was destroyed this frame and carries out the deferred destroys.
    void endOfFrame();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Absolute path "Root/child/grandchild"; the first name is a scene root. Inactive included.
    GameObject* find(std::string_view path) const;
    // The same, but only objects active in the hierarchy are found.
    GameObject* findActive(std::string_view path) const;
    GameObject* findRoot(std::string_view name) const;

    void runStarts();
    void runUpdate();
    void runFixedUpdate();
    void runLateUpdate();
    void broadcastQuit();
    void broadcastFocus(bool focused);
    void broadcastPause(bool paused);

    Scheduler& scheduler() { return scheduler_; }
    size_t activeComponentCount() const { return active_.size() - holes_; }

private:
    friend class GameObject;
    friend class Component;

    void registerActive(Component& c);
    void unregisterActive(Component& c);
    void compact();
    template <class F>
    void forEachActive(F&& fn);
    std::unique_ptr<GameObject> takeOut(GameObject& o);
    void insert(std::unique_ptr<GameObject> o, GameObject* parent, int index = -1);
    void destroySubtree(GameObject& o);
    void markSubtreeDead(GameObject& o);
    void destroyRoots(bool keepPersistent);
    void setWorld(GameObject& o);
    // Handles to the live components of the subtree that pass `pick`, for walks that run hooks.
    template <class P>
    void collect(GameObject& o, std::vector<Ref<Component>>& out, P&& pick);
    template <class F>
    void broadcast(F&& fn);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> active_;
    size_t holes_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    Scheduler scheduler_;
};

} // namespace eng
