/*
 * Builds a Settings value by laying the members of a JSON file over the built-in defaults. Three
 * tables tie each "group.key" path to a struct member, and the same tables drive both the reading
 * and the search for unknown keys. Loading parses the file, reports keys that no table lists, then
 * copies over each value that has the right type and range. A bad member is reported and skipped
 * on its own, so the rest of the file still counts.
 */
#include "engine/services/settings.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/content_warnings.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace eng {
namespace {
using nlohmann::json;

// Members as "group.key" paths into the file, so the file can group them.
template <class T>
struct Field {
    // An empty group means that the key sits at the top level of the file.
    const char* group;
    const char* key;
    T Settings::*member;
};

// An integer member with the values it accepts; anything outside keeps the default.
struct IntField {
    const char* group;
    const char* key;
    int Settings::*member;
    // Both ends are accepted. They are 64-bit so that a value from the file can be compared before
    // it is narrowed to int; each max in the table must therefore fit an int.
    std::int64_t min, max;
};

// Ten minutes, 600000 ms.
constexpr std::int64_t kMaxTimeoutMs = 10 * 60 * 1000;
constexpr std::int64_t kMaxFrameLimit = 64 * 1024 * 1024;

// A new text member needs a row here as well as its field in Settings. Without the row its key is
// reported as unknown and the default stands.
const Field<std::string> kTextFields[] = {
    {"ads", "appId", &Settings::adAppId},
    {"ads", "appKey", &Settings::adAppKey},
    {"ads", "channel", &Settings::adChannel},
    {"ads", "customKey", &Settings::adCustomKey},
    {"ads", "customValue", &Settings::adCustomValue},
    {"ads", "interstitialId", &Settings::interstitialId},
    {"ads", "bannerId", &Settings::bannerId},
    {"ads", "rewardId", &Settings::rewardId},
    {"ads", "nativeId", &Settings::nativeId},
    {"mediator", "buadFullscreenVideoId", &Settings::mediatorBuadFullscreenVideoId},
    {"mediator", "buadRewardVideoId", &Settings::mediatorBuadRewardVideoId},
    {"mediator", "mintFullscreenVideoId", &Settings::mediatorMintFullscreenVideoId},
    {"mediator", "mintRewardVideoId", &Settings::mediatorMintRewardVideoId},
    {"mediator", "unityAppId", &Settings::mediatorUnityAppId},
    {"mediator", "admobAppId", &Settings::mediatorAdmobAppId},
    {"mediator", "admobBannerId", &Settings::mediatorAdmobBannerId},
    {"mediator", "admobFullscreenVideoId", &Settings::mediatorAdmobFullscreenVideoId},
    {"mediator", "admobRewardVideoId", &Settings::mediatorAdmobRewardVideoId},
    {"analytics", "appKey", &Settings::analyticsAppKey},
    {"analytics", "channel", &Settings::analyticsChannel},
    {"maker", "webSite", &Settings::webSite},
    {"maker", "socialPage", &Settings::socialPage},
    {"maker", "facebookPage", &Settings::facebookPage},
    {"maker", "storePage", &Settings::storePage},
    {"maker", "updateServer", &Settings::updateServer},
    {"maker", "configHost", &Settings::configHost},
    {"maker", "gamePage", &Settings::gamePage},
    {"maker", "packageHosts", &Settings::packageHosts},
    {"", "applicationId", &Settings::applicationId},
};
const IntField kIntFields[] = {
    {"maker", "configPort", &Settings::configPort, 1, 65535},
    {"serverLink", "checkTimeoutMs", &Settings::linkCheckTimeoutMs, 1, kMaxTimeoutMs},
    {"serverLink", "handshakeTimeoutMs", &Settings::linkHandshakeTimeoutMs, 1, kMaxTimeoutMs},
    {"serverLink", "sendTimeoutMs", &Settings::linkSendTimeoutMs, 1, kMaxTimeoutMs},
    {"serverLink", "replyTimeoutMs", &Settings::linkReplyTimeoutMs, 1, kMaxTimeoutMs},
    {"serverLink", "maxFrameBytes", &Settings::linkMaxFrameBytes, 1, kMaxFrameLimit},
    {"", "gameId", &Settings::gameId, 0, std::numeric_limits<int>::max()},
};
const Field<bool> kBoolFields[] = {
    {"", "reachable", &Settings::reachable},
};

// A fault in a settings file, as a content warning naming the file (by its resource path when it
// lies in the content folder).
void fault(const std::filesystem::path& file, const std::string& message) {
    // With the error code the call reports failure instead of throwing, and the warning then
    // carries the path as it was given.
    std::error_code ec;
    const auto inRoot = std::filesystem::relative(file, Paths::contentRoot(), ec);
    // A file outside the root gives a relative path such as "../other/settings.json", whose first
    // part is "..". The test for an empty path must come first, as begin() has nothing to point at
    // there.
    const bool inside = !ec && !inRoot.empty() && *inRoot.begin() != "..";
    ContentWarnings::warn(inside ? inRoot.generic_string() : file.string(), "", "settings: " + message);
}

std::string nameOf(const char* group, const char* key) { return *group ? std::string(group) + "." + key : std::string(key); }

// Returns a pointer into root, valid only while root lives, or null when the member is absent. A
// group that is not an object also gives null, so overlay reports that once instead of once per
// member. A JSON null does count as found and ends up as a wrong type. The root itself must be an
// object, which load checks.
const json* find(const json& root, const char* group, const char* key) {
    const json* node = &root;
    if (*group) {
        auto g = root.find(group);
        if (g == root.end() || !g->is_object()) return nullptr;
        node = &*g;
    }
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

void wrongType(const std::filesystem::path& file, const char* group, const char* key, const char* want) {
    // Names the member only: its value may be an account secret.
    fault(file, "\"" + nameOf(group, key) + "\" is not " + want + "; default kept");
}

// Must list each non-empty group the tables use. One left out would still be read by find, but its
// name would be reported as an unknown top-level key.
const char* const kGroups[] = {"ads", "mediator", "analytics", "maker", "serverLink"};

// Whether "group.key" names a member (group "" for the top level).
bool known(std::string_view group, std::string_view key) {
    // A generic lambda, because the tables have different row types. The string_view arguments
    // make == compare the text, not the pointers.
    const auto match = [&](const auto& fields) {
        for (const auto& f : fields)
            if (group == f.group && key == f.key) return true;
        return false;
    };
    return match(kTextFields) || match(kIntFields) || match(kBoolFields);
}

// A key the game does not read is most likely a misspelt one: reported, never silently ignored.
void reportUnknown(const json& root, const std::filesystem::path& file) {
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const bool group = std::find(std::begin(kGroups), std::end(kGroups), key) != std::end(kGroups);
        if (!group) {
            if (!known("", key)) fault(file, "unknown key \"" + key + "\"; ignored");
            continue;
        }
        // Overlay reports a group of the wrong type itself, so it is passed over here to avoid a
        // second warning.
        if (!it->is_object()) continue;
        for (auto m = it->begin(); m != it->end(); ++m)
            if (!known(key, m.key())) fault(file, "unknown key \"" + key + "." + m.key() + "\"; ignored");
    }
}

void overlay(Settings& s, const json& root, const std::filesystem::path& file) {
    reportUnknown(root, file);
    for (const char* group : kGroups) {
        auto g = root.find(group);
        if (g != root.end() && !g->is_object())
            fault(file, std::string("\"") + group + "\" is not an object; its defaults kept");
    }
    for (const auto& f : kTextFields) {
        const json* v = find(root, f.group, f.key);
        if (!v) continue;
        if (!v->is_string()) {
            wrongType(file, f.group, f.key, "a text");
            continue;
        }
        s.*f.member = v->get<std::string>();
    }
    for (const auto& f : kIntFields) {
        const json* v = find(root, f.group, f.key);
        if (!v) continue;
        // The test goes by how the number is written: 5000 passes, while 5000.0 is parsed as a
        // float and refused.
        if (!v->is_number_integer()) {
            wrongType(file, f.group, f.key, "an integer");
            continue;
        }
        // The parser stores non-negative integers as unsigned and negative ones as signed. An
        // unsigned value is held against max before it is cast, so a huge one cannot wrap to a
        // negative number. For configPort, 70000 fails against 65535, and -5 takes the signed
        // branch and fails against 1.
        const bool inRange = v->is_number_unsigned() ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(f.max) &&
                static_cast<std::int64_t>(v->get<std::uint64_t>()) >= f.min
                                                     : v->get<std::int64_t>() >= f.min && v->get<std::int64_t>() <= f.max;
        if (!inRange) {
            fault(file,
                  "\"" + nameOf(f.group, f.key) + "\" is outside " + std::to_string(f.min) + " to " + std::to_string(f.max) +
                      "; default kept");
            continue;
        }
        s.*f.member = static_cast<int>(v->get<std::int64_t>());
    }
    for (const auto& f : kBoolFields) {
        const json* v = find(root, f.group, f.key);
        if (!v) continue;
        // Neither 1 nor "true" is converted; only a JSON true or false is taken.
        if (!v->is_boolean()) {
            wrongType(file, f.group, f.key, "true or false");
            continue;
        }
        s.*f.member = v->get<bool>();
    }
}
} // namespace

Settings Settings::load(const std::filesystem::path& file) {
    Settings s;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::debug("settings " + file.string() + " not found; built-in defaults used");
        return s;
    }
    // With exceptions off, a syntax error comes back as a discarded value. Valid JSON such as [1]
    // gets past that, hence the separate test for an object.
    json root = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        fault(file, "not a JSON object; built-in defaults used");
        return s;
    }
    overlay(s, root, file);
    return s;
}

Settings Settings::loadDefault(const std::optional<std::filesystem::path>& overrideFile) {
    // An override replaces the content file entirely: if it is missing, the built-in defaults
    // apply and the content file is not tried.
    if (overrideFile) return load(*overrideFile);
    return load(Paths::contentRoot() / "config" / "settings.json");
}

} // namespace eng
