/*
 * list holds the tile number in each cell and is the board's true state; the tile objects are
 * moved to follow it. awake records the cell positions and init deals a solvable order, then a tap
 * runs through Click1 and move1 to check, which compares list with the goal. The blank is found
 * through the virtual blankNumber, so a subclass has to settle its number before the base awake
 * deals the board.
 */
#include "puzzles/tiles/move_fk.h"

#include <numeric>

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "puzzles/jigsaw/swapJigsaw.h"

ENG_REGISTER(move_fk);
ENG_REGISTER(move_fk_g1);

const move_fk::Grid move_fk::btnList = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};

void move_fk::reflect(eng::Reflect<move_fk>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, btnRoot, "btnRoot");
    ENG_CHILD(r, PosRoot, "posRoot");
    r.message("Click1", &move_fk::Click1);
    r.message("init", &move_fk::init);
}

void move_fk::awake() {
    baseGuizi::awake();
    list = btnList;
    if (!btnRoot || !PosRoot)
        designerFault(*this, "sliding tiles \"" + gameObject().name() + "\" need \"btnRoot\" and \"posRoot\"");
    // The positions are copied before init runs, because the anchor named after the blank doubles
    // as its marker and is moved about later.
    if (eng::GameObject* anchors = PosRoot.get())
        for (int k = 1; k <= 9; ++k) {
            eng::GameObject* a = anchors->findChild(std::to_string(k));
            if (a) cellPos[static_cast<size_t>(k - 1)] = a->transform().localPosition();
            else designerFault(*this, "sliding tiles have no cell anchor \"posRoot/" + std::to_string(k) + "\"");
        }
    if (eng::GameObject* marker = blankMarker()) oldPos = marker->transform().localPosition();
    init();
}

void move_fk::onEnable() {
    baseGuizi::onEnable();
    // Until awake has dealt the first board, there are no recorded cell positions to lay tiles on.
    if (isInit) init();
}

eng::GameObject* move_fk::blankMarker() const {
    eng::GameObject* anchors = PosRoot.get();
    return anchors ? anchors->findChild(std::to_string(blankNumber())) : nullptr;
}

std::vector<int> move_fk::RandomSort(std::vector<int> list) {
    // Fisher-Yates shuffle: entry i trades places with one of 0 .. i. Entry i itself has to be a
    // possible choice, hence the bound i + 1, or the orders would not be equally likely.
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(eng::Random::range(0, i + 1))]);
    return list;
}

int move_fk::GetLessSelfCount(int index, const std::vector<int>& order) const {
    const int self = order[static_cast<size_t>(index)];
    if (self == blankNumber()) return 0;
    int count = 0;
    for (size_t j = static_cast<size_t>(index) + 1; j < order.size(); ++j)
        if (order[j] != blankNumber() && self < order[j]) ++count;
    return count;
}

// Sums the pairs in ascending order, leaving out the blank. A sideways slide keeps the reading
// order of the tiles, and a vertical one carries a tile past two others, so the sum changes by 0
// or 2 and its parity never changes. The goal has 8 * 7 / 2 = 28 such pairs, so only even sums can
// reach it; the goal with 1 and 2 exchanged has 27 and cannot.
bool move_fk::canPass(const std::vector<int>& order) const {
    int all = 0;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        const int n = GetLessSelfCount(i, order);
        if (printsCounts()) eng::Log::debug("count====" + std::to_string(n));
        all += n;
    }
    if (printsCounts()) eng::Log::debug("all====" + std::to_string(all));
    return all % 2 == 0;
}

std::vector<int> move_fk::drawStart() const {
    std::vector<int> numbers(9);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::vector<int> order = RandomSort(numbers);
    if (canPass(order)) return order;
    // Swapping two tiles flips the parity: odd starts map one to one onto even ones.
    int first = -1;
    for (int i = 0; i < 9; ++i) {
        // The blank is not counted, so exchanging it with a tile could leave the parity odd. For
        // 2, 9, 1, 3 .. 8 the swap is therefore between 2 and 1, in cells 0 and 2.
        if (order[static_cast<size_t>(i)] == blankNumber()) continue;
        if (first < 0) {
            first = i;
            continue;
        }
        std::swap(order[static_cast<size_t>(first)], order[static_cast<size_t>(i)]);
        break;
    }
    return order;
}

