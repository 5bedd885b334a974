/*
 * Holds the index arithmetic for slider rows: stepping back and forth, and bringing start indices
 * into range.
 */
#include "puzzles/sliders/slideStep.h"

#include <algorithm>

#include "core/util/DesignerFault.h"

int nextSlidePos(int index, bool& up, int count) {
    // Too short a row has no neighbour to turn to: the results count - 2 and 1 below need at least
    // two positions.
    if (count <= 1) return 0;
    // With three positions, taps from 0 going up give 1, 2, 1, 0, 1; the end position is not
    // repeated at a turn.
    if (!up) {
        if (++index < count) return index;
        up = true;
        return count - 2;
    }
    if (--index >= 0) return index;
    up = false;
    return 1;
}

int clampSlidePos(int index, int count) {
    return std::clamp(index, 0, count > 0 ? count - 1 : 0);
}

int startSlidePos(const eng::Component& lock, int index, int count, const std::string& what) {
    const int clamped = clampSlidePos(index, count);
    if (clamped != index)
        designerFault(lock,
                      what + ": start position " + std::to_string(index) + " is off the row; " + std::to_string(clamped) +
                          " is used");
    return clamped;
}
