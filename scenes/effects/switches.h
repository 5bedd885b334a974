#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// Objects shown or hidden by a saved room step, a task or a flag, each time they are enabled.

// Its first child shows exactly while the step "level,scene,index" is done (value 1).
class showIcon : public eng::Component {
public:
    std::string checkinfo;

    static void reflect(eng::Reflect<showIcon>& r) { r.field("checkinfo", &showIcon::checkinfo); }
    void onEnable() override;
};

// Shows `obj` while the flag "庄园恶犬" is "1"; it never hides it.
class checkDogSJ : public eng::Component {
public:
    eng::Ref<eng::GameObject> obj;

    static void reflect(eng::Reflect<checkDogSJ>& r) { r.field("obj", &checkDogSJ::obj); }
    void onEnable() override;
};

// The first-task switches: "first task" holds until the task book has met "来自海伦的求助".
class Scene1Controller : public eng::Component {
public:
    eng::Ref<eng::GameObject> 晕倒男点击事件;
    eng::Ref<eng::GameObject> 新手阶段左右箭头;
    eng::Ref<eng::GameObject> 默认左右箭头;

    static void reflect(eng::Reflect<Scene1Controller>& r);
    void onEnable() override;
    static bool firstTask();
};

class Scene1ControllerBtn3 : public eng::Component {
public:
    static void reflect(eng::Reflect<Scene1ControllerBtn3>&) {}
    void onEnable() override;
};

class Scene1Controller1 : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> 启动关闭;

    static void reflect(eng::Reflect<Scene1Controller1>& r) { r.field("启动关闭", &Scene1Controller1::启动关闭); }
    void onEnable() override;
};

class Scene1Controller2 : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> 启动激活;

    static void reflect(eng::Reflect<Scene1Controller2>& r) { r.field("启动激活", &Scene1Controller2::启动激活); }
    void onEnable() override;
};

// Reads the saved float `pos_name` (default `pos`) into `pos` when enabled.
class setPos : public eng::Component {
public:
    eng::Ref<eng::GameObject> callTr;
    std::string pos_name;
    float pos = 0;

    static void reflect(eng::Reflect<setPos>& r);
    void onEnable() override;
};
