#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// Keeps inactive copies of two often-visited views of level 1 across scene loads, so the panel
// stack's sweep parks them here instead of destroying them.
class resoursesPool : public eng::Component {
public:
    static eng::Ref<resoursesPool> instance;
    std::vector<std::string> resourcesName;

    static resoursesPool& GetInstance();
    static bool exists() { return static_cast<bool>(instance); }

    bool addToPool(eng::GameObject* go);
    eng::GameObject* loadPool(const std::string& name);

    void awake() override { instance = this; }
    void start() override;

private:
    bool listed(const std::string& name) const;
};
