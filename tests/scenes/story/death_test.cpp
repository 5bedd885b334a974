/*
 * Plays a player's death in a running level: a death step darkens the screen, may talk over the
 * black, then reloads the level in a chosen room, where a pending talk can follow. DeathLevel
 * holds the shared steps, either walking down the cellar stairs or building a bare death step in
 * the study. Progress, the room and the pending talk's id have to outlive the reload, so the tests
 * look at eng::Prefs and GameManager before it and at the rebuilt views after it. They step game
 * time themselves, so a deadline can be checked on both sides.
 */
#include <gtest/gtest.h>

#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/story/deadOP.h"
#include "scenes/story/deadheiping.h"

namespace {

// Both paths resolve while their panel is open and fail once it is gone, so find() on them doubles
// as the check whether a talk or the black screen is up.
constexpr const char* kTalk = "Canvas_ui/Root/talkPanel(Clone)";
constexpr const char* kBlack = "Canvas_scene/PanelRoot/BlackScreen(Clone)";

struct DeathLevel : ItemLevel {
    std::string line() { return get(std::string(kTalk) + "/info/Text").getComponent<eng::Text>()->getText(); }
    float blackness() { return get(std::string(kBlack) + "/11").getComponent<eng::Image>()->alpha(); }
    // Plays the open talk to its end, as a player taps "next"; returns the moment it has gone.
    void finishTalk() {
        // The reference turns false when this panel is destroyed. Looking the path up again
        // instead could pick up a following talk that opened under the same name.
        eng::Ref<eng::GameObject> panel(find(kTalk));
        ASSERT_TRUE(panel);
        const std::string next = std::string(kTalk) + "/next";
        // The 300 rounds cap the wait, so a talk that never closes fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 300 && panel; ++i) {
            if (canTap(next)) {
                tap(next);
            } else {
                advance(0.1);
            }
        }
        ASSERT_FALSE(panel);
    }
    // Runs until the level has been loaded again and its first frame has run.
    void waitForReload() {
        // The level is called "gameScene" before and after the reload, so the wait has to pass
        // through "loading" first; waiting for "gameScene" alone could be satisfied by the old
        // level.
        runUntilScene("loading", 1);
        runUntilScene("gameScene");
        frames(1);
    }
    // A load that has already left the pending state shows up as a changed scene name, so both are
    // checked.
    bool reloadRequested() { return engine().scenes().loadPending() || scene() != "gameScene"; }
    // Into the corridor's cellar stairs, then down them.
    void fallDownTheStairs() {
        open("scene2/btn_8");
        ASSERT_EQ(top(), "s2_guizi8");
        tapView("s2_guizi8/stairs/click", 2.0);
        EXPECT_EQ(line(), "地下室的楼梯又陡又暗，台阶好像有些松动……");
        finishTalk();
    }
    // A death step made at run time in the study, shown once its fields are set.
    deadOP& deathInStudy() {
        auto* o = world().create("death", &view("scene1"));
        // Kept inactive so the step does not start with default fields; the caller sets them and
        // then activates the object, which starts the death.
        o->setActive(false);
        return *o->addComponent<deadOP>();
    }
};

} // namespace

