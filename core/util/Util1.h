#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"

namespace eng {
struct Sprite;
}

// Small helpers kept for scene code; most have no caller in the game itself.
class Util1 {
public:
    // "Canvas_ui", found on first use and kept.
    static eng::Ref<eng::GameObject> canvas;

    // Changes the active state only when it differs; a missing object is reported and ignored.
    static void SetActive(eng::GameObject* node, bool b);
    // True when a UI element of "Canvas_ui" that takes hits lies under the pointer.
    static bool CheckGuiRaycastObjects();

    // Numbers in the invariant format; text that is not one gives 0 and a debug message.
    static int GetIntValue(const std::string& s);
    static float GetFloatValue(const std::string& s);
    // "x,y,z" (blanks around the parts allowed); missing or bad parts read 0.
    static eng::Vec3 GetVector3Value(const std::string& old);
    // "x, y, z" with one decimal, the vector's printed form without its parentheses.
    static std::string Vector3ToString(eng::Vec3 v);

    using Dict = std::map<std::string, std::string>;
    // The first map whose entry under key equals value; a map without the key does not match.
    static std::optional<Dict> GetListDictValue(const std::vector<Dict>& list, const std::string& key,
                                                const std::string& value);

    // The pointer's position as a world point at the node's depth (canvas units are world units).
    static eng::Vec3 GetWorldPoint(eng::GameObject* node);
    static eng::Vec3 GetScreenPoint(eng::GameObject* node);

    // A copy of the template under parent (a root when null), activated; null when missing.
    static eng::GameObject* Load(const std::string& path, eng::GameObject* parent);
    // The picture at path, or null when there is none.
    static const eng::Sprite* loadUISprite(const std::string& path);

    // A deep copy: null stays null, otherwise a new object copied member by member.
    template <class T>
    static std::unique_ptr<T> CopyOjbect(const T* object) {
        return object ? std::make_unique<T>(*object) : nullptr;
    }
    // A live scene object is copied with its children and designer fields.
    static eng::GameObject* CopyOjbect(eng::GameObject* object);
};
