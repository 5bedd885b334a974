#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"

// Dialogue lines by talk id ("Data/talkInfo"), read once per run into a static dictionary. Every
// row is kept: an id holds its rows in table order, one per country.
class talkInfos : public eng::Component {
public:
    using Rows = std::vector<std::pair<std::string, std::vector<std::string>>>; // country, lines
    static std::map<std::string, Rows> langhuageDire;

    // The lines of talk `time` in the device language, or null when missing.
    static const std::vector<std::string>* getTalkList(int time);
    static void newRead();

    void start() override { newRead(); }
};
