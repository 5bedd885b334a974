// What the sample level lays out must stay within a player's reach: no HUD button over a room's
// hotspot, no talk button over a view's back button.
#include <gtest/gtest.h>

#include <string>

#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "engine/scene/resources.h"
#include "engine/ui/pointer.h"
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

struct Level : GameHarness {
    Level() {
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
