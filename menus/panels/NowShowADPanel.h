#pragma once
#include <functional>

#include "engine/object/game_object.h"

// The notice before an advert: remove-ads opens the store, look runs the given action and closes,
// continue closes; continue shows on every second opening of the run. Stops walking input while
// it exists.
class NowShowADPanel : public eng::Component {
public:
    static eng::Ref<NowShowADPanel> instance;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> removeAD_btn;
    eng::Ref<eng::GameObject> lookBtn;
    eng::Ref<eng::GameObject> goOnGameBtn;
    std::function<void()> CB;

    static void reflect(eng::Reflect<NowShowADPanel>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, removeAD_btn, "root/removeAD");
        ENG_CHILD(r, lookBtn, "root/lookBtn");
        ENG_CHILD(r, goOnGameBtn, "root/goOnGameBtn");
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void showTip(std::function<void()> action) { CB = std::move(action); }
    void Click(eng::GameObject* obj);

private:
    void close();
};
