/*
 * Turns parsed JSON into trees of game objects, for one template or for the roots of a scene.
 * buildNode is the centre: it makes the object, or has buildPrefab build it from another document,
 * applies the node's own keys, then recurses into the children. Each document gets its own
 * BuildContext with the path for messages, the error and the references still to resolve, while
 * one LoadBudget is shared by them. References are resolved once the tree they point into is
 * complete. A failure passes up as null or false, and the unique_ptr owners free what was built.
 */
#include "engine/scene/loader.h"

#include <functional>

#include "engine/base/content_warnings.h"
#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/resources.h"

namespace eng {
namespace {

using nlohmann::json;

// Limits of one load (a scene, or one template with the templates it uses). Real content stays
// at a few hundred objects and a dozen levels; the limits keep hostile data from exhausting the
// stack (the builder recurses once per level) or memory.
constexpr int kMaxPrefabDepth = 16;   // templates inside templates
constexpr int kMaxNodeDepth = 128;    // object levels, counted across templates
constexpr size_t kMaxObjects = 50000; // objects built by one load

// A reference whose target may not be built yet. The callback later receives the object found, or
// null, and its result decides whether the load fails.
struct Deferred {
    std::string path;
    std::function<bool(GameObject*)> assign;
    GameObject* node; // where the reference was written, for the message
};

struct LoadBudget {
    // Counts nodes entered, so a node with "prefab" takes two: one for itself and one for the root
    // of its template.
    size_t objects = 0;
};

class BuildContext : public FieldContext {
public:
    BuildContext(std::string_view file, int prefabDepth, int nodeDepth, LoadBudget& budget)
        : file(file), prefabDepth(prefabDepth), nodeDepth(nodeDepth), budget(budget) {}
    void deferObject(std::string path, std::function<bool(GameObject*)> assign) override {
        // `current` is saved now because it will point at a later node by the time the reference
        // is resolved.
        deferred.push_back({std::move(path), std::move(assign), current});
    }
    // Only warns; the load goes on unless the field's read also returns false.
    // ComponentCheck::refuse, in contrast, fails the load.
    void refuse(const std::string& message) override { ContentWarnings::warn(file, where, field + ": " + message); }
    // The message takes in `where` at once, so failing paths can return without calling leave().
    bool fail(const std::string& message) {
        error = std::string(file) + ": node \"" + where + "\": " + message;
        return false;
    }
    // Enters a child level: `where` grows by one name and shrinks back on leave().
    size_t enter(std::string_view name) {
        // With `where` at "Menu", entering "Play" returns 4 and gives "Menu/Play"; leave(4)
        // restores "Menu".
        const size_t mark = where.size();
        if (!where.empty()) where += '/';
        where += name;
        return mark;
    }
    void leave(size_t mark) { where.resize(mark); }

    std::string file;
    int prefabDepth;
    int nodeDepth;
    LoadBudget& budget;
    std::string where;
    std::string field;
    GameObject* current = nullptr;
    std::string error;
    std::vector<Deferred> deferred;
};

// A component's own checks of its designer values, reported against the node being built.
class ComponentCheck : public DataCheck {
public:
    ComponentCheck(BuildContext& ctx, const std::string& type) : ctx_(ctx), type_(type) {}
    void warn(std::string_view field, const std::string& message) override {
        ContentWarnings::warn(ctx_.file, ctx_.where, type_ + "." + std::string(field) + ": " + message);
    }
    bool refuse(std::string_view field, const std::string& message) override {
        return ctx_.fail(type_ + "." + std::string(field) + ": " + message);
    }

private:
    BuildContext& ctx_;
    const std::string& type_;
};

// The path of a built node below its root, for messages.
std::string pathBelow(const GameObject* node, const GameObject* root) {
    std::vector<const GameObject*> chain;
    // Stops after `root`, or at the topmost parent when `root` is null. For C under B under A the
    // chain is C, B, A, and the reverse walk gives "A/B/C".
    for (const GameObject* o = node; o; o = o == root ? nullptr : o->parent()) chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name();
    }
    return out;
}

// Changes only the keys present, so a node that uses a template keeps the template's other values.
bool readTransform(const json& t, Transform& tr, BuildContext& ctx) {
    if (!t.is_object()) return ctx.fail("\"transform\" must be an object");
    std::string e;
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (k == "position") {
            Vec3 p = tr.localPosition();
            if (!readFloats(&p.x, 3, v, e)) return ctx.fail("position: " + e);
            tr.setLocalPosition(p);
        } else if (k == "rotation") {
            float z = 0;
            if (!readFloat(v, z)) return ctx.fail("rotation: expected a number in float range");
            tr.setLocalRotationZ(z);
        } else if (k == "scale") {
            Vec3 s{1, 1, 1};
            // A single number scales x and y and leaves z at 1: 2 gives (2, 2, 1).
            if (v.is_number()) {
                if (!readFloat(v, s.x)) return ctx.fail("scale: expected a number in float range");
                s.y = s.x;
            } else if (!readFloats(&s.x, 3, v, e)) {
                return ctx.fail("scale: " + e);
            }
            tr.setLocalScale(s);
        } else if (k == "size") {
            Vec2 s = tr.size();
            if (!readFloats(&s.x, 2, v, e)) return ctx.fail("size: " + e);
            tr.setSize(s);
        } else {
            return ctx.fail("unknown transform key \"" + k + "\"");
        }
    }
    return true;
}

