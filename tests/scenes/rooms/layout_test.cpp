// What the sample level lays out must stay within a player's reach: no HUD button over a room's
// hotspot, no talk button over a view's back button, no two tappable nodes of a view or the HUD on
// top of each other, and every label inside its own box, in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#if GAME_WITH_SDL
#include "engine/render/text_renderer.h"
#endif
#include "scenes/rooms/gameSceneManager.h"
#include "tests/support/game_harness.h"

namespace {

struct Rect {
    float left, bottom, right, top;
    bool overlaps(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Rect worldRect(const eng::GameObject& o) {
    const eng::Vec3 p = o.transform().position();
    const eng::Vec3 s = o.transform().lossyScale();
    const eng::Vec2 size = o.transform().size();
    const float w = size.x * s.x / 2, h = size.y * s.y / 2;
    return {p.x - w, p.y - h, p.x + w, p.y + h};
}

bool within(const eng::GameObject* hit, const eng::GameObject& node) {
    for (; hit; hit = hit->parent())
        if (hit == &node) return true;
    return false;
}

eng::testing::HarnessOptions inLanguage(const std::string& lang) {
    eng::testing::HarnessOptions o;
    o.language = lang;
    return o;
}

struct Level : GameHarness {
    explicit Level(const std::string& lang = "zh") : GameHarness(inLanguage(lang)) {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
        enterLevel(1);
    }
};

} // namespace

TEST(SampleLayout, EveryHotspotOfTheRoomsTakesTapsOverItsWholeArea) {
    Level game;
    for (const std::string room : {"scene1", "scene2"}) {
        eng::GameObject* view = gameSceneManager::instance->showPanel(room, true, true);
        ASSERT_NE(view, nullptr);
        game.advance(0.5);
        for (int i = 0; i < view->childCount(); ++i) {
            eng::GameObject& spot = *view->child(i);
            if (spot.name().rfind("btn_", 0) != 0 || !spot.activeInHierarchy()) continue;
            const Rect r = worldRect(spot);
            // A grid of points inset from the edges.
            for (float fx : {0.1f, 0.5f, 0.9f})
                for (float fy : {0.1f, 0.5f, 0.9f}) {
                    const eng::Vec2 at{r.left + (r.right - r.left) * fx, r.bottom + (r.top - r.bottom) * fy};
                    eng::GameObject* hit = game.pointer().raycast(at);
                    EXPECT_TRUE(within(hit, spot)) << room << "/" << spot.name() << " at (" << at.x << ", " << at.y
                                                   << ") is under " << (hit ? hit->path() : "nothing");
                }
        }
    }
}

TEST(SampleLayout, TheTalksContinueButtonLeavesTheViewsBackButtonFree) {
    Level game;
    eng::GameObject* talk = eng::Resources::instantiate("Prefabs/public/talkPanel", game.find("Canvas_ui/Root"));
    ASSERT_NE(talk, nullptr);
    const Rect next = worldRect(game.get("Canvas_ui/Root/talkPanel(Clone)/next"));
    for (const std::string view : {"s1_guizi5", "s2_guizi1", "s2_guizi6"}) {
        eng::GameObject* shown = gameSceneManager::instance->showPanel(view, false, true);
        ASSERT_NE(shown, nullptr);
        eng::GameObject* back = shown->findChild("return");
        ASSERT_NE(back, nullptr) << view;
        EXPECT_FALSE(next.overlaps(worldRect(*back))) << view;
    }
}

namespace {

// ---- the whole level, view by view -------------------------------------------------------------
//
// A tappable node is an active node with an enabled raycast-target graphic whose taps reach an
// active down or click handler (on the node or an ancestor); its rect is its world bounds clipped by
// the rect masks above it. Not buttons: a node as large as the whole canvas (a view's background, a
// popup's modal mask). Two tappable nodes overlap when their rects share more than a sliver of area,
// except when one lies inside the other in the tree (a part of its own button) or both hand their
// taps to the same handler (parts of one control).
// What is checked in each view: the view's own subtree over its whole extent (a street that scrolls
// included) and the level HUD (the Canvas_ui tree) where it is on screen, once with the HUD's button
// bars out, as the level opens, and once after they slid away; then the talk panel on its own. Each
// view is checked as it opens, before a player changes anything in it.

constexpr float kSliver = 0.5f;

Rect worldBounds(const eng::GameObject& o) {
    const eng::Affine2 m = o.transform().worldMatrix();
    const eng::Vec2 half = o.transform().size() * 0.5f;
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            const eng::Vec2 p = m.apply({half.x * sx, half.y * sy});
            r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x), std::max(r.top, p.y)};
        }
    return r;
}

