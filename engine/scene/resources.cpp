/*
 * Reads JSON and other text below the content root and makes objects from it. For a template, the
 * parsed document comes from the cache, Loader builds a fresh tree from it and the current
 * engine's world adopts the result. Copying a live object needs no JSON: cloneTree builds the tree
 * and records which copy belongs to which original, and only then are the component fields copied.
 * Pointers returned by json() belong to the cache and die when it is cleared.
 */
#include "engine/scene/resources.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/object/world.h"
#include "engine/scene/loader.h"
#include "engine/time/engine.h"

namespace eng {
namespace {

// Lets find() take a string_view without building a string. This works because the standard gives
// a string and a view of the same characters equal hashes.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Cache = std::unordered_map<std::string, std::unique_ptr<nlohmann::json>, NameHash, std::equal_to<>>;

Cache& cache() {
    static Cache c;
    return c;
}

std::optional<std::string> readFile(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as stored, so the byte offset in a parse error fits the file.
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return ss.str();
}

std::unique_ptr<GameObject> cloneTree(const GameObject& src, CloneMap& map,
                                      std::vector<std::pair<const Component*, Component*>>& comps);

using Listeners = std::vector<std::pair<int, std::function<void()>>>;
Listeners& unloadListeners() {
    static Listeners list;
    return list;
}
} // namespace

ENG_ON_RESET([] { cache().clear(); });

const nlohmann::json* Resources::json(std::string_view path) {
    std::string problem;
    const nlohmann::json* doc = json(path, &problem);
    if (!doc) Log::debug(problem);
    return doc;
}

// `problem` must not be null and is written only on failure. Failures are not cached, so the next
// call tries the file again.
const nlohmann::json* Resources::json(std::string_view path, std::string* problem) {
    auto it = cache().find(path);
    if (it != cache().end()) return it->second.get();
    const std::string name(path);
    auto file = Paths::content(path, ".json");
    if (!file) {
        *problem = "refused template path \"" + name + "\" (outside the content root)";
        return nullptr;
    }
    auto text = readFile(*file);
    if (!text) {
        *problem = "missing template \"" + name + "\" (no file " + file->string() + ")";
        return nullptr;
    }
    auto parsed = parse(*text, name + ".json", *problem);
    if (!parsed) {
        Log::error(*problem);
        return nullptr;
    }
    // The slot is made only after parsing succeeds; a null left in the cache would be returned by
    // later calls with no problem set.
    auto& slot = cache()[name];
    slot = std::make_unique<nlohmann::json>(std::move(*parsed));
    return slot.get();
}

namespace {
GameObject* instantiateTemplate(std::string_view path, GameObject* parent, bool active) {
    std::string problem;
    const nlohmann::json* doc = Resources::json(path, &problem);
    if (!doc) {
        Log::debug("cannot instantiate \"" + std::string(path) + "\": " + problem);
        return nullptr;
    }
    std::string error;
    auto root = Loader::buildTemplate(*doc, std::string(path) + ".json", error);
    if (!root) {
        Log::error(error);
        return nullptr;
    }
    root->setName(root->name() + "(Clone)");
    // Done before adopt(), so the world receives the root already inactive.
    if (!active) root->setActive(false);
    return Engine::current().world().adopt(std::move(root), parent, false);
}
} // namespace

GameObject* Resources::instantiate(std::string_view path, GameObject* parent) {
    return instantiateTemplate(path, parent, true);
}

GameObject* Resources::instantiateInactive(std::string_view path, GameObject* parent) {
    return instantiateTemplate(path, parent, false);
}

namespace {
// First pass of a copy: builds objects and components but leaves the component fields for the
// caller, listing each original and its copy in `comps`. Child objects and components no longer
// alive are left out, and so is a component whose type has no create function.
std::unique_ptr<GameObject> cloneTree(const GameObject& src, CloneMap& map,
                                      std::vector<std::pair<const Component*, Component*>>& comps) {
    auto o = std::make_unique<GameObject>(src.name());
    o->setTag(src.tag());
    o->setActive(src.activeSelf());
    Transform& t = o->transform();
    const Transform& s = src.transform();
    t.setLocalPosition(s.localPosition());
    t.setLocalRotationZ(s.localRotationZ());
    t.setLocalScale(s.localScale());
    t.setSize(s.size());
    map[&src] = o.get();
    for (const auto& c : src.components()) {
        if (!c->alive()) continue;
        const TypeInfo& type = c->typeInfo();
        if (!type.create) {
            Log::warning("cannot copy component " + type.name + " of \"" + src.name() + "\"");
            continue;
        }
        auto copy = type.create();
        copy->setEnabled(c->enabled());
        comps.emplace_back(c.get(), copy.get());
        o->addComponentRaw(std::move(copy), type);
    }
    for (int i = 0; i < src.childCount(); ++i) {
        const GameObject* ch = src.child(i);
        if (!ch->alive()) continue;
        o->addChildRaw(cloneTree(*ch, map, comps));
    }
    return o;
}
} // namespace

GameObject* Resources::instantiate(GameObject& original, GameObject* parent) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> comps;
    auto root = cloneTree(original, map, comps);
    root->setSourceFile(original.sourceFile());
    // Second pass: the map is complete by now, so a field's copy can look up a copied object even
    // if it comes later in the tree.
    for (auto& [src, dst] : comps)
        for (const auto& f : dst->typeInfo().fields) f.copy(dst, src, map);
    root->setName(original.name() + "(Clone)");
    return Engine::current().world().adopt(std::move(root), parent, false);
}

std::optional<nlohmann::json> Resources::parse(std::string_view text, const std::string& file, std::string& problem) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // what() is "[json.exception.parse_error.N] parse error at line L, column C: ..."
        std::string_view what = e.what();
        if (auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
        problem = file + ": invalid JSON (byte " + std::to_string(e.byte) + "): " + std::string(what);
    } catch (const nlohmann::json::exception& e) {
        problem = file + ": invalid JSON: " + e.what();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::text(std::string_view path, std::string_view ext) {
    auto file = Paths::content(path, ext);
    if (!file) return std::nullopt;
    return readFile(*file);
}

bool Resources::exists(std::string_view path, std::string_view ext) {
    auto file = Paths::content(path, ext);
    std::error_code ec;
    // With an error_code the check gives false on a file system error instead of throwing. A
    // directory gives false too.
    return file && std::filesystem::is_regular_file(*file, ec);
}

void Resources::unloadUnused() {
    // Drops every document, in use or not, so no pointer from json() may be kept across this call.
    cache().clear();
    // Runs over a copy, so a listener may add or remove listeners; one removed meanwhile is still
    // called this time.
    auto listeners = unloadListeners();
    for (auto& [id, fn] : listeners) fn();
}

int Resources::onUnloadUnused(std::function<void()> fn) {
    static int nextId = 1;
    unloadListeners().emplace_back(nextId, std::move(fn));
    // Returns the id just stored, then moves on: 1, 2, 3 and so on.
    return nextId++;
}

void Resources::removeUnloadListener(int id) {
    std::erase_if(unloadListeners(), [id](const auto& l) { return l.first == id; });
}

} // namespace eng
