#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/object/game_object.h"

// Item display names by inventory name ("Data/itemPro"), read once per run into a static
// dictionary; the first row of an id is kept.
class readItemData : public eng::Component {
public:
    static std::map<std::string, std::array<std::string, 3>> langhuageDire; // CN, EN, JP
    static eng::Ref<readItemData> instance;

    // The Chinese name for Chinese, the English one otherwise; "" (silently) for an unknown id.
    static std::string getInfo(const std::string& itemID);
    static void newRead();

    void start() override;
};
