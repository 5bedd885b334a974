#pragma once
#include <array>
#include <string>
#include <vector>

#include "puzzles/jigsaw/swapJigsaw.h"

// A 16-slot jigsaw: slots "1" .. "16" are the component's own children; slot k starts showing
// picture k. Solved when every slot shows its target picture (0 in the target accepts any).
class pingtuOP : public swapJigsaw {
public:
    std::array<eng::Ref<eng::GameObject>, 17> btn; // btn[1] .. btn[16]
    std::array<int, 17> numb{};                    // numb[1] .. numb[16]
    std::string ansStr;
    std::vector<int> ansArray;
    int maxBtn = 16;

    static void reflect(eng::Reflect<pingtuOP>& r);

    void awake() override;
    void check() override;
    void initBtnNumb(eng::GameObject* slot) override;
    int GetNumb(int slot) const override;
    void SetNumb(eng::GameObject* slot, int picture) override;

protected:
    virtual void setStartNumbers();
    virtual int slotCount() const { return 16; }
    bool matchesAnswer() const;
};

// A 3 by 3 jigsaw, numbered row by row, that swaps only neighbouring slots and has no
// prerequisite gate.
class pingtuOP_1 : public pingtuOP {
public:
    static void reflect(eng::Reflect<pingtuOP_1>& r) { r.base<pingtuOP>(); }

    void check() override;

protected:
    void setStartNumbers() override;
    int slotCount() const override { return 9; }
    void swapWithSelection(eng::GameObject* slot) override;
};