bool readComponent(const json& c, GameObject& o, BuildContext& ctx) {
    if (!c.is_object()) return ctx.fail("a component must be an object");
    auto typeIt = c.find("type");
    if (typeIt == c.end() || !typeIt->is_string()) return ctx.fail("a component needs a \"type\" name");
    const std::string type = typeIt->get<std::string>();
    const TypeInfo* info = Registry::byName(type);
    if (!info || !info->create) return ctx.fail("unknown component type \"" + type + "\"");
    Component* comp = o.addComponent(type);
    if (!comp) return ctx.fail("cannot create component \"" + type + "\"");
    for (auto it = c.begin(); it != c.end(); ++it) {
        const std::string& k = it.key();
        if (k == "type") continue;
        if (k == "enabled") {
            if (!it->is_boolean()) return ctx.fail(type + ".enabled: expected a boolean");
            comp->setEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* f = info->field(k);
        if (!f) return ctx.fail("unknown field \"" + k + "\" of " + type);
        // Set before the read, so that a warning raised through refuse() names this field.
        ctx.field = type + "." + k;
        std::string e;
        if (!f->read(comp, it.value(), ctx, e)) return ctx.fail(type + "." + k + ": " + e);
    }
    // Checks run after all the fields are read, so they see the final values whatever the key
    // order. One that returns false fails the load.
    ComponentCheck check(ctx, type);
    for (const auto& fn : info->checks)
        if (!fn(*comp, check)) return false;
    return true;
}

// Declared early because buildPrefab and buildChildren call it and it calls them.
std::unique_ptr<GameObject> buildNode(const json& j, BuildContext& ctx);

// Applies the node's keys to what the object already holds: over a template, values are replaced
// and listed components are added to the template's own.
bool readNodeBody(const json& j, GameObject& o, BuildContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (k == "name" || k == "prefab") continue;
        if (k == "active") {
            if (!v.is_boolean()) return ctx.fail("\"active\" must be a boolean");
            o.setActive(v.get<bool>());
        } else if (k == "tag") {
            if (!v.is_string()) return ctx.fail("\"tag\" must be a string");
            o.setTag(v.get<std::string>());
        } else if (k == "transform") {
            if (!readTransform(v, o.transform(), ctx)) return false;
        } else if (k == "components") {
            if (!v.is_array()) return ctx.fail("\"components\" must be a list");
            for (const auto& c : v)
                if (!readComponent(c, o, ctx)) return false;
        } else if (k != "children") {
            return ctx.fail("unknown key \"" + k + "\"");
        }
    }
    return true;
}

// Resolves a template's deferred references against its root.
bool resolveRelative(BuildContext& ctx, GameObject& root) {
    for (auto& d : ctx.deferred) {
        GameObject* target = d.path == "." ? &root : root.find(d.path);
        // A null target is passed on too: the callback, not this loop, decides whether a missing
        // object is an error.
        if (!d.assign(target)) {
            // `where` was unwound when building ended, so the path is rebuilt from the parents.
            ctx.where = pathBelow(d.node, &root);
            return ctx.fail("bad reference \"" + d.path + "\"");
        }
    }
    ctx.deferred.clear();
    return true;
}

// The caller must have checked that "prefab" exists, since operator[] on a const json object
// requires the key.
std::unique_ptr<GameObject> buildPrefab(const json& j, BuildContext& ctx) {
    const json& p = j["prefab"];
    if (!p.is_string()) {
        ctx.fail("\"prefab\" must be a resource path");
        return nullptr;
    }
    // The depth starts at 0, so 16 nested templates pass and the 17th is refused. The node limit
    // does not cover this case: nodeDepth stays the same when a template's root itself names a
    // template.
    if (ctx.prefabDepth >= kMaxPrefabDepth) {
        ctx.fail("templates nest too deep (a cycle?)");
        return nullptr;
    }
    const std::string& path = p.get_ref<const std::string&>();
    std::string problem;
    const json* doc = Resources::json(path, &problem);
    if (!doc) {
        ctx.fail(problem);
        return nullptr;
    }
    // The template's root stands in for this node, so it starts at the same nodeDepth. A separate
    // context keeps the template's references apart, to be resolved against its own root.
    BuildContext inner(path + ".json", ctx.prefabDepth + 1, ctx.nodeDepth, ctx.budget);
    auto root = buildNode(*doc, inner);
    if (root && !resolveRelative(inner, *root)) root.reset();
    if (!root) {
        // The inner error already names the template's file and node, so it is passed on
        // unchanged.
        ctx.error = inner.error;
        return nullptr;
    }
    root->setSourceFile(inner.file);
    return root;
}

