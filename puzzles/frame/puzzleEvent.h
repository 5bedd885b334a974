#pragma once
#include <map>
#include <string>
#include <vector>

// The designer-set analytics event of a puzzle: key[i] maps to value[i] up to the shorter list.
std::map<std::string, std::string> puzzleEventParams(const std::vector<std::string>& key,
                                                     const std::vector<std::string>& value);
// Sends the event unless EventName is ""; true when it was sent.
bool sendPuzzleEvent(const std::string& EventName, const std::vector<std::string>& key,
                     const std::vector<std::string>& value);
