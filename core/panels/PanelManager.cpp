/*
 * Runs a stack of full views: loading puts a view on top and may hide the one below, while going
 * back removes the top and shows the one beneath. A hidden view moves under the manager and may be
 * stamped with the current second; update sweeps the stamps and hands old views to resoursesPool
 * or destroys them. Loading looks among views still alive, then in the pool, then instantiates the
 * template. The stack and its load arguments are parallel lists that must change together.
 */
#include "core/panels/PanelManager.h"

#include <algorithm>

#include "core/state/GameManager.h"
#include "core/seams/GameSeams.h"
#include "core/panels/resoursesPool.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/base/wall_clock.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

eng::Ref<PanelManager> PanelManager::instance;
eng::Ref<eng::GameObject> PanelManager::obj;
bool PanelManager::isUiShow = false;

ENG_REGISTER(PanelManager);

ENG_ON_RESET([] {
    PanelManager::instance.reset();
    PanelManager::obj.reset();
    PanelManager::isUiShow = false;
});

namespace {
constexpr int kHiddenLifetime = 200;
constexpr float kSweepInterval = 2.0f;
constexpr const char* kViewRoot = "Canvas_scene/PanelRoot";

// Cuts the first "(Clone)", so "scene4(Clone)" becomes "scene4". The pool compares plain names,
// and a leftover suffix would keep a view out of it.
std::string withoutClone(std::string name) {
    const std::string suffix = "(Clone)";
    if (auto at = name.find(suffix); at != std::string::npos) name.erase(at, suffix.size());
    return name;
}

eng::World& world() { return eng::Engine::current().world(); }

// Closes the spinner after a wait, whichever spinner is kept by then.
class WaitingCloser : public eng::Component {
public:
    eng::Routine closeAfter(double seconds) {
        co_await eng::WaitSeconds{seconds};
        PanelManager::closeWaiting();
    }
};
} // namespace

PanelManager& PanelManager::GetInstance() {
    if (PanelManager* p = instance.get()) return *p;
    auto* o = world().create("PanelManager");
    auto* p = o->addComponent<PanelManager>();
    return *p;
}

void PanelManager::awake() {
    instance = this;
    obj = &gameObject();
    pageRoot = world().find(kViewRoot);
}

int PanelManager::getTimeC() { return static_cast<int>(eng::WallClock::unixSeconds()); }

eng::GameObject* PanelManager::viewRoot() {
    if (!pageRoot) pageRoot = world().find(kViewRoot);
    return pageRoot.get();
}

int PanelManager::stampOf(const eng::GameObject& view) const {
    for (const auto& [ref, t] : AutoDestoryPanelList)
        if (ref.get() == &view) return t;
    return -1;
}

// Keeps one entry per view: stamping again restarts its 200 seconds instead of adding a second,
// older deadline.
void PanelManager::stamp(eng::GameObject& view) {
    const int now = getTimeC();
    for (auto& [ref, t] : AutoDestoryPanelList)
        if (ref.get() == &view) {
            t = now;
            return;
        }
    AutoDestoryPanelList.emplace_back(&view, now);
}

void PanelManager::unstamp(const eng::GameObject& view) {
    std::erase_if(AutoDestoryPanelList, [&](const auto& e) { return e.first.get() == &view; });
}

void PanelManager::park(eng::GameObject& view) {
    view.setParent(&gameObject(), false);
    view.setActive(false);
}

eng::GameObject* PanelManager::Load(const std::string& path, const std::string& name, bool HeidLastPanel,
                                    bool isAotoDestory) {
    const size_t count = panelList.size();
    eng::GameObject* root = viewRoot();
    eng::GameObject* view = nullptr;
    if (auto it = allPanelDic.find(name); it != allPanelDic.end()) view = it->second.get();
    if (!view) view = resoursesPool::GetInstance().loadPool(name);
    if (!view) {
        eng::Log::debug(path + name);
        view = eng::Resources::instantiate(path + name, root);
        if (!view) return nullptr;
        view->setName(withoutClone(view->name()));
    }
    allPanelDic[name] = view;
    view->setParent(root, false);
    view->setActive(true);
    // Loading the view that is already on top must neither park it nor push it twice; it is just
    // shown again.
    const bool alreadyOnTop = count > 0 && panelList[count - 1].get() == view;
    if (count > 0 && HeidLastPanel && !alreadyOnTop) {
        if (eng::GameObject* prev = panelList[count - 1].get()) {
            park(*prev);
            const auto container = GameSeams::containerDontAutoDestroy(*prev);
            // A container's own flag outranks the argument: true means no stamp, false means a
            // stamp even if isAotoDestory is false. Without a container the argument decides. The
            // sweep passes over unstamped views.
            if (container ? !*container : isAotoDestory) stamp(*prev);
        }
    }
    GameManager::GetInstance().SetCurSceneTX(withoutClone(view->name()));
    if (!alreadyOnTop) {
        panelList.emplace_back(view);
        panelListInfo.push_back({path, name, HeidLastPanel ? "true" : "false"});
    }
    // A view shown again within its 200 seconds still carries its stamp, and the sweep would
    // remove it while visible.
    unstamp(*view);
    return view;
}

