/*
 * Checks how clicks behave on a button that moves while its popup scales in. A press and release
 * at a point read beforehand miss the button, while the harness's tap by path lands one click.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "../ui/ui_probe.h"

using eng::testing::Harness;
using namespace uiprobe;

namespace {
// A popup scaling in from nothing, with a button off its centre.
struct ScalingPopup {
    eng::GameObject* popup;
    int clicks = 0;
    explicit ScalingPopup(Harness& h) {
        auto* root = canvas(h.world(), "Canvas");
        popup = box(h.world(), "popup", root, {0, 0}, {600, 400});
        auto* btn = box(h.world(), "btn", popup, {0, -150}, {200, 60});
        btn->addComponent<eng::Button>()->onClick.addListener([this] { ++clicks; });
        // The button's centre sits 150 below the popup's, so it travels from -30 at scale 0.2 to
        // -150 at full size, farther than its own height of 60.
        popup->transform().setLocalScale({0.2f, 0.2f, 1});
        eng::Tweens::scale(*popup, 1.0f, 0.4);
        h.frames(1);
    }
};
} // namespace

TEST(Tap, AButtonMovingFromUnderThePressGetsNoClickAndTapAimsAgainWhereItRests) {
    {
        // The inner scope ends this harness before the next one is made.
        Harness h;
        ScalingPopup s(h);
        const eng::Vec2 c = h.find("Canvas/popup/btn")->transform().position().xy();
        h.press(c.x, c.y);
        h.release(c.x, c.y);
        EXPECT_EQ(s.clicks, 0) << "the button has grown away from under the pointer";
    }
    Harness h;
    ScalingPopup s(h);
    h.tap("Canvas/popup/btn");
    EXPECT_EQ(s.clicks, 1);
}
