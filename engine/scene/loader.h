#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Builds object trees from the shared scene/template JSON form:
//   { "name", "active", "tag", "transform": { "position", "rotation", "scale", "size" },
//     "components": [ { "type": "...", "enabled": true, <field>: <value>, ... } ],
//     "children": [ ... ] }
// A node may instead be { "prefab": "<resource path>", ...overrides of name/active/tag/transform }.
// Object references in fields are paths relative to the template root ("." is the root itself); in
// a scene file they are absolute paths from a scene root. Any error (unknown type, unknown field,
// wrong type, bad reference, bad JSON) names the file and the node and fails the whole build.
class Loader {
public:
    static std::unique_ptr<GameObject> buildTemplate(const nlohmann::json& node, std::string_view file, std::string& error);
    static std::vector<std::unique_ptr<GameObject>> buildScene(const nlohmann::json& doc, std::string_view file,
                                                               std::string& error);
};

} // namespace eng
