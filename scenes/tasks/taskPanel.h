#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/text.h"

class taskManager;

// The task book ("Prefabs/public/taskPanel"): its pages, the completion percentage and a two-step
// tutorial overlay shown until it is dismissed for good. Modal while it lives.
class taskPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> close_btn;
    eng::Ref<eng::GameObject> root;
    std::vector<eng::Ref<taskManager>> page;
    eng::Ref<eng::Text> text;
    eng::Ref<eng::GameObject> 新手引导;
    eng::Ref<eng::GameObject> 引导1;
    eng::Ref<eng::GameObject> 引导2;
    eng::Ref<eng::GameObject> 知道了;
    eng::Ref<eng::GameObject> 退出引导;

    static void reflect(eng::Reflect<taskPanel>& r);

    // done * 100 / total, whole percent; 0 without tasks.
    static int percent(int done, int total);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void Click(eng::GameObject* node);

private:
    void closeBook();
    bool closing_ = false;
};
