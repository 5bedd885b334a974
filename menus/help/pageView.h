#pragma once
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

// What the walkthrough and the open-page viewer share: drawing one page into a counter, a
// picture and a hint text.
namespace pageView {

void setShown(eng::GameObject* node, bool on);
// The counter (the first child of jdRoot) reads position + "/" + count; then the picture
// "help/" + level + "/" + page and its hint. A missing picture leaves picture and hint as they were.
void drawPage(eng::GameObject* jdRoot, eng::GameObject* item1, eng::Text* info, int level, int page, int position,
              int count);

} // namespace pageView
