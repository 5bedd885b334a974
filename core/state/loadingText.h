#pragma once
#include "engine/object/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

// Dots typed one by one into its own text, over and over.
class loadingText : public eng::Component {
public:
    eng::Ref<eng::Text> tt;
    eng::Tween dt;

    void start() override;
    void onDestroy() override { dt.kill(); }

private:
    void typeDots();
};
