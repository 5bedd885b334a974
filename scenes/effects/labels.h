#pragma once
#include "engine/object/game_object.h"

// Labels filled from the interface text table when created. The two evidence headings of the
// case book take their fixed rows whatever the data says.
class showInfoText : public eng::Component {
public:
    int infoID = 0;

    static void reflect(eng::Reflect<showInfoText>& r) { r.field("infoID", &showInfoText::infoID); }
    void awake() override;
};

class showText : public eng::Component {
public:
    int id = 0;

    static void reflect(eng::Reflect<showText>& r) { r.field("id", &showText::id); }
    void awake() override;
};
