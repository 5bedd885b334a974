#pragma once
// The labels of a screen as the game window draws them: each label's glyphs, found by drawing the
// screen offscreen with the game's own renderer once without any label and once per label, must lie
// on a plain stretch of what is under them (a plate's flat fill, not the edge of a picture or a
// frame), stand out from it by a contrast of 3:1 or more, and share no pixel with another label's
// glyphs. A label filled from the text table that comes out empty is a fault too.
#if GAME_WITH_SDL
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/object/game_object.h"

namespace eng {
class Engine;
class Presenter;
class TextRenderer;
} // namespace eng

namespace layout {

class DrawnLabels {
public:
    DrawnLabels();
    ~DrawnLabels();
    DrawnLabels(const DrawnLabels&) = delete;
    DrawnLabels& operator=(const DrawnLabels&) = delete;

    // Adds one line per fault of the labels now on screen, each followed by `where`; a fault this
    // checker has reported before is not added again. With scopes,
    // only the labels inside them are judged (the others are still drawn and still count as what
    // lies under a label or beside it).
    void check(const std::string& where, std::vector<std::string>& found,
               const std::vector<const eng::GameObject*>& scopes = {});

private:
    bool ready();

    eng::Engine* engine_ = nullptr;
    std::unique_ptr<eng::Presenter> presenter_;
    std::unique_ptr<eng::TextRenderer> font_; // lays the labels out as the painter does, to batch them
    std::set<std::string> seen_;
};

} // namespace layout
#endif
