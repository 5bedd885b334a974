#pragma once
#include <string>

class VorlUtils {
public:
    // True the first time for a preference key, false ever after (the key keeps 0 once used).
    static bool OnlyOnce(const std::string& name);
};
