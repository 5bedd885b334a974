#pragma once
#include <string>

// The task states in the preference store: "" not known yet, "1" in progress, "2" done; and the
// registry "taskManagerText" of every task key met so far.
namespace taskKeys {

inline constexpr const char* kRegistry = "taskManagerText";

std::string state(const std::string& key);
// The stored state as a number; absent is 0, and so is text that is not a number (with a message).
int stateNumber(const std::string& key);
// Adds the key unless the registry text already contains it anywhere.
void registerKey(const std::string& key);

} // namespace taskKeys
