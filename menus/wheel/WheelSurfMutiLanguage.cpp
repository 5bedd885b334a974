/*
 * Labels the wheel button once at start, leaving it untouched when the node or its Text component
 * is missing.
 */
#include "menus/wheel/WheelSurfMutiLanguage.h"

#include "engine/ui/text.h"
#include "menus/wheel/WheelLanguage.h"

ENG_REGISTER(WheelSurfMutiLanguage);

void WheelSurfMutiLanguage::start() {
    eng::GameObject* node = text_WheelSurf.get();
    auto* text = node ? node->getComponent<eng::Text>() : nullptr;
    if (!text) return;
    switch (wheelLanguage()) {
    case WheelLanguage::Chinese: text->setText("免费提示"); break;
    case WheelLanguage::Japanese: text->setText("無料提示"); break;
    case WheelLanguage::Other:
        // Only this case changes the font size; Chinese and Japanese keep the label's own.
        text->setText("Free tip");
        text->fontSize = kOtherFontSize;
        break;
    }
}
