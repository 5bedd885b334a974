#pragma once
#include <array>

#include "scenes/objects/baseGuizi.h"

// Three counters (0 .. 6), each drawn as the first markers of its column, moved by three buttons;
// counters at 4, 2, 4 complete (again whenever they get there).
class g1_btnClickGame : public baseGuizi {
public:
    static constexpr int kMax = 6;

    std::array<eng::Ref<eng::GameObject>, 4> btn;  // btn[1] .. btn[3]
    std::array<eng::Ref<eng::GameObject>, 4> root; // root[1] .. root[3], the marker columns
    eng::Ref<eng::GameObject> reStartBtn;          // "reStart"
    int start1 = 2, start2 = 5, start3 = 4;
    bool isInit = false;

    static void reflect(eng::Reflect<g1_btnClickGame>& r);

    void awake() override;
    void onEnable() override;

    void Click(eng::GameObject* button);
    void init();
    void addNumb(int k);
    void deleNumb(int k);
    void redraw();
    int& counter(int k);

private:
    void resetCounters();
    void step(int k, int by);
    void test();
};
