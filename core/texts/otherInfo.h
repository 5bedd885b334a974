#pragma once
#include <string>

#include "core/texts/TextTable.h"
#include "engine/object/game_object.h"

// Interface texts by numeric id ("Data/OtherInfo"), read once per run into a static dictionary. The first
// loader to come alive reads the table; a lookup before that finds nothing.
class otherInfo : public eng::Component {
public:
    static KeyedTexts langhuageDire;
    static eng::Ref<otherInfo> instance;

    // The text of row gameID in the device language; "" when missing.
    static std::string getInfo(int gameID);
    // Reads the table when the dictionary is empty.
    static void newRead();

    void awake() override;
};
