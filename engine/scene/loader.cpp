#include "engine/scene/loader.h"

#include <functional>

#include "engine/object/game_object.h"
#include "engine/scene/resources.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr int kMaxPrefabDepth = 16;

struct Deferred {
    std::string path;
    std::function<bool(GameObject*)> assign;
    std::string where;
};

class BuildContext : public FieldContext {
public:
    BuildContext(std::string_view file, int depth) : file(file), depth(depth) {}
    void deferObject(std::string path, std::function<bool(GameObject*)> assign) override {
        deferred.push_back({std::move(path), std::move(assign), where});
    }
    bool fail(const std::string& message) {
        error = std::string(file) + ": node \"" + where + "\": " + message;
        return false;
    }

    std::string file;
    int depth;
    std::string where;
    std::string error;
    std::vector<Deferred> deferred;
};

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
            if (!v.is_number()) return ctx.fail("rotation: expected a number");
            tr.setLocalRotationZ(v.get<float>());
        } else if (k == "scale") {
            Vec3 s{1, 1, 1};
            if (v.is_number()) {
                s = {v.get<float>(), v.get<float>(), 1};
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
        std::string e;
        if (!f->read(comp, it.value(), ctx, e)) return ctx.fail(type + "." + k + ": " + e);
    }
    return true;
}

std::unique_ptr<GameObject> buildNode(const json& j, BuildContext& ctx, const std::string& parentPath);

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
        if (!d.assign(target)) {
            ctx.where = d.where;
            return ctx.fail("bad reference \"" + d.path + "\"");
        }
    }
    ctx.deferred.clear();
    return true;
}

std::unique_ptr<GameObject> buildPrefab(const json& j, BuildContext& ctx) {
    const json& p = j["prefab"];
    if (!p.is_string()) {
        ctx.fail("\"prefab\" must be a resource path");
        return nullptr;
    }
    if (ctx.depth >= kMaxPrefabDepth) {
        ctx.fail("templates nest too deep (a cycle?)");
        return nullptr;
    }
    const std::string path = p.get<std::string>();
    const json* doc = Resources::json(path);
    if (!doc) {
        ctx.fail("missing template \"" + path + "\"");
        return nullptr;
    }
    BuildContext inner(path + ".json", ctx.depth + 1);
    auto root = buildNode(*doc, inner, "");
    if (root && !resolveRelative(inner, *root)) root.reset();
    if (!root) {
        ctx.error = inner.error;
        return nullptr;
    }
    return root;
}

std::unique_ptr<GameObject> buildNode(const json& j, BuildContext& ctx, const std::string& parentPath) {
    if (!j.is_object()) {
        ctx.where = parentPath;
        ctx.fail("a node must be an object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string()) {
            ctx.where = parentPath;
            ctx.fail("\"name\" must be a string");
            return nullptr;
        }
        name = n->get<std::string>();
    }
    std::unique_ptr<GameObject> o;
    if (j.contains("prefab")) {
        ctx.where = parentPath.empty() ? name : parentPath + "/" + name;
        o = buildPrefab(j, ctx);
        if (!o) return nullptr;
        if (j.contains("name")) o->setName(name);
    } else {
        o = std::make_unique<GameObject>(name);
    }
    const std::string here = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    ctx.where = here;
    if (!readNodeBody(j, *o, ctx)) return nullptr;
    if (auto kids = j.find("children"); kids != j.end()) {
        if (!kids->is_array()) {
            ctx.fail("\"children\" must be a list");
            return nullptr;
        }
        for (const auto& k : *kids) {
            auto child = buildNode(k, ctx, here);
            if (!child) return nullptr;
            o->addChildRaw(std::move(child));
        }
    }
    return o;
}

} // namespace

std::unique_ptr<GameObject> Loader::buildTemplate(const json& node, std::string_view file, std::string& error) {
    BuildContext ctx(file, 0);
    auto root = buildNode(node, ctx, "");
    if (root && !resolveRelative(ctx, *root)) root.reset();
    error = ctx.error;
    return root;
}

std::vector<std::unique_ptr<GameObject>> Loader::buildScene(const json& doc, std::string_view file, std::string& error) {
    std::vector<std::unique_ptr<GameObject>> roots;
    BuildContext ctx(file, 0);
    if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
        error = std::string(file) + ": a scene is an object with a \"roots\" list";
        return {};
    }
    for (const auto& r : doc["roots"]) {
        auto root = buildNode(r, ctx, "");
        if (!root) {
            error = ctx.error;
            return {};
        }
        roots.push_back(std::move(root));
    }
    for (auto& d : ctx.deferred) {
        const size_t slash = d.path.find('/');
        const std::string head = d.path.substr(0, slash);
        GameObject* target = nullptr;
        for (auto& r : roots) {
            if (r->name() != head) continue;
            target = slash == std::string::npos ? r.get() : r->find(std::string_view(d.path).substr(slash + 1));
            if (target) break;
        }
        if (!d.assign(target)) {
            ctx.where = d.where;
            ctx.fail("bad reference \"" + d.path + "\"");
            error = ctx.error;
            return {};
        }
    }
    return roots;
}

} // namespace eng