// Here count is a position from 1, so the top is panelList.size(); zero or a larger value does
// nothing. Both lists lose the same index, even if the view itself is already gone.
void PanelManager::closePanelMethod(size_t count, bool dele) {
    if (count == 0 || count > panelList.size()) return;
    if (eng::GameObject* top = panelList[count - 1].get()) {
        if (dele) {
            world().destroy(top);
        } else {
            park(*top);
            stamp(*top);
        }
    }
    panelList.erase(panelList.begin() + static_cast<long>(count - 1));
    panelListInfo.erase(panelListInfo.begin() + static_cast<long>(count - 1));
}

void PanelManager::lastPanel(bool, bool dele) {
    const size_t count = panelList.size();
    if (count < 2) return;
    if (eng::GameObject* prev = panelList[count - 2].get()) {
        prev->setActive(true);
        GameManager::GetInstance().SetCurSceneTX(withoutClone(prev->name()));
        prev->setParent(viewRoot(), false);
        unstamp(*prev);
        closePanelMethod(count, dele);
        return;
    }
    closePanelMethod(count, dele);
    // The view beneath is gone, so it is rebuilt from its saved arguments, copied before the erase
    // destroys them. With three entries, index 2 has just been closed, the dead index 1 goes next,
    // and Load pushes a fresh entry in its place.
    const auto info = panelListInfo[count - 2];
    panelList.erase(panelList.begin() + static_cast<long>(count - 2));
    panelListInfo.erase(panelListInfo.begin() + static_cast<long>(count - 2));
    Load(info[0], info[1], info[2] == "true", true);
}

// Parks and stamps the top whatever the argument, without showing the view beneath.
void PanelManager::heidPanel(bool) {
    if (panelList.empty()) return;
    closePanelMethod(panelList.size(), false);
}

// Popups stay off the stack and unstamped, so neither going back nor the sweep removes them.
eng::GameObject* PanelManager::LoadOther(const std::string& path, eng::GameObject* parent) {
    if (path.empty()) return nullptr;
    eng::GameObject* popup = eng::Resources::instantiate(path, parent);
    if (!popup) return nullptr;
    popup->setActive(true);
    return popup;
}

eng::Transform* PanelManager::GetPanel(const std::string& name) {
    eng::Log::debug("获取场景---" + name);
    eng::GameObject* o = findChild(name);
    return o ? &o->transform() : nullptr;
}

eng::GameObject* PanelManager::findChild(const std::string& name) {
    // The level registry wins over PanelRoot; parked views, which sit under the manager, come
    // last.
    if (eng::GameObject* g = GameSeams::findGlobalObj(name)) return g;
    if (!pageRoot || !pageRoot->activeInHierarchy()) pageRoot = world().find(kViewRoot);
    if (eng::GameObject* root = pageRoot.get())
        if (eng::GameObject* c = root->findChild(name)) return c;
    return gameObject().findChild(name);
}

void PanelManager::showWaiting(int second, eng::GameObject* parent) {
    if (eng::GameObject* w = waitingPanel.get()) world().destroy(w);
    waitingPanel = eng::Resources::instantiate("Prefabs/public/waiting", parent);
    // Zero seconds leaves the spinner up until something closes it.
    if (!waitingPanel || second == 0) return;
    auto* closer = gameObject().getComponent<WaitingCloser>();
    if (!closer) closer = gameObject().addComponent<WaitingCloser>();
    closer->startRoutine(closer->closeAfter(second));
}

void PanelManager::closeWaiting() {
    if (PanelManager* p = instance.get()) {
        if (eng::GameObject* w = p->waitingPanel.get()) world().destroy(w);
        p->waitingPanel.reset();
    }
    GameManager::closeWaiting_();
}

void PanelManager::update() {
    checkTime += eng::Time::deltaTime();
    if (checkTime < kSweepInterval) return;
    checkTime = 0;
    sweep();
}

void PanelManager::sweep() {
    const int now = getTimeC();
    // Due views are gathered first, because unstamp erases from the list and would invalidate a
    // loop walking it. A view stamped at 1000 is due from 1200 on.
    std::vector<eng::Ref<eng::GameObject>> due;
    for (const auto& [ref, t] : AutoDestoryPanelList)
        if (ref && now - t >= kHiddenLifetime) due.push_back(ref);
    std::erase_if(AutoDestoryPanelList, [](const auto& e) { return !e.first; });
    for (auto& ref : due) {
        eng::GameObject* view = ref.get();
        if (!view) continue;
        unstamp(*view);
        if (!resoursesPool::GetInstance().addToPool(view)) world().destroy(view);
    }
}
