/*
 * Switches between small fixture scenes and checks when the change takes place, what survives it
 * and what a failed load leaves behind. Asking the engine's scene list to load only queues the
 * change, so those tests run a frame before looking at the result. Hook order is read from the
 * shared probe log, and handles tell an old object from a new one at the same path.
 */
#include <gtest/gtest.h>

#include "../probe.h"
#include "engine/testing/harness.h"

using eng::testing::Harness;
using probe::events;

using probe::fixtures;

TEST(Scenes, LoadOnALaterFrameKeepingPersistentRoots) {
    Harness h(fixtures());
    h.loadScene("first");
    auto* keeper = h.find("keeper");
    ASSERT_NE(keeper, nullptr);
    keeper->dontDestroyOnLoad();
    // The second scene has an object at the same path, so only a handle shows that this particular
    // one is gone.
    eng::Ref<eng::GameObject> oldRoot(h.find("Canvas_ui/Root"));
    events().clear();

    h.engine().scenes().loadScene("second");
    EXPECT_TRUE(oldRoot) << "loading waits for a later frame";
    EXPECT_EQ(h.engine().scenes().activeScene(), "first");
    h.frames(1);
    EXPECT_EQ(h.engine().scenes().activeScene(), "second");
    EXPECT_FALSE(oldRoot);
    // The same pointer is expected: the persistent object is carried over, not built again.
    EXPECT_EQ(h.find("keeper"), keeper);
    auto* panelRoot = h.find("Canvas_scene/PanelRoot");
    ASSERT_NE(panelRoot, nullptr);
    // The reference crosses from one root to another, so it can only be resolved within the newly
    // loaded scene.
    EXPECT_EQ(panelRoot->getComponent<probe::Fields>()->target.get(), h.find("Canvas_ui/Root"));
    const std::vector<std::string> expected{"first.disable", "first.destroy", "second.awake", "second.enable"};
    // The old scene is torn down completely before the new one wakes; the first four events are
    // enough to show it.
    EXPECT_EQ(std::vector<std::string>(events().begin(), events().begin() + 4), expected);
}

TEST(Scenes, ABrokenOrMissingSceneLeavesTheCurrentOne) {
    Harness h(fixtures());
    h.loadScene("first");
    h.engine().scenes().loadScene("broken");
    h.frames(1);
    EXPECT_EQ(h.engine().scenes().activeScene(), "first");
    // The failure is found before the old scene is unloaded, so its objects are still there.
    EXPECT_NE(h.find("Canvas_ui/Root"), nullptr);
    EXPECT_TRUE(h.log().contains("scenes/broken.json: node \"Canvas_ui\": unknown component type \"NoSuchThing\""));
    h.engine().scenes().loadScene("nowhere");
    h.frames(1);
    EXPECT_EQ(h.engine().scenes().activeScene(), "first");
    EXPECT_TRUE(h.log().contains("scene \"nowhere\" not found"));
}

TEST(Scenes, FindActiveSkipsHiddenObjects) {
    Harness h(fixtures());
    h.loadScene("first");
    h.find("Canvas_ui/Root")->setActive(false);
    // The plain find sees inactive objects, while findActive skips them; the parent canvas is
    // still active and is found by both.
    EXPECT_NE(h.world().find("Canvas_ui/Root"), nullptr);
    EXPECT_EQ(h.world().findActive("Canvas_ui/Root"), nullptr);
    EXPECT_NE(h.world().findActive("Canvas_ui"), nullptr);
}

namespace {
// Leaves a new root behind when destroyed, as a component might from its onDestroy.
class LeavesARoot : public eng::Component {
public:
    std::string rootName;
    bool persistent = false;
    void onDestroy() override {
        // Runs in the middle of the unload, so the new root appears after the switch has begun.
        auto* o = gameObject().world()->create(rootName);
        if (persistent) o->dontDestroyOnLoad();
    }
};
} // namespace

TEST(Scenes, ObjectsCreatedWhileTheOldSceneUnloadsGoWithIt) {
    Harness h(fixtures());
    h.loadScene("first");
    auto* root = h.find("Canvas_ui/Root");
    // Left non-persistent, so its root counts as part of the old scene although it was created
    // during the teardown.
    root->addComponent<LeavesARoot>()->rootName = "orphan";
    auto* keeper = root->addComponent<LeavesARoot>();
    keeper->rootName = "survivor";
    keeper->persistent = true;

    // The harness call finishes the switch before it returns, so no frame is run here.
    h.loadScene("second");
    EXPECT_EQ(h.find("orphan"), nullptr);
    EXPECT_NE(h.find("survivor"), nullptr) << "marked to survive loads";
    EXPECT_NE(h.find("Canvas_scene/PanelRoot"), nullptr);
}