TEST(Death, TheCellarStairsKillThePlayerWhoWakesUpInTheStudyToTheButlersTalk) {
    DeathLevel game;
    game.fallDownTheStairs();

    ASSERT_TRUE(game.find(kBlack)) << "the talk's end shows the death step, which darkens the screen";
    // Stored as the death starts rather than at the reload, so a restart in the middle of the fade
    // still finds the talk.
    EXPECT_EQ(eng::Prefs::getInt("deadToLiveTalkId", 0), 40);
    EXPECT_FALSE(PanelManager::GetInstance().findChild("scene2")->findChild("btn_8")->activeSelf())
        << "the completion closes the stairs at once";
    EXPECT_GT(game.blackness(), 0.0f);
    EXPECT_LT(game.blackness(), 1.0f) << "it fades over a second";
    EXPECT_FALSE(game.canTap("Canvas_scene/PanelRoot/s2_guizi8/return")) << "the black screen takes the taps";

    game.advance(1.0);
    EXPECT_FLOAT_EQ(game.blackness(), 1.0f);
    EXPECT_EQ(GameManager::GetInstance().GetCurScene(), 1) << "the room to wake up in";
    ASSERT_TRUE(game.find(kTalk)) << "a talk over the black screen";
    game.advance(2.0);
    EXPECT_EQ(game.line(), "脚下一滑——");
    EXPECT_EQ(game.scene(), "gameScene");
    game.finishTalk();

    game.waitForReload();
    EXPECT_EQ(game.top(), "scene1") << "the player wakes up in the study, not on the stairs";
    EXPECT_EQ(PanelManager::GetInstance().panelList.size(), 1u);
    ASSERT_TRUE(game.find(kTalk)) << "the pending talk plays after the reload";
    game.advance(2.0);
    EXPECT_EQ(game.line(), "先生，您从地下室的楼梯上摔了下来，是我把您扶回书房的。");
    // The key goes once the talk has opened, which makes it play a single time; a leftover key
    // would bring it back on the next entry.
    EXPECT_FALSE(eng::Prefs::hasKey("deadToLiveTalkId"));
    game.finishTalk();

    game.tapView("scene1/btn_3");
    EXPECT_EQ(game.top(), "scene2");
    EXPECT_FALSE(game.shown("scene2/btn_8")) << "what the death saved survives the reload";
}

TEST(Death, ARestartDuringThePendingTalkKeepsTheProgressAndDoesNotTalkAgain) {
    DeathLevel game;
    game.fallDownTheStairs();
    game.advance(3.0);
    game.finishTalk();
    game.waitForReload();
    ASSERT_TRUE(game.find(kTalk));

    game.reenter();
    EXPECT_EQ(game.top(), "scene1");
    EXPECT_FALSE(game.find(kTalk)) << "the pending talk was used up on the first entry";
    EXPECT_FALSE(game.find(kBlack));
    game.tapView("scene1/btn_3");
    EXPECT_FALSE(game.shown("scene2/btn_8"));
}

TEST(Death, ARestartOnTheBlackScreenLeavesThePlayerWhereHeFellWithTheTalkStillPending) {
    DeathLevel game;
    game.fallDownTheStairs();
    game.advance(0.5); // the screen is still fading: no room chosen yet

    game.reenter();
    EXPECT_EQ(game.top(), "s2_guizi8") << "the view that was open reopens";
    EXPECT_FALSE(game.shown("s2_guizi8/fall")) << "a rebuilt close-up does not kill again";
    EXPECT_FALSE(game.find(kBlack));
    ASSERT_TRUE(game.find(kTalk)) << "the revival talk was left pending before the screen darkened";
    game.advance(2.0);
    EXPECT_EQ(game.line(), "先生，您从地下室的楼梯上摔了下来，是我把您扶回书房的。");
    EXPECT_FALSE(eng::Prefs::hasKey("deadToLiveTalkId"));
}

TEST(Death, WithoutATalkTheLevelReloadsFourSecondsLaterIntoTheChosenRoom) {
    DeathLevel game;
    deadOP& death = game.deathInStudy();
    // talkId stays unset, so nothing is said over the black screen and the reload runs on its
    // timer; deadToLiveTalkId names the separate talk that follows the reload.
    death.toscreen = 4;
    death.deadToLiveTalkId = 40;
    death.gameObject().setActive(true);

    // 3.9 s and then 3.9 + 0.2 = 4.1 s bracket the four-second delay without depending on the
    // exact frame it falls on.
    game.advance(3.9);
    EXPECT_FALSE(game.reloadRequested());
    EXPECT_FALSE(game.find(kTalk));
    game.advance(0.2);
    EXPECT_TRUE(game.reloadRequested());
    game.waitForReload();
    EXPECT_EQ(game.top(), "scene4");
    ASSERT_TRUE(game.find(kTalk));
    game.advance(2.0);
    EXPECT_EQ(game.line(), "先生，您从地下室的楼梯上摔了下来，是我把您扶回书房的。");
}

