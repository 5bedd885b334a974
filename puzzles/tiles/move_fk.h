#pragma once
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// A 3 by 3 sliding-tile puzzle: tiles "1" .. "9" under "btnRoot", tile 9 the blank; cell anchors
// "1" .. "9" under "posRoot", row by row. Shuffled to a solvable start at creation and on every
// enable; a tile next to the blank slides into it; solved when every tile is home.
class move_fk : public baseGuizi {
public:
    using Grid = std::array<std::array<int, 3>, 3>;
    using Cell = std::pair<int, int>; // row, column

    static const Grid btnList; // the goal: tile k in cell k
    Grid list{};               // the tile in each cell now
    eng::Ref<eng::GameObject> btnRoot;
    eng::Ref<eng::GameObject> PosRoot;
    eng::Vec3 oldPos{}; // the blank marker's place at creation
    bool isInit = false;
    bool isOver = false;                // read by the tap, never set: a solved board stays playable
    std::array<eng::Vec3, 9> cellPos{}; // where a tile in each cell stands, recorded at creation

    static void reflect(eng::Reflect<move_fk>& r);

    void awake() override;
    void onEnable() override;

    void Click1(eng::GameObject* tile);
    void init();
    // The numbers in a uniformly random order.
    static std::vector<int> RandomSort(std::vector<int> list);
    // Whether a start order (cells row by row) can be brought to the goal.
    bool canPass(const std::vector<int>& order) const;
    // Later positions whose number is larger, neither being the blank.
    int GetLessSelfCount(int index, const std::vector<int>& order) const;
    void move1(eng::GameObject* tile, Cell from, Cell to);
    void check();
    std::optional<Cell> GetIndex(int number) const;
    int getINdexNumb(int number) const;

    virtual int blankNumber() const { return 9; }

protected:
    virtual bool printsCounts() const { return false; }
    eng::GameObject* blankMarker() const;
    // A start order: uniform among the solvable ones, drawn in a bounded number of steps.
    std::vector<int> drawStart() const;
};

// The same board with the blank's tile number set by the scene data (0 means 9).
class move_fk_g1 : public move_fk {
public:
    int noneNumb = 0;

    static void reflect(eng::Reflect<move_fk_g1>& r);

    void awake() override;
    int blankNumber() const override { return noneNumb; }

protected:
    bool printsCounts() const override { return true; }
};
