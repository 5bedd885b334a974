#pragma once
#include <functional>
#include <string>

#include "scenes/objects/baseGuizi.h"

// Opens an animation template under `showUIPath` ("" = "Canvas_anim/Root") and completes `time`
// seconds later; the animation object stays.
class showAnim : public baseGuizi {
public:
    std::string path;
    std::string showUIPath;
    float time = 0;

    static void reflect(eng::Reflect<showAnim>& r);
    void onEnable() override;

    // The template made under its parent path, or null (missing parent or template, with a debug line).
    static eng::GameObject* openUnder(const eng::Component& who, const std::string& path, const std::string& showUIPath);
};

// Opens an animation template and completes when the animation object is destroyed, through the
// template's `animCB`; a template without one never completes the step.
class showAnimHasCB : public baseGuizi {
public:
    std::string path;
    std::string showUIPath;

    static void reflect(eng::Reflect<showAnimHasCB>& r);
    void onEnable() override;
};

// On animation templates: runs `cb`, if set, when its object is destroyed, unless the whole scene
// is being unloaded (the step it would complete goes with it).
class animCB : public eng::Component {
public:
    std::function<void()> cb;

    static void reflect(eng::Reflect<animCB>&) {}
    void onDestroy() override;
};
