#include "puzzles/sliders/slideStep.h"

#include "core/util/DesignerFault.h"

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

int clampSlidePos(int index, int count) {
    const int last = count > 0 ? count - 1 : 0;
    return index < 0 ? 0 : index > last ? last : index;
}

int startSlidePos(const eng::Component& lock, int index, int count, const std::string& what) {
    const int clamped = clampSlidePos(index, count);
    if (clamped != index)
        designerFault(lock,
                      what + ": start position " + std::to_string(index) + " is off the row; " + std::to_string(clamped) +
                          " is used");
    return clamped;
}
