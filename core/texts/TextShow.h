#pragma once
#include "engine/object/game_object.h"

// A label filled from the interface text table (row textID) on its first frame.
class TextShow : public eng::Component {
public:
    int textID = 0;

    static void reflect(eng::Reflect<TextShow>& r) { r.field("textID", &TextShow::textID); }
    void start() override;
};
