/*
 * Owns the scene trees and runs component hooks over them. Objects enter through adopt and insert
 * and leave through destroyImmediate, which parks their memory in graveyard_ until endOfFrame or
 * destroyAll empties it. Active components also sit in one flat list, where leaving only nulls a
 * slot; compact closes the gaps when no walk is running. Hooks may create or destroy objects
 * mid-walk, so walks use a fixed count or collected handles, and flags are set before hooks run.
 */
#include "engine/object/world.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

World::World() = default;

World::~World() { destroyAll(); }

GameObject* World::create(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(std::move(name));
    return adopt(std::move(o), parent, false);
}

void World::setWorld(GameObject& o) {
    o.world_ = this;
    for (auto& c : o.children_) setWorld(*c);
}

void World::insert(std::unique_ptr<GameObject> o, GameObject* parent, int index) {
    auto& list = parent ? parent->children_ : roots_;
    o->parent_ = parent;
    // An index outside 0..size appends: with three siblings, -1 and 7 both become 3.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(o));
}

GameObject* World::adopt(std::unique_ptr<GameObject> tree, GameObject* parent, bool worldPositionStays) {
    if (!tree) return nullptr;
    // On refusal the caller's tree is gone too: it was passed by value and is freed on return.
    if (parent && (parent->world_ != this || !parent->alive())) {
        Log::warning("cannot attach \"" + tree->name() + "\" under an object outside the world");
        return nullptr;
    }
    GameObject* raw = tree.get();
    insert(std::move(tree), parent);
    setWorld(*raw);
    // The tree's own placement is meant as world placement.
    if (worldPositionStays && parent) raw->transform().setPosition(raw->transform().localPosition());
    // Activation comes last, when parent, world and position are settled for whatever it sets off.
    // Under an inactive parent the tree gets false.
    raw->propagateActive(parent ? parent->activeInHierarchy_ : true);
    return raw;
}

void World::registerActive(Component& c) {
    // activeIndex_ doubles as the membership flag: negative means not listed, so registering twice
    // adds one slot.
    if (c.activeIndex_ >= 0) return;
    c.activeIndex_ = static_cast<int>(active_.size());
    active_.push_back(&c);
}

void World::unregisterActive(Component& c) {
    if (c.activeIndex_ < 0) return;
    // Erasing here would shift later components under a running walk and make their activeIndex_
    // wrong.
    active_[static_cast<size_t>(c.activeIndex_)] = nullptr;
    c.activeIndex_ = -1;
    ++holes_;
}

void World::compact() {
    // iterating_ counts nested walks, so an inner walk that ends leaves the slots alone for the
    // outer one.
    if (holes_ == 0 || iterating_ > 0) return;
    size_t out = 0;
    for (Component* c : active_) {
        if (!c) continue;
        // Slots A, null, B, null, C become A, B, C, and C's index goes from 4 to 2. Writing never
        // overtakes reading.
        c->activeIndex_ = static_cast<int>(out);
        active_[out++] = c;
    }
    active_.resize(out);
    holes_ = 0;
}

template <class F>
void World::forEachActive(F&& fn) {
    ++iterating_;
    // Components registered by a hook land beyond n and wait for the next walk. Indexing survives
    // the reallocation they may cause, and the list cannot shrink while iterating_ is above zero.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = active_[i];
        if (c && c->started_) fn(*c);
    }
    --iterating_;
    compact();
}

