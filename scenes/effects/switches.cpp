/*
 * These components set what a scene shows whenever their object is enabled, working from saved
 * progress or from lists in the scene data. Because the work is done in onEnable, progress made
 * while an object was off takes effect the next time it comes on.
 */
#include "scenes/effects/switches.h"

#include "core/store/SQLManager.h"
#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "scenes/objects/baseGuizi.h"

ENG_REGISTER(showIcon);
ENG_REGISTER(checkDogSJ);
ENG_REGISTER(Scene1Controller);
ENG_REGISTER(Scene1ControllerBtn3);
ENG_REGISTER(Scene1Controller1);
ENG_REGISTER(Scene1Controller2);
ENG_REGISTER(setPos);

namespace {
void showAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool show) {
    for (const auto& ref : list) Util::SetActive(ref.get(), show);
}
} // namespace

void showIcon::onEnable() {
    eng::GameObject* icon = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    if (!icon) return designerFault(*this, "showIcon: " + gameObject().path() + " has no child to show");
    // An empty checkinfo stands for "1,13,13". A value of "2,5,7" asks for level 2, scene 5, index
    // 7, and the icon shows only if the answer is 1.
    const std::string info = checkinfo.empty() ? "1,13,13" : checkinfo;
    std::vector<int> v;
    bool done = false;
    // A condition that cannot be read hides the icon.
    if (baseGuizi::parseInts(*this, info, v, "checkinfo") && v.size() == 3)
        done = SQLManager::GetInstance().GetOverGuiZi(v[0], v[1], v[2]) == 1;
    else designerFault(*this, "checkinfo must be \"level,scene,index\": \"" + info + "\"");
    Util::SetActive(icon, done);
}

void checkDogSJ::onEnable() {
    // This only switches obj on; without the saved "1" its state is left alone.
    if (eng::Prefs::getString("庄园恶犬") == "1") Util::SetActive(obj.get(), true);
}

void Scene1Controller::reflect(eng::Reflect<Scene1Controller>& r) {
    r.field("晕倒男点击事件", &Scene1Controller::晕倒男点击事件);
    r.field("新手阶段左右箭头", &Scene1Controller::新手阶段左右箭头);
    r.field("默认左右箭头", &Scene1Controller::默认左右箭头);
}

bool Scene1Controller::firstTask() {
    // The first task lasts as long as the saved text lacks this phrase, so an empty text counts as
    // the first task too.
    const bool first = eng::Prefs::getString("taskManagerText").find("来自海伦的求助") == std::string::npos;
    eng::Log::debug(first ? "任务1" : "任务2");
    return first;
}

void Scene1Controller::onEnable() {
    const bool first = firstTask();
    Util::SetActive(晕倒男点击事件.get(), first);
    // The two arrow objects get opposite values, so the beginner's set and the default set never
    // show together.
    Util::SetActive(新手阶段左右箭头.get(), first);
    Util::SetActive(默认左右箭头.get(), !first);
}

void Scene1ControllerBtn3::onEnable() {
    // The object switches itself off and has to be enabled again before the task is checked anew.
    if (Scene1Controller::firstTask()) gameObject().setActive(false);
}

void Scene1Controller1::onEnable() { showAll(启动关闭, false); }
void Scene1Controller2::onEnable() { showAll(启动激活, true); }

void setPos::reflect(eng::Reflect<setPos>& r) {
    r.field("callTr", &setPos::callTr);
    r.field("pos_name", &setPos::pos_name);
    r.field("pos", &setPos::pos);
}

void setPos::onEnable() {
    // The current pos is passed as the fallback, so the scene's value stands when nothing is saved
    // under pos_name.
    if (!pos_name.empty()) pos = eng::Prefs::getFloat(pos_name, pos);
}
