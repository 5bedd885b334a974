#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;

// Content loaded by resource path, relative to the content root and confined to it.
class Resources {
public:
    // The parsed "content/<path>.json" (cached), or null with a debug message.
    static const nlohmann::json* json(std::string_view path);
    // The same; when null, `problem` says why: a refused path, a missing file, or invalid JSON
    // with its position.
    static const nlohmann::json* json(std::string_view path, std::string* problem);
    // A template instance under a parent (null: a scene root), named with the "(Clone)" suffix and
    // placed by its local values. Null with a debug message when the template is missing or bad.
    static GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);
    // The same, the copy's root left inactive (no hooks run until it is shown).
    static GameObject* instantiateInactive(std::string_view path, GameObject* parent = nullptr);
    // A deep copy of a live object (designer fields included) under a parent.
    static GameObject* instantiate(GameObject& original, GameObject* parent = nullptr);
    // The text of "content/<path><ext>", or nullopt.
    static std::optional<std::string> text(std::string_view path, std::string_view ext = ".json");
    // Parses JSON text; nullopt with `problem` naming the file and the line and column of the fault.
    static std::optional<nlohmann::json> parse(std::string_view text, const std::string& file, std::string& problem);
    static bool exists(std::string_view path, std::string_view ext);
    // Drops cached content (the game's "free unused resources"), then tells the listeners, which
    // free what they keep for objects no longer alive.
    static void unloadUnused();
    static int onUnloadUnused(std::function<void()> fn);
    static void removeUnloadListener(int id);
};

} // namespace eng