Rect clip(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}
bool hasArea(const Rect& r) { return r.right - r.left > kSliver && r.top - r.bottom > kSliver; }

const Rect kScreen{-eng::Canvas::kWidth / 2.f, -eng::Canvas::kHeight / 2.f, eng::Canvas::kWidth / 2.f,
                   eng::Canvas::kHeight / 2.f};

const Rect kEverywhere{-1e9f, -1e9f, 1e9f, 1e9f};

template <class C>
bool hasActive(const eng::GameObject& o) {
    for (const auto& c : o.components())
        if (c && c->isActiveAndEnabled() && dynamic_cast<const C*>(c.get())) return true;
    return false;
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

bool isAncestor(const eng::GameObject* a, const eng::GameObject* of) {
    for (const eng::GameObject* p = of ? of->parent() : nullptr; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// The node's path, with the sibling index after a name its parent holds more than once ("item[2]").
std::string pathOf(const eng::GameObject& o) {
    std::string name = o.name();
    if (const eng::GameObject* p = o.parent()) {
        int same = 0, index = 0;
        for (int i = 0; i < p->childCount(); ++i) {
            if (p->child(i) == &o) index = same;
            if (p->child(i)->name() == o.name()) ++same;
        }
        if (same > 1) name += "[" + std::to_string(index) + "]";
        return pathOf(*p) + "/" + name;
    }
    return name;
}

struct Tappable {
    const eng::GameObject* node;
    const eng::GameObject* handler;
    std::string path;
    Rect rect;
};

void collectTappables(const eng::GameObject& o, Rect visible, std::vector<Tappable>& out) {
    if (!o.activeInHierarchy()) return;
    const Rect r = worldBounds(o);
    if (hasActive<eng::RectMask2D>(o)) visible = clip(visible, r);
    const Rect shown = clip(r, visible);
    const bool wholeCanvas = r.right - r.left >= eng::Canvas::kWidth && r.top - r.bottom >= eng::Canvas::kHeight;
    if (!wholeCanvas && hasArea(shown) && takesHits(o))
        if (const eng::GameObject* h = tapHandler(&o)) out.push_back({&o, h, pathOf(o), shown});
    for (int i = 0; i < o.childCount(); ++i) collectTappables(*o.child(i), visible, out);
}

std::vector<Tappable> tappablesOf(const eng::GameObject& root, const Rect& visible = kScreen) {
    std::vector<Tappable> out;
    collectTappables(root, visible, out);
    return out;
}

bool related(const Tappable& a, const Tappable& b) {
    return a.handler == b.handler || isAncestor(a.node, b.node) || isAncestor(b.node, a.node);
}

bool overlap(const Tappable& a, const Tappable& b) { return hasArea(clip(a.rect, b.rect)); }

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.left << ".." << r.right << " x " << r.bottom << ".." << r.top << "]";
    return s.str();
}

// Every overlapping pair within `a`, or (with `b`) between `a` and `b`, one line each.
void findOverlaps(const std::vector<Tappable>& a, const std::vector<Tappable>* b, std::vector<std::string>& found) {
    for (size_t i = 0; i < a.size(); ++i) {
        const std::vector<Tappable>& others = b ? *b : a;
        for (size_t j = b ? 0 : i + 1; j < others.size(); ++j) {
            const Tappable& x = a[i];
            const Tappable& y = others[j];
            if (x.node == y.node || related(x, y) || !overlap(x, y)) continue;
            found.push_back(x.path + " " + describe(x.rect) + " overlaps " + y.path + " " + describe(y.rect));
        }
    }
}

// ---- labels ------------------------------------------------------------------------------------
//
// A visible label (an active, enabled Text with something to show and some opacity, anywhere in a
// view, on screen in the HUD) fits when the game window's own line breaking at its font size needs
// no more height than its rect has, and no word of it is wider than the rect (the breaker would cut
// it mid-word).

#if GAME_WITH_SDL
bool cjkLead(unsigned char c) { return c >= 0xE0; }

// Runs of characters the breaker keeps together: Latin words and numbers, split at spaces, line
// feeds and wide characters (CJK and its punctuation, three bytes or more in UTF-8).
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (c == ' ' || c == '\n' || cjkLead(c)) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += s.substr(i, len);
        }
        i += len;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string labelProblem(eng::TextRenderer& font, const eng::Text& t) {
    const eng::Vec2 box = t.transform().size();
    std::ostringstream why;
    for (const std::string& w : words(t.plainText()))
        if (font.measure(w, t.fontSize) > box.x + kSliver) {
            why << "\"" << w << "\" is " << font.measure(w, t.fontSize) << " wide";
            break;
        }
    const auto lines = font.layout(t.runs(), t.fontSize, box.x);
    const float height = static_cast<float>(lines.size() * font.lineSkip(t.fontSize));
    if (height > box.y + kSliver)
        why << (why.tellp() > 0 ? ", " : "") << lines.size() << " line(s) are " << height << " high";
    if (why.tellp() == 0) return {};
    return "\"" + t.plainText() + "\" at size " + std::to_string(t.fontSize) + " in a " +
           std::to_string(static_cast<int>(box.x)) + "x" + std::to_string(static_cast<int>(box.y)) + " box: " +
           why.str();
}

void findLabelProblems(eng::TextRenderer& font, const eng::GameObject& o, std::vector<std::string>& found,
                       const Rect& visible = kScreen) {
    if (!o.activeInHierarchy()) return;
    if (auto* t = o.getComponent<eng::Text>(); t && t->isActiveAndEnabled() && t->alpha() > 0 &&
                                               !t->plainText().empty() && hasArea(clip(worldBounds(o), visible)))
        if (std::string why = labelProblem(font, *t); !why.empty()) found.push_back(pathOf(o) + ": " + why);
    for (int i = 0; i < o.childCount(); ++i) findLabelProblems(font, *o.child(i), found, visible);
}
#endif

std::vector<std::string> levelViews() {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) / "game1/scene"))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool isRoom(const std::string& view) { return view.rfind("scene", 0) == 0; }

