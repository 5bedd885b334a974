#pragma once
#include <map>
#include <string>

#include "engine/object/game_object.h"

// Walkthrough page texts by level and page ("Data/config"), read once per run into a static
// dictionary by the first loader (or the first lookup).
class readTipData : public eng::Component {
public:
    // GameID -> (Page -> (country -> text)).
    using Dict = std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>;
    static Dict langhuageDire;
    static eng::Ref<readTipData> instance;

    // The text of level gameID, page Page in the device language; "" when missing.
    static std::string getInfo(int gameID, int Page);
    // Whether the table has texts for level gameID, page Page.
    static bool hasPage(int gameID, int Page);
    static void newRead();

    void start() override;
};
