/*
 * Flattens a tree of game objects into lists of clipped world rectangles and compares them pair by
 * pair for layout faults. Two recursive walks build the lists, one of what takes taps and one of
 * what is drawn; both skip inactive branches and narrow the visible rect at each mask on the way
 * down. The lists hold raw node pointers and the rects of that moment, so collect them again once
 * the tree moves or changes. The finders append to the caller's lines without clearing them, so
 * several states can share one vector until sortUnique merges it.
 */
#include "tests/scenes/rooms/layout_checks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace layout {

const Rect kScreen{-eng::Canvas::kWidth / 2.f, -eng::Canvas::kHeight / 2.f, eng::Canvas::kWidth / 2.f,
                   eng::Canvas::kHeight / 2.f};
// As a visible rect this cuts nothing off, so nodes scrolled off the screen still count.
const Rect kEverywhere{-1e9f, -1e9f, 1e9f, 1e9f};

// Takes the smallest upright box around the four transformed corners, so a turned node gets more
// than its own area: 100 x 100 turned by 45 degrees gives about 141 x 141.
Rect worldBounds(const eng::GameObject& o) {
    const eng::Affine2 m = o.transform().worldMatrix();
    const eng::Vec2 half = o.transform().size() * 0.5f;
    // Starts inside out, so the first corner replaces all four sides.
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            const eng::Vec2 p = m.apply({half.x * sx, half.y * sy});
            r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x), std::max(r.top, p.y)};
        }
    return r;
}

// Rects that lie apart give an inverted result, which hasArea rejects: 0..10 with 20..30 gives
// 20..10, a width of -10. Clipping it further cannot make it valid again, since left only grows
// and right only shrinks.
Rect clip(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}
bool hasArea(const Rect& r) { return r.right - r.left > kSliver && r.top - r.bottom > kSliver; }
// Looks at size alone, so a full-size node that has been moved aside still counts.
bool coversCanvas(const Rect& r) {
    return r.right - r.left >= eng::Canvas::kWidth && r.top - r.bottom >= eng::Canvas::kHeight;
}

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.left << ".." << r.right << " x " << r.bottom << ".." << r.top << "]";
    return s.str();
}

// The node itself counts, and a null node gives false, so a raycast that hit nothing can be passed
// straight in.
bool within(const eng::GameObject* node, const eng::GameObject& of) {
    for (; node; node = node->parent())
        if (node == &of) return true;
    return false;
}

bool isAncestor(const eng::GameObject* a, const eng::GameObject* of) { return of && of != a && within(of, *a); }

std::string pathOf(const eng::GameObject& o) {
    std::string name = o.name();
    if (const eng::GameObject* p = o.parent()) {
        int same = 0, index = 0;
        for (int i = 0; i < p->childCount(); ++i) {
            // Read before the count below goes up, so the index starts at zero: of the children
            // item, lamp, item, the last becomes "item[1]". Inactive siblings count too, which
            // keeps paths the same when nodes are switched on or off.
            if (p->child(i) == &o) index = same;
            if (p->child(i)->name() == o.name()) ++same;
        }
        if (same > 1) name += "[" + std::to_string(index) + "]";
        return pathOf(*p) + "/" + name;
    }
    return name;
}

namespace {

template <class C>
bool hasActive(const eng::GameObject& o) {
    for (const auto& c : o.components())
        if (c && c->isActiveAndEnabled() && dynamic_cast<const C*>(c.get())) return true;
    return false;
}

const eng::Graphic* activeGraphic(const eng::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<const eng::Graphic*>(c.get()); g && c->isActiveAndEnabled()) return g;
    return nullptr;
}

bool takesHits(const eng::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<const eng::Graphic*>(c.get()); g && g->raycastTarget && c->isActiveAndEnabled())
            return true;
    return false;
}

const eng::GameObject* tapHandler(const eng::GameObject* o) {
    for (; o; o = o->parent())
        if (hasActive<eng::IPointerClickHandler>(*o) || hasActive<eng::IPointerDownHandler>(*o)) return o;
    return nullptr;
}