class SampleLevelLayout : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(SampleLevelLayout, NoTwoTappableNodesOverlapAndEveryLabelFitsItsBox) {
    Level game(GetParam());
    const eng::GameObject& hud = game.get("Canvas_ui");
    ASSERT_TRUE(game.find("Canvas_ui/Root/uiPanel/mask/root/shouqi")->activeInHierarchy());
    const std::vector<Tappable> barsOut = tappablesOf(hud);
    game.advance(3); // the bars slide away
    const std::vector<Tappable> barsAway = tappablesOf(hud);
    ASSERT_FALSE(barsOut.empty());

    std::vector<std::string> overlaps;
    findOverlaps(barsOut, nullptr, overlaps);
    findOverlaps(barsAway, nullptr, overlaps);
#if GAME_WITH_SDL
    eng::TextRenderer font(nullptr, {});
    ASSERT_TRUE(font.available()) << "no CJK font to measure the labels with";
    std::vector<std::string> labels;
    findLabelProblems(font, hud, labels);
#endif
    for (const std::string& name : levelViews()) {
        eng::GameObject* view = gameSceneManager::instance->showPanel(name, isRoom(name), true);
        ASSERT_NE(view, nullptr) << name;
        game.advance(0.5);
        ASSERT_TRUE(view->activeInHierarchy()) << name;
        const std::vector<Tappable> own = tappablesOf(*view, kEverywhere);
        findOverlaps(own, nullptr, overlaps);
        findOverlaps(own, &barsOut, overlaps);
        findOverlaps(own, &barsAway, overlaps);
#if GAME_WITH_SDL
        findLabelProblems(font, *view, labels, kEverywhere);
#endif
    }
    // The talk panel covers the view and the HUD with its own full-screen catcher: only its own
    // buttons and labels meet a player there.
    eng::GameObject* talk = eng::Resources::instantiate("Prefabs/public/talkPanel", game.find("Canvas_ui/Root"));
    ASSERT_NE(talk, nullptr);
    game.advance(0.5);
    findOverlaps(tappablesOf(*talk), nullptr, overlaps);
#if GAME_WITH_SDL
    findLabelProblems(font, *talk, labels);
#endif
    std::sort(overlaps.begin(), overlaps.end());
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());
    for (const std::string& o : overlaps) ADD_FAILURE() << o;
#if GAME_WITH_SDL
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    for (const std::string& l : labels) ADD_FAILURE() << l;
#endif
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SampleLevelLayout, ::testing::Values("zh", "en"));
