/*
 * Implements the text and closing helpers, which accept missing nodes so that callers can pass
 * lookup results directly.
 */
#include "menus/panels/PanelParts.h"

#include "core/audio/audioManager.h"
#include "core/texts/otherInfo.h"
#include "engine/ui/text.h"

namespace PanelParts {

void setText(eng::GameObject* node, const std::string& text) {
    if (!node) return;
    if (auto* t = node->getComponent<eng::Text>()) t->setText(text);
}

void setRow(eng::GameObject* node, int row) { setText(node, otherInfo::getInfo(row)); }

void close(eng::GameObject& panel, eng::GameObject* root, double seconds, bool& closing, bool sound) {
    if (closing) return;
    // Set before the animation starts, so taps during the scale-out neither replay the sound nor
    // start another close.
    closing = true;
    if (sound) audioManager::PlayEffect("music/btnCommon");
    PopupAnim::scaleOutAndDestroy(panel, root, seconds);
}

} // namespace PanelParts
