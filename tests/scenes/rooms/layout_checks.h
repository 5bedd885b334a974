#pragma once
// Geometry of what a player sees and taps in the sample level, shared by the layout tests: the
// tappable nodes of a tree, which of them a tap can still reach, and the parts a panel draws (how
// its labels read as drawn is drawn_labels.h).
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "tests/support/game_harness.h"

namespace layout {

constexpr float kSliver = 0.5f;

struct Rect {
    float left, bottom, right, top;
    bool overlaps(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool contains(const Rect& o) const {
        return left <= o.left + kSliver && bottom <= o.bottom + kSliver && right + kSliver >= o.right &&
            top + kSliver >= o.top;
    }
};

extern const Rect kScreen;
extern const Rect kEverywhere;

Rect worldBounds(const eng::GameObject& o);
Rect clip(const Rect& a, const Rect& b);
bool hasArea(const Rect& r);
bool coversCanvas(const Rect& r);
std::string describe(const Rect& r);

bool within(const eng::GameObject* node, const eng::GameObject& of);
bool isAncestor(const eng::GameObject* a, const eng::GameObject* of);
// The node's path, with the sibling index after a name its parent holds more than once ("item[2]").
std::string pathOf(const eng::GameObject& o);

// A tappable node is an active node with an enabled raycast-target graphic whose taps reach an
// active down or click handler (on the node or an ancestor); its rect is its world bounds clipped by
// the rect masks above it. Not buttons: a node as large as the whole canvas (a view's background, a
// popup's modal mask).
struct Tappable {
    const eng::GameObject* node;
    const eng::GameObject* handler;
    std::string path;
    Rect rect;
};

std::vector<Tappable> tappablesOf(const eng::GameObject& root, const Rect& visible = kScreen);

// Two tappable nodes overlap when their rects share more than a sliver of area, except when one lies
// inside the other in the tree (a part of its own button) or both hand their taps to the same
// handler (parts of one control). Adds every overlapping pair within `a`, or (with `b`) between `a`
// and `b`, one line each.
void findOverlaps(const std::vector<Tappable>& a, const std::vector<Tappable>* b, std::vector<std::string>& found);

// Whether a tap somewhere on the node still reaches its handler (nothing drawn above swallows
// every tap on it).
bool reachable(GameHarness& game, const Tappable& t);

// What a panel puts on the screen: each active node with an enabled graphic that shows something
// (some opacity) or takes taps, except full-canvas masks, clipped to the screen and its rect masks,
// in drawing order.
struct Part {
    const eng::GameObject* node;
    std::string path;
    Rect rect;
    bool label;   // a text with something to show
    bool hits;    // takes taps
    bool rotated; // its rect is only the bounds of a turned box
    bool opaque;  // hides what is under it (at least half opaque, not a label)
};
std::vector<Part> partsOf(const eng::GameObject& root);
// Whether parts[index] shows over `area` only where an opaque part drawn before it (its window)
// already hides everything under it.
bool onOwnBackdrop(const std::vector<Part>& parts, size_t index, const Rect& area);

// A drawn picture that is no button (a slot frame, an opened cabinet) and lies partly over a
// tappable node of another object hides a piece of it from the player: it must lie wholly inside
// the node (a picture on the button) or wholly around it (a plate the button sits on); scenery
// drawn under a button (a street strip, a slider's track) may run on past it. Adds one line per
// such pair.
void findHalfCovered(const std::vector<Part>& parts, const std::vector<Tappable>& tappables,
                     std::vector<std::string>& found);
// Whether the tree holds an active full-canvas node that takes taps: nothing under it is reachable.
bool hasModalMask(const eng::GameObject& root);

// Labels of `parts` that another part of them covers in part: each label is either clear of the
// panel's other parts or lies wholly on one of them (its backdrop). Turned parts (a wheel's
// sectors) are left out: their bounds say nothing about where they meet.
void findCoveredLabels(const std::vector<Part>& parts, std::vector<std::string>& found);

// Sorted, without repeats: the same fault seen in two states is one line.
void sortUnique(std::vector<std::string>& lines);

eng::testing::HarnessOptions inLanguage(const std::string& lang);

// The sample level, entered as a returning player who has had the aunt's first talks.
struct Level : GameHarness {
    explicit Level(const std::string& lang = "zh");
};

// Gold and hints with as many digits as a player can gather: five for gold, three for hints (the
// sample level pays out a few hundred gold at the very most, far less in hints).
constexpr int kWidestGold = 99999;
constexpr int kWidestTips = 999;
void widestCounters();

// The rooms and close-ups of the sample level, by file name.
std::vector<std::string> levelViews();
bool isRoom(const std::string& view);

} // namespace layout
