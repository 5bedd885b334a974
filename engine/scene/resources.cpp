#include "engine/scene/resources.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/object/world.h"
#include "engine/scene/loader.h"
#include "engine/time/engine.h"

namespace eng {
namespace {

std::unordered_map<std::string, std::unique_ptr<nlohmann::json>>& cache() {
    static std::unordered_map<std::string, std::unique_ptr<nlohmann::json>> c;
    return c;
}

std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::unique_ptr<GameObject> cloneTree(const GameObject& src, CloneMap& map,
                                      std::vector<std::pair<const Component*, Component*>>& comps);

} // namespace

ENG_ON_RESET([] { cache().clear(); });

const nlohmann::json* Resources::json(std::string_view path) {
    auto it = cache().find(std::string(path));
    if (it != cache().end()) return it->second.get();
    auto file = Paths::content(path, ".json");
    if (!file) return nullptr;
    auto text = readFile(*file);
    if (!text) {
        Log::debug("missing resource \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        Log::error(std::string(path) + ".json: not valid JSON");
        return nullptr;
    }
    auto& slot = cache()[std::string(path)];
    slot = std::make_unique<nlohmann::json>(std::move(parsed));
    return slot.get();
}

namespace {
GameObject* instantiateTemplate(std::string_view path, GameObject* parent, bool active) {
    const nlohmann::json* doc = Resources::json(path);
    if (!doc) {
        Log::debug("cannot instantiate \"" + std::string(path) + "\": no such template");
        return nullptr;
    }
    std::string error;
    auto root = Loader::buildTemplate(*doc, std::string(path) + ".json", error);
    if (!root) {
        Log::error(error);
        return nullptr;
    }
    root->setName(root->name() + "(Clone)");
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
    for (auto& [src, dst] : comps)
        for (const auto& f : dst->typeInfo().fields) f.copy(dst, src, map);
    root->setName(original.name() + "(Clone)");
    return Engine::current().world().adopt(std::move(root), parent, false);
}

std::optional<std::string> Resources::text(std::string_view path, std::string_view ext) {
    auto file = Paths::content(path, ext);
    if (!file) return std::nullopt;
    return readFile(*file);
}

bool Resources::exists(std::string_view path, std::string_view ext) {
    auto file = Paths::content(path, ext);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

void Resources::unloadUnused() { cache().clear(); }

} // namespace eng
