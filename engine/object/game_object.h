#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace eng {

class World;

// A node of the scene tree: a name, a tag, an active flag, ordered children, components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    // A direct child by exact name (spaces, trailing blanks and any UTF-8 kept), inactive included.
    GameObject* findChild(std::string_view name) const;
    // A descendant by relative path "a/b/c", inactive included.
    GameObject* find(std::string_view path) const;
    // Slash-separated names from the root down to this object.
    std::string path() const;
    // The scene or template file the object was built from: its own or its nearest ancestor's; ""
    // for objects made in code. For messages about designer data.
    std::string sourceFile() const;
    void setSourceFile(std::string file) { sourceFile_ = std::move(file); }
    bool isDescendantOf(const GameObject& ancestor) const;

    // Moves under a new parent (null: a scene root). Keeps the world placement unless told not to.
    // Re-attaching to the same parent makes it the last sibling.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);

    template <class T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        attachComponent(std::move(c), Registry::of<T>());
        return raw;
    }
    // Adds a component by registered type name; null when no such type.
    Component* addComponent(std::string_view typeName);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (const auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Handles to the live components, for walks that run hooks: a hook may add or remove components,
    // so walk this snapshot, never components() by index. Removed ones read null; added ones wait.
    std::vector<Ref<Component>> componentHandles() const;

    // Calls every component's handler registered under that method name for the argument's kind
    // (handlers without an argument take any). Returns how many ran; none is not an error.
    int sendMessage(std::string_view method, const MessageArg& arg = {});

    // Survives scene loads (moved to the roots first if it has a parent).
    void dontDestroyOnLoad();
    bool persistent() const { return persistent_; }

    World* world() const { return world_; }

    // Building outside the world (templates, copies): no hooks run until the tree is adopted.
    void addComponentRaw(std::unique_ptr<Component> c, const TypeInfo& type) { attachComponent(std::move(c), type); }
    void addChildRaw(std::unique_ptr<GameObject> child) {
        child->parent_ = this;
        children_.push_back(std::move(child));
    }

private:
    friend class World;
    friend class Component;
    friend class Loader;
    friend class Resources;

    void attachComponent(std::unique_ptr<Component> c, const TypeInfo& type);
    void propagateActive(bool parentActive);
    // Runs awake once; false when the component did not survive it.
    static bool wake(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    Affine2 parentWorld() const;
    std::vector<std::unique_ptr<GameObject>>* siblings();

    std::string name_;
    std::string tag_ = "Untagged";
    std::string sourceFile_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyStarted_ = false; // destruction has begun; alive() turns false once it is done
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- template definitions that need GameObject ----------------------------------------------

template <class C>
C* componentOf(GameObject* o) {
    return o ? o->getComponent<C>() : nullptr;
}

template <class X>
void FieldCodec<Ref<X>>::copy(Ref<X>& d, const Ref<X>& s, const CloneMap& m) {
    X* src = s.get();
    if (!src) {
        d = Ref<X>();
        return;
    }
    if constexpr (std::is_same_v<X, GameObject>) {
        d = Ref<X>(remapObject(src, m));
    } else {
        GameObject* o = remapObject(&src->gameObject(), m);
        d = Ref<X>(o == &src->gameObject() ? src : componentOf<X>(o));
    }
}

template <class T>
GameObject* Reflect<T>::asObject(const MessageArg& a) {
    if (auto* o = std::get_if<GameObject*>(&a)) return *o;
    if (auto* t = std::get_if<Transform*>(&a)) return *t ? &(*t)->gameObject() : nullptr;
    return nullptr;
}
template <class T>
Transform* Reflect<T>::asNode(const MessageArg& a) {
    if (auto* t = std::get_if<Transform*>(&a)) return *t;
    if (auto* o = std::get_if<GameObject*>(&a)) return *o ? &(*o)->transform() : nullptr;
    return nullptr;
}

} // namespace eng
