#pragma once
#include <array>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// Two rings of balls: "btn/1" and "btn/3" rotate the left and the right ring by one slot, "btn/2"
// exchanges left slot 4 with right slot 0. Solved with every ball back in its home slot (a ball is
// named after it: "1" .. on the left, "7" .. on the right).
class g5_game_qiu : public baseGuizi {
public:
    static constexpr int kLeftMin = 4; // the exchange takes left slot 4
    static constexpr int kLeftMax = 6; // left anchors "1" .. "6"; the right ring's start at "7"
    static constexpr double kMoveTime = 0.2;

    std::vector<eng::Ref<eng::GameObject>> zuoTrRoot; // the left ring, in slot order
    std::vector<eng::Ref<eng::GameObject>> youTrRoot; // the right ring, in slot order
    eng::Ref<eng::GameObject> posRoot;                // "pos", the slot anchors
    std::array<eng::Ref<eng::GameObject>, 4> btn;     // btn[1] .. btn[3]
    bool isOver = false;
    bool isInit = false;

    static void reflect(eng::Reflect<g5_game_qiu>& r);

    void awake() override;
    void onEnable() override;

    void Click(eng::GameObject* button);
    void init();
    void change(std::vector<eng::Ref<eng::GameObject>>& ring);
    void change2();
    void check();

private:
    bool ringsUsable() const;
    eng::GameObject* anchor(bool left, int slot) const;
    void place(eng::GameObject* ball, eng::GameObject* at, bool animate);
    void placeRing(const std::vector<eng::Ref<eng::GameObject>>& ring, bool left, bool animate);
};
