#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"

// The four option texts of each choice ("Data/seleInfo"), read once per run into a static
// dictionary. An id holds its rows in table order, one per country.
class seleInfos : public eng::Component {
public:
    using Rows = std::vector<std::pair<std::string, std::vector<std::string>>>; // country, options A-D
    static std::map<std::string, Rows> langhuageDire;

    // The four options of choice `time` in the device language (empty ones kept), or null.
    static const std::vector<std::string>* getTalkList(int time);
    static void newRead();

    void start() override { newRead(); }
};