void move_fk::init() {
    eng::GameObject* tiles = btnRoot.get();
    eng::GameObject* marker = blankMarker();
    if (marker) marker->transform().setLocalPosition(oldPos);
    const std::vector<int> order = drawStart();
    // Cells run row by row: i = 5 is row 1, column 2.
    for (size_t i = 0; i < 9; ++i) list[i / 3][i % 3] = order[i];
    for (size_t i = 0; i < 9 && tiles; ++i) {
        eng::GameObject* tile = tiles->findChild(std::to_string(order[i]));
        if (!tile) {
            designerFault(*this, "sliding tiles have no tile \"btnRoot/" + std::to_string(order[i]) + "\"");
            continue;
        }
        // A slide begun before the reshuffle would otherwise carry the tile on to its old target.
        eng::Tweens::kill(*tile);
        tile->transform().setLocalPosition(cellPos[i]);
    }
    isInit = true;
    // The marker is set on the cell where the blank was dealt, which can only be looked up once
    // list is filled.
    const int a = getINdexNumb(blankNumber());
    if (marker && a >= 0) marker->transform().setLocalPosition(cellPos[static_cast<size_t>(a)]);
}

std::optional<move_fk::Cell> move_fk::GetIndex(int number) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (list[static_cast<size_t>(r)][static_cast<size_t>(c)] == number) return Cell{r, c};
    return std::nullopt;
}

// Turns row and column into an index for cellPos: row 2, column 1 gives 7. A number not on the
// board gives -1, which callers must test before indexing.
int move_fk::getINdexNumb(int number) const {
    const auto cell = GetIndex(number);
    return cell ? cell->first * 3 + cell->second : -1;
}

void move_fk::Click1(eng::GameObject* tile) {
    if (isOver || !tile) return;
    const auto from = GetIndex(swapJigsaw::slotNumber(*tile));
    if (!from) {
        eng::Log::debug("123123123");
        return;
    }
    const auto [row, column] = *from;
    // The board has one blank, so at most one neighbour matches. A tap on the blank itself, or on
    // a tile that does not touch it, finds none and changes nothing.
    const Cell around[4] = {{row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
    for (const auto& to : around) {
        if (to.first < 0 || to.first > 2 || to.second < 0 || to.second > 2) continue;
        if (list[static_cast<size_t>(to.first)][static_cast<size_t>(to.second)] != blankNumber()) continue;
        return move1(tile, *from, to);
    }
}

void move_fk::move1(eng::GameObject* tile, Cell from, Cell to) {
    audioManager::PlayEffect("music/btnCommon");
    const auto cell = [](Cell c) { return static_cast<size_t>(c.first * 3 + c.second); };
    // The slide heads for the cell itself: a tap during a slide never leaves a tile off the board.
    eng::Tweens::kill(*tile);
    eng::Tweens::moveLocal(*tile, cellPos[cell(to)], 0.3);
    // The marker jumps straight to the vacated cell while the tile is still sliding.
    if (eng::GameObject* marker = blankMarker()) marker->transform().setLocalPosition(cellPos[cell(from)]);
    // fromCell refers into list, so the tile's number has to be copied to the new cell before the
    // blank is written over it.
    auto& fromCell = list[static_cast<size_t>(from.first)][static_cast<size_t>(from.second)];
    list[static_cast<size_t>(to.first)][static_cast<size_t>(to.second)] = fromCell;
    fromCell = blankNumber();
    check();
}

void move_fk::check() {
    // The blank's cell is compared too: with blank 9, the last move can be tile 8 sliding from
    // cell 9 to cell 8, which puts the blank home as well.
    if (list == btnList) onOpen();
}

void move_fk_g1::reflect(eng::Reflect<move_fk_g1>& r) {
    r.base<move_fk>();
    r.field("noneNumb", &move_fk_g1::noneNumb);
}

// noneNumb must be settled before the base awake, which already uses it to find the marker and
// deal the board. A value such as 12 is reported and becomes 9; 0 becomes 9 without a report.
void move_fk_g1::awake() {
    if (noneNumb < 0 || noneNumb > 9) {
        designerFault(*this, "sliding tiles: blank tile " + std::to_string(noneNumb) + " is not on the board; 9 is used");
        noneNumb = 9;
    }
    if (noneNumb == 0) noneNumb = 9;
    move_fk::awake();
}