TEST(Death, StoresThePositionOnlyUnderAKeyAndCompletesOnlyWhenItsPrerequisitesHold) {
    struct Case {
        std::string posName;
        bool prerequisitesMet;
    };
    // The last two cases differ just in the prerequisite: both store the position, while `opened`
    // follows the prerequisite.
    for (const Case& c : {Case{"", true}, Case{"TownPos", true}, Case{"TownPos", false}}) {
        SCOPED_TRACE(c.posName + (c.prerequisitesMet ? "" : " unmet"));
        DeathLevel game;
        deadOP& death = game.deathInStudy();
        death.pos_name = c.posName;
        death.pos = -2.5f;
        death.isCheck = true;
        death.checkStringList = {"1,15"};
        // Satisfies the "1,15" entry of checkStringList, and has to come before the activation
        // below, which runs the check.
        if (c.prerequisitesMet) SQLManager::GetInstance().SaveOverGuiZi(1, 1, 15, 1);
        auto* opened = game.world().create("opened", &game.view("scene1"));
        opened->setActive(false);
        death.完成后要打开的物体列表 = {opened};
        death.gameObject().setActive(true);

        EXPECT_EQ(opened->activeSelf(), c.prerequisitesMet);
        EXPECT_EQ(eng::Prefs::hasKey("TownPos"), !c.posName.empty());
        if (!c.posName.empty()) {
            EXPECT_FLOAT_EQ(eng::Prefs::getFloat("TownPos"), -2.5f);
        }
        EXPECT_FALSE(eng::Prefs::hasKey("deadToLiveTalkId"));
        EXPECT_EQ(GameManager::GetInstance().GetCurScene(), 1);
        game.advance(4.1);
        EXPECT_TRUE(game.reloadRequested()) << "the screen darkens and the level reloads either way";
        game.waitForReload();
        EXPECT_EQ(game.top(), "scene1") << "room 0 keeps the current room";
        EXPECT_FALSE(game.find(kTalk));
    }
}

TEST(Death, ABlackScreenTalkThatCannotOpenStillReloads) {
    DeathLevel game;
    deadOP& death = game.deathInStudy();
    death.talkId = 39;
    death.gameObject().setActive(true);
    // Opened before any time passes, so the panel is already taken when talk 39 is due at the end
    // of the one-second fade.
    GameManager::GetInstance().showTalk(3, nullptr, "Canvas_ui/Root"); // someone else's talk

    game.advance(1.1);
    EXPECT_FALSE(game.reloadRequested());
    // 1.1 + 3.0 = 4.1 s, just past the four seconds that a death without a talk waits.
    game.advance(3.0);
    EXPECT_TRUE(game.reloadRequested()) << "the player is not left on a black screen";
    game.waitForReload();
    EXPECT_EQ(game.top(), "scene1");
}

TEST(Death, TheBlackFlashDarkensAndClearsOnceThenGoes) {
    DeathLevel game;
    auto* flash = game.world().create("flash", &game.view("scene1"));
    auto* black = game.world().create("black", flash)->addComponent<eng::Image>();
    black->color = {0, 0, 0, 0};
    flash->addComponent<deadheiping>();
    // The raw pointers dangle once the flash has removed itself, so the last check may ask this
    // reference alone.
    eng::Ref<eng::GameObject> alive(flash);

    // The samples fall at 1.0, 2.05, 3.05 and 4.15 s: partly dark, black, partly clear and gone.
    // The bounds are wide where the alpha is still moving.
    game.advance(1.0);
    EXPECT_GT(black->alpha(), 0.3f);
    EXPECT_LT(black->alpha(), 0.9f);
    game.advance(1.05);
    EXPECT_NEAR(black->alpha(), 1.0f, 0.05f);
    game.advance(1.0);
    EXPECT_GT(black->alpha(), 0.1f);
    EXPECT_LT(black->alpha(), 0.7f);
    EXPECT_TRUE(alive);
    game.advance(1.1);
    EXPECT_FALSE(alive) << "the flash removes itself";
}
