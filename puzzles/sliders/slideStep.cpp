#include "puzzles/sliders/slideStep.h"

#include "engine/base/log.h"

int nextSlidePos(int index, bool& up, int count) {
    if (count <= 1) return 0;
    if (!up) {
        if (++index < count) return index;
        up = true;
        return count - 2;
    }
    if (--index >= 0) return index;
    up = false;
    return 1;
}

int clampSlidePos(int index, int count, const std::string& what) {
    const int last = count > 0 ? count - 1 : 0;
    if (index >= 0 && index <= last) return index;
    const int clamped = index < 0 ? 0 : last;
    eng::Log::debug(what + ": start position " + std::to_string(index) + " is off the row; " + std::to_string(clamped) +
                    " is used");
    return clamped;
}
