#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// One page of the task book: per task a stamp node ("ing", "end"), a text node ("1" title,
// "2" description), a done tick (the children of "ok"), its key and its two text rows.
class taskManager : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> imagerRoot;
    std::vector<eng::Ref<eng::GameObject>> TextRoot;
    std::vector<eng::Ref<eng::GameObject>> okRoot;
    std::vector<std::string> saveKey;
    std::vector<int> tatils;
    std::vector<int> infos;
    bool isInit = false;

    static void reflect(eng::Reflect<taskManager>& r);

    void start() override;
    void onEnable() override;
    void initTaskShow();
    void regestKey();
};
