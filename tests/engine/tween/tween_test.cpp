/*
 * Steps a small world frame by frame and checks where tweened values stand and in which frame
 * callbacks run. The tests that need timing use frames of 0.1 s, so a tween of 0.4 s is expected
 * to finish in its fourth frame. A tween is started through Tweens, configured by chained calls on
 * the returned handle, and then moves only as the harness runs frames or the handle is completed.
 * Callbacks capture locals of the test by reference, so counters are declared before the tweens
 * that use them. Ends are compared exactly, points along the way with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using eng::Ease;
using eng::LoopType;
using eng::Tweens;
using eng::Vec3;
using eng::testing::Harness;

namespace {

// Frames of a tenth of a second, so tween times land on whole frames.
eng::testing::HarnessOptions tenthFrames() {
    eng::testing::HarnessOptions o;
    o.frameTime = 0.1;
    return o;
}

float x(eng::GameObject* o) { return o->transform().localPosition().x; }

// Starts a tween from its own update, and another from that tween's completion.
class Starter : public eng::Component {
public:
    // -1 stands for "has not run", which no expected frame number equals.
    long long completedAt = -1, chainedAt = -1;
    void update() override {
        // update runs again in later frames, so this keeps the chain from being started more than
        // once. The move of 0.1 s made in frame 1 completes in frame 1, and the delay made in that
        // completion runs out in frame 2.
        if (eng::Time::frameCount() != 1) return;
        Tweens::moveLocalX(gameObject(), 1, 0.1).onComplete([this] {
            completedAt = eng::Time::frameCount();
            Tweens::delay(gameObject(), 0.1).onComplete([this] { chainedAt = eng::Time::frameCount(); });
        });
    }
};

} // namespace

// One ease with the position expected from it. The overshoot shapes the Back eases: OutBack gives
// 108.77 halfway with 1.70158 and 125 with 3.
struct EaseCase {
    Ease ease;
    float overshoot;
    float atHalf; // x of a 0 -> 100 move halfway through
};

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEase, MidPointAndEndValue) {
    const EaseCase c = GetParam();
    Harness h(tenthFrames());
    auto* o = h.world().create("o");
    int completed = 0;
    long long completedFrame = -1;
    Tweens::moveLocalX(*o, 100, 1.0).ease(c.ease, c.overshoot).onComplete([&] {
        ++completed;
        completedFrame = eng::Time::frameCount();
    });
    h.frames(5);
    EXPECT_NEAR(x(o), c.atHalf, 1e-3);
    // Nine frames make 0.9 s of 1.0 s. The position is checked for being different from 100, not
    // below it, because OutBack is past the target by then, at about 101.4.
    h.frames(4);
    EXPECT_EQ(completed, 0);
    EXPECT_NE(x(o), 100.f);
    h.frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedFrame, 10) << "completes in the frame its time runs out";
    // Exact on purpose: the last step must give the target itself, without interpolation rounding.
    EXPECT_EQ(x(o), 100.f);
    // Extra frames show that a finished tween neither completes again nor moves the object.
    h.frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(x(o), 100.f);
}

// Midpoints follow from the ease formulas at t = 0.5. OutQuad is 1 - 0.5 * 0.5 = 0.75, so 75.
// InBack with s = 1.70158 is t * t * ((s + 1) * t - s) = 0.25 * -0.35079, so -8.76975. OutBack
// with s = 3 is 1 - 4 * 0.125 + 3 * 0.25 = 1.25, so 125.
INSTANTIATE_TEST_SUITE_P(Eases, TweenEase,
                         ::testing::Values(EaseCase{Ease::Linear, 1.70158f, 50.f}, EaseCase{Ease::OutQuad, 1.70158f, 75.f},
                                           EaseCase{Ease::InBack, 1.70158f, -8.76975f},
                                           EaseCase{Ease::OutBack, 1.70158f, 108.76975f},
                                           EaseCase{Ease::OutBack, 3.f, 125.f}, EaseCase{Ease::InOutSine, 1.70158f, 50.f}));

TEST(Tween, DefaultEaseIsOutQuad) {
    Harness h(tenthFrames());
    auto* o = h.world().create("o");
    Tweens::moveLocalX(*o, 100, 1.0);
    h.frames(5);
    // A linear move would be at 50 here.
    EXPECT_NEAR(x(o), 75.f, 1e-3);
}

TEST(Tween, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Harness h(tenthFrames());
    auto* o = h.world().create("o");
    long long completedFrame = -1;
    Tweens::moveLocal(*o, {100, 50, 0}, 0.4).ease(Ease::Linear).delay(0.2).onComplete([&] {
        completedFrame = eng::Time::frameCount();
    });
    h.frames(1);
    o->transform().setLocalPosition({20, 10, 0}); // moved while the tween waits
    h.frames(1);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{20, 10, 0}));
    h.frames(2);
    // Half of the 0.4 s has passed since the delay ended, so x is 20 + 80 / 2 = 60 and y is 10 +
    // 40 / 2 = 30. A start value read when the tween was made would give 50 and 25.
    EXPECT_NEAR(x(o), 60.f, 1e-3);
    EXPECT_NEAR(o->transform().localPosition().y, 30.f, 1e-3);
    h.frames(2);
    // Two frames of delay plus four of movement.
    EXPECT_EQ(completedFrame, 6);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{100, 50, 0}));
}

TEST(Tween, StartsInTheFrameItWasMadeBeforeTheTweenPhase) {
    Harness h(tenthFrames());
    auto* s = h.world().create("s")->addComponent<Starter>();
    h.frames(3);
    EXPECT_EQ(s->completedAt, 1) << "made in update, advanced by that frame's dt";
    EXPECT_EQ(s->chainedAt, 2) << "made in a completion, first advanced in the next frame";
}

// Several tweens run on one object at once, each on its own property. Position starts at three
// different values so that a move along y that disturbed x or z would be noticed.
TEST(Tween, EveryKindReachesItsEndValue) {
    Harness h(tenthFrames());
    auto* o = h.world().create("o");
    auto* img = h.world().create("img")->addComponent<eng::Image>();
    auto* txt = h.world().create("txt")->addComponent<eng::Text>();
    auto* spr = h.world().create("spr")->addComponent<eng::SpriteRenderer>();
    o->transform().setLocalPosition({1, 2, 3});
    Tweens::moveLocalY(*o, -40, 0.3);
    Tweens::rotateZ(*o, 90, 0.3);
    Tweens::scale(*o, 2.f, 0.3);
    Tweens::color(*img, {1, 0, 0, 0.5f}, 0.3);
    Tweens::fade(*txt, 0.25f, 0.3);
    Tweens::color(*spr, {0, 1, 0, 1}, 0.3);
    // The delay puts the fade after the colour tween on the same sprite, as both write alpha. The
    // final colour keeps the green that the first one left, so the fade changes alpha alone.
    Tweens::fade(*spr, 0.f, 0.3).delay(0.3);
    h.frames(1);
    EXPECT_GT(o->transform().localRotationZ(), 0.f);
    EXPECT_LT(img->color.g, 1.f);
    h.frames(2);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{1, -40, 3}));
    EXPECT_EQ(o->transform().localRotationZ(), 90.f);
    EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(img->color, (eng::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(txt->color, (eng::Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(spr->color, (eng::Color{0, 1, 0, 1}));
    h.frames(3);
    EXPECT_EQ(spr->color, (eng::Color{0, 1, 0, 0}));
    // Finished tweens must leave the runner, not just stop moving.
    EXPECT_EQ(h.engine().ext<eng::TweenRunner>().count(), 0u);
}

TEST(Tween, LoopsRestartOrYoyo) {
    Harness h(tenthFrames());
    auto* a = h.world().create("a");
    auto* b = h.world().create("b");
    int doneA = 0, doneB = 0;
    Tweens::moveLocalX(*a, 100, 0.4).ease(Ease::Linear).loops(2).onComplete([&] { ++doneA; });
    Tweens::moveLocalX(*b, 100, 0.4).ease(Ease::Linear).loops(2, LoopType::Yoyo).onComplete([&] { ++doneB; });
    h.frames(3);
    // 0.3 s of a 0.4 s cycle. Both loop types run the first cycle forwards, so they agree until it
    // ends.
    EXPECT_NEAR(x(a), 75.f, 1e-3);
    EXPECT_NEAR(x(b), 75.f, 1e-3);
    h.frames(2); // 0.1 s into the second cycle
    // A quarter into the second cycle, Restart has begun again from 0 and stands at 25, while Yoyo
    // is on its way back from 100 and stands at 75.
    EXPECT_NEAR(x(a), 25.f, 1e-3);
    EXPECT_NEAR(x(b), 75.f, 1e-3);
    h.frames(2);
    // Seven of eight frames are done and one full cycle is behind, so completion belongs to the
    // whole set of loops, not to each cycle.
    EXPECT_EQ(doneA + doneB, 0);
    h.frames(1);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(x(a), 100.f);
    EXPECT_EQ(x(b), 0.f) << "an even number of yoyo cycles ends where it began";
}

TEST(Tween, EndlessLoopsRunUntilKilled) {
    Harness h(tenthFrames());
    auto* o = h.world().create("o");
    int completed = 0, killed = 0;
    auto t = Tweens::moveLocalX(*o, 100, 0.4).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    t.onComplete([&] { ++completed; }).onKill([&] { ++killed; });
    h.advance(10.1); // 25 cycles and a quarter: going backwards
    EXPECT_TRUE(t.active());
    // 10.1 / 0.4 = 25.25. Cycles count from 0, so the one under way is number 25, an odd one that
    // runs from 100 to 0, and a quarter of it leaves x at 75.
    EXPECT_NEAR(x(o), 75.f, 1e-2);
    EXPECT_EQ(Tweens::kill(*o), 1);
    EXPECT_FALSE(t.active());
    h.frames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_NEAR(x(o), 75.f, 1e-2) << "a kill leaves the value where it was";
}

TEST(Tween, DestroyedTargetDropsItsTweensWithoutCompleting) {
    Harness h(tenthFrames());
    auto* parent = h.world().create("parent");
    auto* child = h.world().create("child", parent);
    auto* img = h.world().create("img")->addComponent<eng::Image>();
    auto* keep = h.world().create("keep");
    int completed = 0, killed = 0;
    // Only this tween has an onKill, so the final count of 1 shows that losing its target runs
    // onKill, while onComplete stays silent.
    auto move = Tweens::moveLocalX(*child, 100, 0.5).onComplete([&] { ++completed; }).onKill([&] { ++killed; });
    auto tint = Tweens::color(*img, {0, 0, 0, 0}, 0.5).onComplete([&] { ++completed; });
    auto wait = Tweens::delay(*keep, 0.5).onComplete([&] { ++completed; });
    h.frames(2);
    h.world().destroy(parent); // deferred to the end of the frame: the child goes with it
    h.world().destroy(img);
    h.frames(1);
    EXPECT_FALSE(move.active());
    EXPECT_FALSE(tint.active());
    // Unlike destroy, this takes effect at once, so the handle must be inactive before another
    // frame runs.
    h.world().destroyImmediate(keep);
    EXPECT_FALSE(wait.active());
    move.complete(); // nothing left to complete
    // Well past the 0.5 s of all three tweens, so a completion still pending would have been
    // counted.
    h.frames(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(h.engine().ext<eng::TweenRunner>().count(), 0u);
}

TEST(Tween, CompleteNowJumpsToTheEndAndCompletesOnce) {
    Harness h(tenthFrames());
    auto* o = h.world().create("o");
    int completed = 0, killed = 0;
    auto t = Tweens::moveLocalX(*o, 100, 1.0).delay(0.5).onComplete([&] { ++completed; }).onKill([&] { ++killed; });
    h.frames(2);
    // Only 0.2 s have passed, so the tween is still inside its delay. Completing skips the rest of
    // the delay as well as the movement.
    t.complete();
    EXPECT_EQ(x(o), 100.f);
    EXPECT_EQ(completed, 1);
    t.complete();
    t.kill(true);
    // 2 s is more than delay and duration together, so the original schedule cannot complete it a
    // second time. onKill is also counted once for a tween that ended by completing.
    h.frames(20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.active());
}

TEST(Tween, KillByTargetWithOrWithoutCompleting) {
    Harness h(tenthFrames());
    auto* a = h.world().create("a");
    auto* img = h.world().create("b")->addComponent<eng::Image>();
    auto* other = h.world().create("other");
    int completed = 0;
    Tweens::moveLocalX(*a, 100, 1.0).ease(Ease::Linear).onComplete([&] { ++completed; });
    Tweens::scale(*a, 3.f, 1.0).onComplete([&] { ++completed; });
    Tweens::fade(*img, 0.f, 1.0).onComplete([&] { ++completed; });
    Tweens::moveLocalX(*other, 100, 1.0);
    h.frames(5);
    EXPECT_EQ(Tweens::count(*a), 2);
    // kill returns how many tweens it ended and by default leaves values where they are: x stays
    // at 50 after five of ten frames, and neither onComplete runs.
    EXPECT_EQ(Tweens::kill(*a), 2);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(x(a), 50.f, 1e-3);
    // The fade was started on the Image, but is found through the object that carries it.
    EXPECT_EQ(Tweens::complete(img->gameObject()), 1) << "an object's kill covers its components' tweens";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(img->color.a, 0.f);
    EXPECT_EQ(Tweens::count(*other), 1);
    h.frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(x(other), 100.f);
}

TEST(Tween, ShakeMovesWithinItsStrengthAndEndsAtTheStart) {
    Harness h(tenthFrames());
    auto* o = h.world().create("o");
    o->transform().setLocalPosition({10, 20, 5});
    bool done = false;
    Tweens::shake(*o, 1.0, 6, 10).ease(Ease::Linear).onComplete([&] { done = true; });
    float farthest = 0;
    // Stops one frame short of the 1.0 s, so every sample is taken while the shake is still
    // running.
    for (int i = 0; i < 9; ++i) {
        h.frames(1);
        const Vec3 p = o->transform().localPosition();
        EXPECT_EQ(p.z, 5.f);
        farthest = std::max(farthest, (p - Vec3{10, 20, 5}).length());
    }
    // The lower bound rules out a shake that barely moves; the upper one is the strength of 6 with
    // a little room for float rounding.
    EXPECT_GT(farthest, 1.f);
    EXPECT_LE(farthest, 6.f + 1e-4f);
    EXPECT_FALSE(done);
    h.frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{10, 20, 5}));
}

TEST(Tween, PureDelayCompletesOnTime) {
    Harness h(tenthFrames());
    long long at = -1;
    Tweens::delay(0.3).onComplete([&] { at = eng::Time::frameCount(); });
    h.frames(5);
    EXPECT_EQ(at, 3);
}

TEST(Tween, CallbacksMayStartAndKillTweens) {
    Harness h(tenthFrames());
    auto* o = h.world().create("o");
    int second = 0;
    // The completion kills by its own target while its tween is finishing, then starts another
    // tween on an object it destroys. The runner has to bear changes to its tweens during a
    // callback. The new tween could complete in frame 2 at the earliest, after the object is gone.
    Tweens::moveLocalX(*o, 10, 0.1).onComplete([&] {
        Tweens::kill(*o);
        Tweens::moveLocalX(*o, 20, 0.1).onComplete([&] { ++second; });
        h.world().destroy(o);
    });
    h.frames(3);
    EXPECT_EQ(second, 0) << "the object went at the end of the first frame";
}

// No Harness is made here. Chained calls must still work on the handle, and complete() must leave
// the object at 0 instead of jumping to 5.
TEST(Tween, NoEngineGivesAnInertHandle) {
    eng::GameObject loose("loose");
    auto t = Tweens::moveLocalX(loose, 5, 1).ease(Ease::Linear).onComplete([] {});
    EXPECT_FALSE(t.active());
    t.complete();
    EXPECT_EQ(loose.transform().localPosition().x, 0.f);
}