// The node's children; ctx.where is the node's own path.
bool buildChildren(const json& j, GameObject& o, BuildContext& ctx) {
    auto kids = j.find("children");
    if (kids == j.end()) return true;
    if (!kids->is_array()) return ctx.fail("\"children\" must be a list");
    for (const auto& k : *kids) {
        // On success buildNode restores ctx.where, so each sibling starts from the same path.
        auto child = buildNode(k, ctx);
        if (!child) return false;
        o.addChildRaw(std::move(child));
    }
    return true;
}

std::unique_ptr<GameObject> buildNode(const json& j, BuildContext& ctx) {
    if (!j.is_object()) {
        ctx.fail("a node must be an object");
        return nullptr;
    }
    // The root is level 0, so 128 levels pass and a node on the 129th is refused before its object
    // is made.
    if (ctx.nodeDepth >= kMaxNodeDepth) {
        ctx.fail("objects nest deeper than " + std::to_string(kMaxNodeDepth) + " levels; file refused");
        return nullptr;
    }
    if (++ctx.budget.objects > kMaxObjects) {
        ctx.fail("more than " + std::to_string(kMaxObjects) + " objects in one load; file refused");
        return nullptr;
    }
    std::string_view name = "GameObject";
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string()) {
            ctx.fail("\"name\" must be a string");
            return nullptr;
        }
        name = n->get_ref<const std::string&>();
    }
    const size_t mark = ctx.where.size();
    std::unique_ptr<GameObject> o;
    if (j.contains("prefab")) {
        // Puts the node in `where` while its template loads, so a missing file is reported against
        // it. An unnamed node shows as "GameObject" until the template's own name is known.
        ctx.enter(name);
        o = buildPrefab(j, ctx);
        if (!o) return nullptr;
        if (j.contains("name")) o->setName(std::string(name));
        ctx.leave(mark);
    } else {
        o = std::make_unique<GameObject>(std::string(name));
    }
    ctx.enter(o->name());
    ctx.current = o.get();
    ++ctx.nodeDepth;
    // The body goes first whatever the key order: building a child overwrites ctx.current, and
    // references read after that would be reported against the wrong node.
    const bool ok = readNodeBody(j, *o, ctx) && buildChildren(j, *o, ctx);
    --ctx.nodeDepth;
    if (!ok) return nullptr;
    ctx.leave(mark);
    return o;
}

} // namespace

// `error` is overwritten on each call and ends up empty on success.
std::unique_ptr<GameObject> Loader::buildTemplate(const json& node, std::string_view file, std::string& error) {
    LoadBudget budget;
    BuildContext ctx(file, 0, 0, budget);
    auto root = buildNode(node, ctx);
    if (root && !resolveRelative(ctx, *root)) root.reset();
    error = ctx.error;
    if (root) root->setSourceFile(std::string(file));
    return root;
}

// On success `error` is left untouched. An empty "roots" list also gives an empty result, so the
// result alone does not show a failure.
std::vector<std::unique_ptr<GameObject>> Loader::buildScene(const json& doc, std::string_view file, std::string& error) {
    std::vector<std::unique_ptr<GameObject>> roots;
    LoadBudget budget;
    BuildContext ctx(file, 0, 0, budget);
    if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
        error = std::string(file) + ": a scene is an object with a \"roots\" list";
        return {};
    }
    for (const auto& r : doc["roots"]) {
        auto root = buildNode(r, ctx);
        if (!root) {
            error = ctx.error;
            return {};
        }
        root->setSourceFile(std::string(file));
        roots.push_back(std::move(root));
    }
    // The roots are all built by now, so a reference may point to one later in the list.
    for (auto& d : ctx.deferred) {
        // "UI/Panel/Title" splits into the root name "UI" and the rest "Panel/Title"; without a
        // slash the whole path is the root name.
        const size_t slash = d.path.find('/');
        const std::string head = d.path.substr(0, slash);
        GameObject* target = nullptr;
        // Root names may repeat: the search goes on past a namesake that lacks the rest of the
        // path, and the first full match wins.
        for (auto& r : roots) {
            if (r->name() != head) continue;
            target = slash == std::string::npos ? r.get() : r->find(std::string_view(d.path).substr(slash + 1));
            if (target) break;
        }
        if (!d.assign(target)) {
            ctx.where = pathBelow(d.node, nullptr);
            ctx.fail("bad reference \"" + d.path + "\"");
            error = ctx.error;
            return {};
        }
    }
    return roots;
}

} // namespace eng
