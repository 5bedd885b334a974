/*
 * Tests the tutorial's trigger zones, the components bound to events, and the saved tutorial
 * flags. For the zones, a Town fixture moves a walker through two trigger colliders one physics
 * step at a time and counts the events that come back over EventCenterManager, while progress is
 * set through GuideManager. The event tests trigger the bus directly and look at which objects
 * remain or appear. The flag test goes from an event to its stored key and back through
 * GuideManager's getters.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/events/EventCenterManager.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideAunt.h"
#include "core/tutorial/GuideKohl.h"
#include "core/tutorial/GuideManager.h"
#include "core/events/PXEventCallDestroy.h"
#include "core/events/PXEventCallOpen.h"
#include "engine/physics/collider2d.h"
#include "engine/storage/prefs.h"

namespace {

// Opened by the aunt's zone while her step is still to be done. The lookups compare whole names,
// so "(Clone)" has to be part of the path.
constexpr const char* k03 = "Canvas_ui/Root/新手教程03_大妈(Clone)";
// Opened by Kohl's zone once the aunt step is passed and until his question is answered.
constexpr const char* k04 = "Canvas_ui/Root/新手教程04_柯尔(Clone)";
// Opened by the aunt's zone after Kohl's answer, until the rod has been given.
constexpr const char* k05 = "Canvas_ui/Root/新手教程05_大妈_钓鱼竿(Clone)";

// Makes a frame as long as a fixed step, so that a position set before frames(1) gets a physics
// step of its own. With longer or shorter frames the steps of a walk would no longer match the
// physics steps.
eng::testing::HarnessOptions oneStepPerFrame() {
    eng::testing::HarnessOptions o;
    o.frameTime = eng::Engine::kFixedStep;
    return o;
}

// The town strip: the aunt's zone at x 0, Kohl's at x 400, and a walker tagged "player".
struct Town : GameHarness {
    eng::GameObject* walker = nullptr;
    // Counts of the three events as received on the bus, so a test sees an event sent twice as
    // well as one not sent.
    int stops = 0, leftHand = 0, rightHand = 0;

    // The tag is a parameter so that a test can send something other than the player through the
    // same zones. The event handlers capture this, which ties them to the address of the fixture.
    explicit Town(const char* tag = "player") : GameHarness(oneStepPerFrame()) {
        zone<GuideAunt>("aunt", 0);
        zone<GuideKohl>("kohl", 400);
        walker = world().create("walker");
        walker->setTag(tag);
        // Moved away before it gets a collider, since a new object placed at x 0 would start
        // inside the aunt's zone. A zone reaches 50 to each side and the walker 10, so they touch
        // when their centres are less than 60 apart.
        walker->transform().setLocalPosition({-300, 0, 0});
        walker->addComponent<eng::BoxCollider2D>()->size = {20, 20};
        auto& bus = EventCenterManager::Instance();
        bus.RegisterEvent(EventName::Move_Stop, [this] { ++stops; });
        bus.RegisterEvent(EventName::NEW_LEFTHAND_SHOW, [this] { ++leftHand; });
        bus.RegisterEvent(EventName::NEW_RIGHTHAND_SHOW, [this] { ++rightHand; });
        // Lets the new objects settle before a test moves the walker.
        frames(2);
    }
    // Builds a trigger zone 100 wide centred on x. The behaviour Z is added last, when the
    // collider already has its size and is a trigger.
    template <class Z>
    void zone(const char* name, float x) {
        auto* z = world().create(name);
        z->transform().setLocalPosition({x, 0, 0});
        auto* c = z->addComponent<eng::BoxCollider2D>();
        c->size = {100, 100};
        c->isTrigger = true;
        z->addComponent<Z>();
    }
    // Walks to x in ten fixed steps.
    void walkTo(float x) {
        // The start is read once, before the loop: interpolating from the moving position would
        // shorten each step. From -300 to 800 a step is 110, giving 30 inside the aunt's zone and
        // 360 inside Kohl's. The touching range is 120 wide, so a walk of more than 1200 could
        // jump over a zone.
        const float from = walker->transform().localPosition().x;
        for (int i = 1; i <= 10; ++i) {
            walker->transform().setLocalPosition({from + (x - from) * i / 10.f, 0, 0});
            frames(1);
        }
    }
    bool shown(const char* path) { return find(path) != nullptr; }
};

} // namespace

// Walks by 70 a step, so -20 and 50 lie in the aunt's zone and 400 ends in Kohl's. The single stop
// belongs to the aunt, and walking on out of her zone asks for the left hand.
TEST(GuideZones, OnAFreshSaveOnlyTheAuntStopsTheWalk) {
    Town town;
    town.walkTo(400); // straight to Kohl, past the aunt
    EXPECT_TRUE(town.shown(k03));
    EXPECT_FALSE(town.shown(k04)) << "Kohl waits for the aunt step";
    EXPECT_EQ(town.stops, 1);
    EXPECT_EQ(town.leftHand, 1) << "leaving the aunt before Kohl's answer";
    EXPECT_EQ(town.rightHand, 0);
}

TEST(GuideZones, AfterTheAuntKohlOpensHisAnimation) {
    Town town;
    // Set after the zones were created, so they must read the progress when the walker enters and
    // not when they are made.
    GuideManager::Instance().PassGuideAunt();
    // Ends in the middle of the aunt's zone, which must stay quiet now that her step is done.
    town.walkTo(0);
    EXPECT_FALSE(town.shown(k03));
    EXPECT_EQ(town.stops, 0);
    town.walkTo(400);
    EXPECT_TRUE(town.shown(k04));
    EXPECT_EQ(town.stops, 1);
    town.walkTo(800);
    EXPECT_EQ(town.rightHand, 0) << "no right hand before his question is answered";
}

// With the question answered the roles change: the aunt opens the rod animation and causes the one
// stop, Kohl opens nothing, and leaving him asks for the right hand.
TEST(GuideZones, AfterKohlsAnswerTheAuntGivesTheRodAndLeavingKohlShowsTheRightHand) {
    Town town;
    GuideManager::Instance().PassGuideAunt();
    GuideManager::Instance().PassGuideKohlSelect();
    town.walkTo(400); // past the aunt
    EXPECT_TRUE(town.shown(k05));
    EXPECT_FALSE(town.shown(k04));
    EXPECT_EQ(town.stops, 1);
    EXPECT_EQ(town.leftHand, 0) << "the answer is given";
    town.walkTo(800);
    EXPECT_EQ(town.rightHand, 1);
}

// Crosses both zones in both directions, since entering and leaving are separate occasions to send
// an event.
TEST(GuideZones, WithTheRodNeitherZoneOpensAnything) {
    Town town;
    auto& g = GuideManager::Instance();
    g.PassGuideAunt();
    g.PassGuideKohlSelect();
    g.PassGuideAuntGetFishingRod();
    town.walkTo(800);
    town.walkTo(-300);
    EXPECT_FALSE(town.shown(k03) || town.shown(k04) || town.shown(k05));
    EXPECT_EQ(town.stops + town.leftHand + town.rightHand, 0);
}

// Uses a fresh save, where a walker tagged "player" would open the aunt's animation. Staying quiet
// is thus due to the tag and not to the progress.
TEST(GuideZones, OnlyThePlayerCounts) {
    Town town("npc");
    town.walkTo(800);
    town.walkTo(-300);
    EXPECT_FALSE(town.shown(k03));
    EXPECT_EQ(town.stops + town.leftHand + town.rightHand, 0);
}

// ---- event-bound components ------------------------------------------------------------------

namespace {
// As scene data places it: the field is set before the object's creation hooks run.
eng::GameObject* destroyedOn(GameHarness& game, const char* name, EventName e) {
    auto* o = game.world().create(name);
    o->setActive(false);
    o->addComponent<PXEventCallDestroy>()->mEventName = e;
    o->setActive(true);
    return o;
}
} // namespace

// Covers three fates of a registration: its event comes, a different event comes, or the object
// goes with its scene before the event does.
TEST(EventBoundObjects, DestroyOnItsEventAndStaySilentOnceTheirSceneIsGone) {
    GameHarness game;
    auto& bus = EventCenterManager::Instance();
    destroyedOn(game, "banner", EventName::Guide_TaskBoos_Close);
    destroyedOn(game, "other", EventName::Move_Start);
    bus.TriggerEvent(EventName::Guide_TaskBoos_Close);
    game.frames(1);
    EXPECT_EQ(game.find("banner"), nullptr);
    EXPECT_NE(game.find("other"), nullptr) << "another event";
    EXPECT_TRUE(game.log().contains("销毁自己"));

    // Leaves with the home scene while still waiting for its event. The trigger after the scene
    // change must not reach it, yet must reach the handler and the object registered later for the
    // same event.
    destroyedOn(game, "stale", EventName::Guide_TaskBoos_Close);
    game.enterLevel(1); // the home scene and its objects go
    int later = 0;
    bus.RegisterEvent(EventName::Guide_TaskBoos_Close, [&] { ++later; });
    destroyedOn(game, "fresh", EventName::Guide_TaskBoos_Close);
    game.log().clear();

    bus.TriggerEvent(EventName::Guide_TaskBoos_Close);
    game.frames(1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(game.find("fresh"), nullptr) << "the new instance registered anew";
    EXPECT_EQ(game.scene(), "gameScene");
    // "fresh" is gone by now; the test's own handler must still be called, so removing an object
    // doesn't clear the event for others.
    bus.TriggerEvent(EventName::Guide_TaskBoos_Close);
    EXPECT_EQ(later, 2);
}

// Probe notes each object's name as it is enabled, which turns the opening order into a list that
// can be compared.
TEST(EventBoundObjects, OpenShowsItsListInOrderSkippingObjectsThatAreGone) {
    GameHarness game;
    std::vector<std::string> shown;
    struct Probe : eng::Component {
        std::vector<std::string>* out = nullptr;
        void onEnable() override {
            // On an active object the hook can run before `out` is assigned, hence the null check.
            if (out) out->push_back(gameObject().name());
        }
    };
    auto* opener = game.world().create("opener");
    opener->setActive(false);
    auto* open = opener->addComponent<PXEventCallOpen>();
    open->mEventName = EventName::NEW_RIGHTHAND_HIDE;
    // Deliberately not in alphabetical order, so the result shows list order and not sorting by
    // name.
    for (const char* n : {"b", "gone", "a"}) {
        auto* o = game.world().create(n);
        o->addComponent<Probe>()->out = &shown;
        o->setActive(false);
        open->goj.emplace_back(o);
    }
    // The entry stays in goj although its object is destroyed; the trigger has to pass over it and
    // go on to "a".
    game.world().destroyImmediate(game.find("gone"));
    opener->setActive(true); // registers on creation
    // Drops names noted during the setup, leaving those enabled by the event.
    shown.clear();
    EventCenterManager::Instance().TriggerEvent(EventName::NEW_RIGHTHAND_HIDE);
    EXPECT_EQ(shown, (std::vector<std::string>{"b", "a"}));
}

// Each step event of the event centre sets its own flag, and only that one; flags outlive the run.
TEST(TutorialFlags, EachStepEventSetsItsOwnKey) {
    // The order must match the getters in `read` below, which are compared by index.
    const std::pair<EventName, const char*> steps[] = {
        {EventName::Guide_GuideAunt, "GuideManager_GuideAunt"},
        {EventName::Guide_GuideKohl_Talk, "GuideManager_GuideKohl_talk"},
        {EventName::Guide_GuideKohl_Select, "GuideManager_GuideKohl_select"},
        {EventName::Guide_Aunt_GetFishingRod, "GuideManager_GuideAuntGetFishingRod"},
        {EventName::Guide_Aunt_GetFishingRod_Talk, "GuideManager_GuideAuntGetFishingRod_Talk_Finish"},
    };
    for (const auto& [event, key] : steps) {
        SCOPED_TRACE(key);
        GameHarness game;
        // Called for its effect alone: the game manager has to exist before the event is
        // triggered.
        GameManager::GetInstance();
        EventCenterManager::Instance().TriggerEvent(event);
        // Checks all five keys after one event, so an event that sets a neighbour's flag too is
        // caught.
        for (const auto& [other, otherKey] : steps)
            EXPECT_EQ(eng::Prefs::getInt(otherKey, 0), otherKey == key ? 1 : 0) << otherKey;
        const auto& g = GuideManager::Instance();
        const bool read[] = {g.IsPassGuideAunt(), g.IsPassGuideKohlTalk(), g.IsPassGuideKohlSelect(),
                             g.IsPassGuideAuntGetFishingRod(), g.IsPassGuideAuntGetFishingRodTalkFinish()};
        for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(read[i], steps[i].second == key) << steps[i].second;
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps the save
        game.restartGame();
        EXPECT_EQ(eng::Prefs::getInt(key, 0), 1) << "kept across runs";
    }
}
