#pragma once
#include "puzzles/sequence/pressSequence.h"

// A row of switches under "item" thrown in order (child "开" shown, "关" hidden); any miss spoils
// the attempt until "restart" sets every switch back.
class kaijiutong : public pressSequence {
public:
    eng::Ref<eng::GameObject> itemRoot;
    eng::Ref<eng::GameObject> reStart;
    bool isFail = false;

    static void reflect(eng::Reflect<kaijiutong>& r);
    void init() override;
    void click(eng::GameObject* node);
    void reStartFun();

protected:
    void findParts() override;
    bool soundFirst() const override { return false; }
    void showPress(eng::GameObject& part) override;
    bool mayComplete() const override { return !isFail; }
    void enableReset() override {}
};