// `visible` is passed by value, so a mask narrows it for its own node and subtree but not for its
// siblings. A node that is not listed itself still has its children walked.
void collectTappables(const eng::GameObject& o, Rect visible, std::vector<Tappable>& out) {
    if (!o.activeInHierarchy()) return;
    const Rect r = worldBounds(o);
    if (hasActive<eng::RectMask2D>(o)) visible = clip(visible, r);
    const Rect shown = clip(r, visible);
    // The canvas test uses the unclipped rect, so a full-canvas node under a small mask is still
    // left out.
    if (!coversCanvas(r) && hasArea(shown) && takesHits(o))
        if (const eng::GameObject* h = tapHandler(&o)) out.push_back({&o, h, pathOf(o), shown});
    for (int i = 0; i < o.childCount(); ++i) collectTappables(*o.child(i), visible, out);
}

bool related(const Tappable& a, const Tappable& b) {
    return a.handler == b.handler || isAncestor(a.node, b.node) || isAncestor(b.node, a.node);
}

bool shows(const eng::Graphic& g) {
    if (auto* t = dynamic_cast<const eng::Text*>(&g)) return t->alpha() > 0 && !t->plainText().empty();
    return g.alpha() > 0;
}

// Uses the world matrix, so a turned ancestor counts as well. A half turn leaves both terms near
// zero and passes as upright, which is right because its bounds still fit exactly.
bool turned(const eng::GameObject& o) {
    const eng::Affine2 m = o.transform().worldMatrix();
    return std::abs(m.b) > 1e-3f || std::abs(m.c) > 1e-3f;
}

// Adds a parent before its children and siblings in child order; drawIndex and onOwnBackdrop rely
// on that order.
void collectParts(const eng::GameObject& o, Rect visible, std::vector<Part>& out) {
    if (!o.activeInHierarchy()) return;
    const Rect r = worldBounds(o);
    if (hasActive<eng::RectMask2D>(o)) visible = clip(visible, r);
    const Rect shown = clip(r, visible);
    const eng::Graphic* g = activeGraphic(o);
    // An invisible graphic that takes taps is listed too, but as neither label nor opaque.
    if (g && !coversCanvas(r) && hasArea(shown) && (shows(*g) || takesHits(o)))
        out.push_back({&o, pathOf(o), shown, dynamic_cast<const eng::Text*>(g) && shows(*g), takesHits(o), turned(o),
                       !dynamic_cast<const eng::Text*>(g) && g->alpha() >= 0.5f});
    for (int i = 0; i < o.childCount(); ++i) collectParts(*o.child(i), visible, out);
}

bool hasModal(const eng::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (takesHits(o) && coversCanvas(worldBounds(o))) return true;
    for (int i = 0; i < o.childCount(); ++i)
        if (hasModal(*o.child(i))) return true;
    return false;
}

} // namespace

std::vector<Tappable> tappablesOf(const eng::GameObject& root, const Rect& visible) {
    std::vector<Tappable> out;
    collectTappables(root, visible, out);
    return out;
}

void findOverlaps(const std::vector<Tappable>& a, const std::vector<Tappable>* b, std::vector<std::string>& found) {
    for (size_t i = 0; i < a.size(); ++i) {
        const std::vector<Tappable>& others = b ? *b : a;
        // Within one list each pair comes up once; against a second list, every entry must be
        // compared.
        for (size_t j = b ? 0 : i + 1; j < others.size(); ++j) {
            const Tappable& x = a[i];
            const Tappable& y = others[j];
            if (x.node == y.node || related(x, y) || !hasArea(clip(x.rect, y.rect))) continue;
            found.push_back(x.path + " " + describe(x.rect) + " overlaps " + y.path + " " + describe(y.rect));
        }
    }
}

namespace {
// Scenery a button is meant to sit on: a strip as wide or tall as the screen, or a track thinner
// than the button that slides along it.
bool backdropFor(const Rect& picture, const Rect& button) {
    const float w = picture.right - picture.left, h = picture.top - picture.bottom;
    const Rect& s = kScreen;
    if (w + kSliver >= s.right - s.left || h + kSliver >= s.top - s.bottom) return true;
    // One smaller side is enough: a 400 x 20 track passes under a 60 x 60 button because 20 < 60.
    return w < button.right - button.left || h < button.top - button.bottom;
}

size_t drawIndex(const std::vector<Part>& parts, const eng::GameObject* node) {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].node == node) return i;
    // A node not in the list, such as one off the screen, counts as drawn after every part.
    return parts.size();
}
} // namespace

