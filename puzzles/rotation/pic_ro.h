#pragma once
#include <string>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// Pieces that turn by a fixed angle per tap; solved when every piece stands at its target step.
class pic_ro : public baseGuizi {
public:
    std::vector<eng::Ref<eng::GameObject>> btn; // the pieces, in order
    std::vector<int> star;                      // each piece's step, from its start step
    std::vector<int> ans;                       // each piece's target step
    float 每次旋转的角度 = 0;                   // degrees per tap
    std::string EventName;
    std::vector<std::string> key;
    std::vector<std::string> value;
    bool isOver = false;

    static void reflect(eng::Reflect<pic_ro>& r);

    void awake() override;
    void Click(eng::GameObject* piece);
    void init();
    bool check() const;
    void success();

protected:
    virtual void bindPieces();
    void turn(eng::GameObject* piece);
};

// The same, fed by the "Click1" message that the pieces' forwarders send with the piece node.
class pic_ro1 : public pic_ro {
public:
    static void reflect(eng::Reflect<pic_ro1>& r);

    void Click1(eng::Transform* piece);

protected:
    void bindPieces() override {}
};
