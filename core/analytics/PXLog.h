#pragma once
#include <string>

// Debug lines of the analytics wrappers, behind a fixed banner.
class PXLog {
public:
    static constexpr const char* Preifx = "------PX--------\n";
    static void Log(const std::string& msg);
};