void findHalfCovered(const std::vector<Part>& parts, const std::vector<Tappable>& tappables,
                     std::vector<std::string>& found) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        // Pictures that lead to a tap handler are left to findOverlaps.
        if (!p.opaque || p.label || (p.hits && tapHandler(p.node))) continue;
        for (const Tappable& t : tappables) {
            if (isAncestor(p.node, t.node) || isAncestor(t.node, p.node) || isAncestor(p.node, t.handler)) continue;
            if (!hasArea(clip(p.rect, t.rect)) || t.rect.contains(p.rect) || p.rect.contains(t.rect)) continue;
            // Only scenery drawn before the button is excused; the same strip drawn after it is
            // reported.
            if (i < drawIndex(parts, t.node) && backdropFor(p.rect, t.rect)) continue;
            found.push_back(p.path + " " + describe(p.rect) + " lies partly over " + t.path + " " + describe(t.rect));
        }
    }
}

bool reachable(GameHarness& game, const Tappable& t) {
    const Rect& r = t.rect;
    // Tries 25 points from 5% to 95% of each side and stops at the first hit on the handler or
    // anything below it.
    for (float fx : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f})
        for (float fy : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
            const eng::Vec2 at{r.left + (r.right - r.left) * fx, r.bottom + (r.top - r.bottom) * fy};
            if (within(game.pointer().raycast(at), *t.handler)) return true;
        }
    return false;
}

std::vector<Part> partsOf(const eng::GameObject& root) {
    std::vector<Part> out;
    collectParts(root, kScreen, out);
    return out;
}

bool hasModalMask(const eng::GameObject& root) { return hasModal(root); }

bool onOwnBackdrop(const std::vector<Part>& parts, size_t index, const Rect& area) {
    // One part must hold the whole area; two plates side by side do not add up. Turned parts are
    // skipped because their bounds reach past what they really cover.
    for (size_t j = 0; j < index && j < parts.size(); ++j)
        if (parts[j].opaque && !parts[j].rotated && parts[j].rect.contains(area)) return true;
    return false;
}

void findCoveredLabels(const std::vector<Part>& parts, std::vector<std::string>& found) {
    for (const Part& label : parts) {
        if (!label.label || label.rotated) continue;
        for (const Part& other : parts) {
            if (other.rotated) continue;
            if (other.node == label.node || isAncestor(other.node, label.node) || isAncestor(label.node, other.node))
                continue;
            // Drawing order plays no part here: a label spanning 0..100 passes on a plate spanning
            // -10..110 but is reported on one spanning 0..90.
            if (!hasArea(clip(label.rect, other.rect)) || other.rect.contains(label.rect)) continue;
            found.push_back("label " + label.path + " " + describe(label.rect) + " is partly under " + other.path + " " +
                            describe(other.rect));
        }
    }
}

void sortUnique(std::vector<std::string>& lines) {
    std::sort(lines.begin(), lines.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

eng::testing::HarnessOptions inLanguage(const std::string& lang) {
    eng::testing::HarnessOptions o;
    o.language = lang;
    return o;
}

Level::Level(const std::string& lang) : GameHarness(inLanguage(lang)) {
    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
    enterLevel(1);
}

void widestCounters() {
    auto& gm = GameManager::GetInstance();
    // Both calls are given the difference to the target, not the target: with 120 gold held, this
    // passes 99879.
    gm.setGoldCount(kWidestGold - gm.getGoldCount());
    gm.ChangeTipsCount(kWidestTips - gm.getTipsCount());
}

std::vector<std::string> levelViews() {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) / "game1/scene"))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    // Directory order is unspecified; sorting makes each run visit the views in the same order.
    std::sort(names.begin(), names.end());
    return names;
}

// Searching back from position 0 can match only at the start, so this is a prefix test.
bool isRoom(const std::string& view) { return view.rfind("scene", 0) == 0; }

} // namespace layout
