#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// An object that opens the task book from its child "click" once its prerequisites hold, and
// completes.
class open_taskPanel : public baseGuizi {
public:
    eng::Ref<eng::GameObject> clickBtn;
    bool heidByClickBtn = false;
    bool isBtnClick = false;
    eng::Ref<eng::GameObject> noNothingToPutOBJ;
    std::string 需要打开的panel;

    static void reflect(eng::Reflect<open_taskPanel>& r);

    void start() override;
    void Click(eng::GameObject* node);
    void OpenPanel();
    void openGuizi();

private:
    void open(bool withBook);
};
