#pragma once
#include <string>

namespace eng {
class Component;
}

// One tap on a slider with `count` positions. `up` is its direction, false = towards higher
// indices; it turns at both ends. A row of one position or none keeps the index at 0.
int nextSlidePos(int index, bool& up, int count);
// A start index brought into 0 .. count-1 (0 for an empty row).
int clampSlidePos(int index, int count);
// The same for a designer's start index on `lock`: one off the row is a content warning naming `what`.
int startSlidePos(const eng::Component& lock, int index, int count, const std::string& what);