void World::runStarts() {
    while (!pendingStart_.empty()) {
        // A start() that queues more components fills the emptied member, and the outer loop runs
        // those in the same call.
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : list) {
            Component* c = r.get();
            // A component disabled since it was queued is dropped from the queue with started_
            // still false.
            if (!c || c->started_ || !c->activeAndEnabled_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void World::runUpdate() {
    forEachActive([](Component& c) { c.update(); });
}
void World::runFixedUpdate() {
    forEachActive([](Component& c) { c.fixedUpdate(); });
}
void World::runLateUpdate() {
    forEachActive([](Component& c) { c.lateUpdate(); });
}

// An object's own components come before its children's, so broadcasts and onDestroy reach parents
// first.
template <class P>
void World::collect(GameObject& o, std::vector<Ref<Component>>& out, P&& pick) {
    for (auto& c : o.components_)
        if (c->alive() && pick(*c)) out.emplace_back(c.get());
    for (auto& ch : o.children_) collect(*ch, out, pick);
}

template <class F>
void World::broadcast(F&& fn) {
    std::vector<Ref<Component>> all;
    // Enabled state is read only while collecting: a component disabled by an earlier hook still
    // gets the call, a destroyed one does not.
    for (auto& r : roots_) collect(*r, all, [](const Component& c) { return c.activeAndEnabled_; });
    for (auto& r : all)
        if (auto* c = r.get()) fn(*c);
}

void World::broadcastQuit() {
    broadcast([](Component& c) { c.onApplicationQuit(); });
}
void World::broadcastFocus(bool focused) {
    broadcast([=](Component& c) { c.onApplicationFocus(focused); });
}
void World::broadcastPause(bool paused) {
    broadcast([=](Component& c) { c.onApplicationPause(paused); });
}

void World::destroy(GameObject* o) {
    // Queuing an object twice is harmless, since the second destroyImmediate finds it already
    // dead.
    if (o && o->alive() && !o->destroyStarted_) pendingDestroy_.emplace_back(o);
}

void World::destroy(Component* c) {
    if (c && c->alive() && !c->destroyStarted_) pendingDestroyComponents_.emplace_back(c);
}

std::unique_ptr<GameObject> World::takeOut(GameObject& o) {
    auto* list = o.siblings();
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list->end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise delete the object.
    auto owned = std::move(*it);
    list->erase(it);
    return owned;
}

// Flags the whole subtree before any hook runs, so a hook that destroys one of these objects again
// has no effect.
void World::destroySubtree(GameObject& o) {
    o.destroyStarted_ = true;
    for (auto& c : o.children_) destroySubtree(*c);
}

void World::markSubtreeDead(GameObject& o) {
    for (auto& c : o.components_) {
        // Whatever a hook did, nothing dead stays in the update list.
        unregisterActive(*c);
        c->activeAndEnabled_ = false;
        c->markDead();
    }
    o.markDead();
    for (auto& ch : o.children_) markSubtreeDead(*ch);
}

void World::destroyImmediate(GameObject* o) {
    if (!o || !o->alive() || o->destroyStarted_) return;
    Ref<GameObject> self(o);
    destroySubtree(*o);
    if (o->activeInHierarchy_) o->propagateActive(false);
    std::vector<Ref<Component>> all;
    // Collected after deactivation, whose hooks may have added or removed components.
    collect(*o, all, [](const Component& c) { return !c.destroyStarted_; });
    // Routines of the whole subtree stop before the first onDestroy runs.
    for (auto& r : all)
        if (Component* c = r.get()) scheduler_.stopRoutines(*c);
    for (auto& r : all) {
        Component* c = r.get();
        if (!c || c->destroyStarted_) continue;
        c->destroyStarted_ = true;
        // A component that never awoke gets no onDestroy.
        if (c->awoken_) c->onDestroy();
    }
    if (!self) return;
    markSubtreeDead(*o);
    if (auto owned = takeOut(*o)) graveyard_.push_back(std::move(owned));
}

void World::destroyImmediate(Component* c) {
    if (!c || !c->alive() || c->destroyStarted_) return;
    // Set before the disable hook, so a destroy call from inside it returns early.
    c->destroyStarted_ = true;
    GameObject& o = *c->owner_;
    if (c->activeAndEnabled_) o.disableComponent(*c);
    scheduler_.stopRoutines(*c);
    if (c->awoken_) c->onDestroy();
    unregisterActive(*c);
    c->markDead();
    // Looked up only now, because the hooks above may have changed the list.
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == c; });
    if (it == o.components_.end()) return;
    deadComponents_.push_back(std::move(*it));
    o.components_.erase(it);
}

void World::destroyRoots(bool keepPersistent) {
    // Roots made while the old ones go (from an onDestroy, say) go with them, so repeat until none is
    // left; a bound stops hooks that keep making new ones.
    constexpr int kPasses = 64;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Handles, because destroying one root may destroy another; that one then reads null and
        // is skipped.
        std::vector<Ref<GameObject>> doomed;
        for (auto& r : roots_)
            if (r->alive() && !r->destroyStarted_ && !(keepPersistent && r->persistent_)) doomed.emplace_back(r.get());
        if (doomed.empty()) return;
        for (auto& r : doomed) destroyImmediate(r.get());
    }
    Log::warning("objects kept making new roots while the scene was destroyed; the last ones stay");
}

void World::destroySceneObjects() { destroyRoots(true); }

void World::destroyAll() {
    destroyRoots(false);
    // Cleared after the hooks, which may have queued destroys or started routines on their way
    // out.
    pendingDestroy_.clear();
    pendingDestroyComponents_.clear();
    scheduler_.clear();
    graveyard_.clear();
    deadComponents_.clear();
}

void World::endOfFrame() {
    // Hooks run here may queue further destroys; looping handles those in the same frame.
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
        auto objects = std::move(pendingDestroy_);
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroy_.clear();
        pendingDestroyComponents_.clear();
        for (auto& r : comps) destroyImmediate(r.get());
        for (auto& r : objects) destroyImmediate(r.get());
    }
    // Memory goes only after the last hook has returned, as hooks may still hold raw pointers to
    // dead objects.
    graveyard_.clear();
    deadComponents_.clear();
}

GameObject* World::findRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->alive() && r->name() == name) return r.get();
    return nullptr;
}

// "A/B/C" splits into root name "A" and rest "B/C". Roots may share a name, so each match is tried
// until one holds the rest.
GameObject* World::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (!r->alive() || r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* g = r->find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

GameObject* World::findActive(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (!r->alive() || r->name() != head || !r->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return r.get();
        GameObject* g = r->find(path.substr(slash + 1));
        // An inactive match does not end the search; the next root of that name is tried.
        if (g && g->activeInHierarchy()) return g;
    }
    return nullptr;
}

} // namespace eng
