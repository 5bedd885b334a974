#pragma once
#include <array>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// Three pegs "root/1" .. "root/3" (index 0, 1, 2 = left, middle, right) and six discs "1" (smallest)
// to "6" that start under "child"; a peg's children are its discs from the bottom. Tapping a peg's
// area "btn/1" .. "btn/3" selects its top disc (the disc's first child is the mark); tapping another
// peg moves the disc there unless it would land on a smaller one.
class hanoiTower : public baseGuizi {
public:
    static constexpr float posX = -39;
    static constexpr float startPosY = -127;

    std::array<eng::Ref<eng::GameObject>, 3> root;
    std::array<std::vector<int>, 3> child; // start stacks, bottom first
    std::vector<int> child1, child2, child3;
    eng::Ref<eng::GameObject> childRoot;
    eng::Ref<eng::GameObject> btn1, btn2, btn3;
    int seleItemRootIndex = -1;
    eng::Ref<eng::GameObject> baicuoCloseOP;

    static void reflect(eng::Reflect<hanoiTower>& r);

    void awake() override;
    void intGame();
    void Click(eng::GameObject* node);
    void choseItem(int peg);
    bool canPut(int source, int target) const;
    eng::GameObject* GetSeleItem(int peg) const;
    static void showSele(eng::GameObject* disc);
    static void heidSele(eng::GameObject* disc);
    bool checkOK(int peg) const;

    // The disc's number from its name; -1 when it is not a number.
    static int discNumber(const eng::GameObject& disc);
    // Puts a disc on a peg at height `level` (0 at the bottom).
    static void place(eng::GameObject& disc, eng::GameObject& peg, int level);

protected:
    virtual void startStacks() = 0;
    // Runs after every move.
    virtual void afterMove() = 0;
    eng::GameObject* peg(int index) const;
    // Clears the selection and its mark.
    void dropSelection();

private:
    eng::Ref<eng::GameObject> seleDisc; // the disc whose mark is shown
};
