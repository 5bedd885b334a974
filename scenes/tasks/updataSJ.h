#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// A task step of the scene data: on its first frame it raises its task to taskState (states only
// rise), shows the task notice and completes like any interactive object.
class updataSJ : public baseGuizi {
public:
    std::string taskName;
    int taskState = 0;
    std::string showInfo;

    static void reflect(eng::Reflect<updataSJ>& r);

    void start() override;
    void regestKey();
};
