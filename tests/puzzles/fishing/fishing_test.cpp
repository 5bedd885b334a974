/*
 * Tests fishing from the weighted draw alone up to whole trips between the quay and the market.
 * The FishingDraw tests call diaoyuOver::pick with given rolls; the others start from QuayLevel,
 * which passes the tutorial, hands out the rod and walks to scene30. To know a catch beforehand, a
 * test searches for a seed with the wanted result and leaves the random source set to it just
 * before the draw. Catches are counted in Prefs under the kind's name, and the market reads and
 * clears those same counts. A countdown separates two casts, so tests advance the clock between
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/tutorial/GuideManager.h"
#include "engine/base/random.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzles/fishing/fishing.h"
#include "scenes/hud/uiManager.h"
#include "tests/scenes/items/item_level.h"

namespace {

constexpr const char* kBox = "Canvas_ui/Root/messageFashBox(Clone)";
constexpr const char* kQuay = "scene30/";
// The index is the kind number used by the draw and the market alike, four kinds to a market page.
// Kinds 0 to 8 are the fish that may be doubled.
const std::vector<std::string> kCatch = {"g1_fish_1", "g1_fish_2", "g1_fish_3", "g1_fish_4", "g1_fish_5", "g1_fish_6",
                                         "g1_fish_7", "g1_fish_8", "g1_fish_9", "g1_boot",   "g1_crab",   "g1_bottle"};
// Weights by kind for rolls of 1 to 99. They add up to 94, so rolls 94 to 99 catch nothing; the
// bait weights below add up to 93, so there rolls 93 to 99 catch nothing.
const std::vector<int> kPlainWeights = {20, 15, 12, 10, 8, 6, 4, 3, 2, 5, 5, 4};
const std::vector<int> kBaitWeights = {8, 8, 10, 12, 12, 10, 8, 8, 6, 2, 6, 3};

// The catch the draw will make for the next number the seeded source gives, by cumulative weights.
int expectedCatch(const std::vector<int>& weights, std::uint64_t seed) {
    // Seeded twice: once to look at the next number, then again so that the draw gets that same
    // number. Nothing else may take a random number between this call and the draw.
    eng::Random::seed(seed);
    // The upper bound is left out, so rolls run from 1 to 99.
    const int r = eng::Random::range(1, 100);
    eng::Random::seed(seed);
    int below = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // With the plain weights a roll of 19 is the last for kind 0. A roll of 20 fails 20 < 20,
        // below becomes 20, and 20 < 35 gives kind 1.
        if (r < below + weights[i]) return static_cast<int>(i);
        below += weights[i];
    }
    // The roll lies beyond the sum of the weights, so nothing is caught.
    return -1;
}

// Past the tutorial, rod in hand, out on the quay.
struct QuayLevel : ItemLevel {
    explicit QuayLevel(bool rod = true) {
        auto& guide = GuideManager::Instance();
        guide.PassGuideAunt();
        guide.PassGuideKohlSelect();
        guide.PassGuideAuntGetFishingRod();
        // The rod is handed over before the walk, so it is already held when the quay opens.
        if (rod) gameSceneManager::instance->getItem(nullptr, fishing::kRod, false, 1);
        advance(1.0);
        goToQuay();
    }
    // Returns void because ASSERT_EQ needs that and cannot stand in a constructor. If it fails, it
    // leaves only this method; the test body still runs.
    void goToQuay() {
        // The first door is taken only when the level stands in scene1; otherwise the walk begins
        // at scene2.
        if (top() == "scene1") tapView("scene1/btn_3");
        tapView("scene2/btn_11");
        tapView("scene4/town/scene/btn_7");
        ASSERT_EQ(top(), "scene30");
    }
    std::string q(const std::string& path) { return std::string(kViews) + kQuay + path; }
    bool canCast() { return canTap(q("fishUI/btn_GetFish/click")); }
    void cast() { tap(q("fishUI/btn_GetFish/click")); }
    std::string boxTitle() { return get(std::string(kBox) + "/root/message1").getComponent<eng::Text>()->getText(); }
    // Gives -1 for a kind whose key was never written, which differs from 0, a kind that was sold
    // out.
    int held(const std::string& name) { return eng::Prefs::getInt(name, -1); }
};

} // namespace

TEST(FishingDraw, SharesFollowTheWeightsWithTheFirstEntryOneShort) {
    struct Case {
        std::vector<float> weights;
        std::vector<int> expected; // out of 99, per entry, then nothing
    };
    // Rolls start at 1 and must stay below the running sum, so {50, 49} gives entry 0 the rolls 1
    // to 49, entry 1 the rolls 50 to 98, and leaves 99 for nothing. With {10.5, 20} entry 0 gets 1
    // to 10 and entry 1 gets 11 to 29: the half is dropped before the next weight is added.
    const Case cases[] = {
        {{50, 49}, {49, 49, 1}},     {{30, 25, 20, 10}, {29, 25, 20, 10, 15}}, {{99}, {98, 1}}, {{0, 50}, {0, 49, 50}},
        {{10.5f, 20}, {10, 19, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.weights));
        // The draw stands alone without a game object or level, since pick needs only the three
        // lists.
        diaoyuOver draw;
        draw.掉落概率 = c.weights;
        for (size_t i = 0; i < c.weights.size(); ++i) {
            draw.itemNameList.push_back("k" + std::to_string(i));
            draw.itemImageList.push_back("item1/k");
        }
        // The extra last element counts the rolls that catch nothing.
        std::vector<int> exact(c.weights.size() + 1, 0);
        for (int r = 1; r <= 99; ++r) {
            const int i = draw.pick(r);
            ++exact[i < 0 ? c.weights.size() : static_cast<size_t>(i)];
        }
        EXPECT_EQ(exact, c.expected);
        // And from the seeded source, many draws land within a tolerance a wrong formula misses.
        eng::Random::seed(11);
        std::vector<int> drawn(exact.size(), 0);
        // That is 200 draws for each of the 99 rolls, so an entry expected c times above is
        // expected c * 200 times here. A boundary wrong by one roll shifts a count by about 200,
        // more than the 150 allowed, and the fixed seed makes the run repeatable.
        constexpr int kDraws = 19800;
        for (int n = 0; n < kDraws; ++n) {
            const int i = draw.pick(eng::Random::range(1, 100));
            ++drawn[i < 0 ? c.weights.size() : static_cast<size_t>(i)];
        }
        for (size_t i = 0; i < exact.size(); ++i) EXPECT_NEAR(drawn[i], c.expected[i] * 200, 150) << "entry " << i;
    }
}

TEST(FishingDraw, OnlyEntriesEveryListHasCanBeCaught) {
    diaoyuOver draw;
    draw.itemNameList = {"a", "b", "c"};
    draw.itemImageList = {"item1/a", "item1/b"};
    // The running sums are 10, 30 and 90. A roll of 40 falls to the third entry and must give
    // nothing, not slide to an entry that has a picture.
    draw.掉落概率 = {10, 20, 60};
    EXPECT_EQ(draw.pick(5), 0);
    EXPECT_EQ(draw.pick(15), 1);
    EXPECT_EQ(draw.pick(40), -1) << "the third entry has no picture";
}

// Cast with a worm, keep the catch, watch it fly, wait out the countdown; double the next by video;
// sell a kind at the market; the counts survive a restart.
TEST(Fishing, APlayerCastsKeepsDoublesSellsAndKeepsTheCounts) {
    QuayLevel game;
    game.advance(3.2); // the countdown that starts with the quay
    ASSERT_TRUE(game.canCast());

    // The worm lies in the mud of the quay.
    game.tapView(std::string(kQuay) + "town/scene/wormSpot/mask/item", 1.0);
    // One tap on the spot yields three worms.
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount(fishing::kWorm), 3);

    game.cast();
    EXPECT_FALSE(game.canCast()) << "one cast at a time";
    ASSERT_TRUE(game.shown(std::string(kQuay) + "fishUI/wait"));
    // The worm goes in during the wait, before the draw, which makes this cast use the bait
    // weights.
    game.tapView(std::string(kQuay) + "fishUI/wait/放蚯蚓", 0.1);
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount(fishing::kWorm), 2);
    EXPECT_FALSE(game.shown(std::string(kQuay) + "fishUI/wait/放蚯蚓"));

    // Called after the worm is in place, because only the draw may take the next number.
    int first = expectedCatch(kBaitWeights, 5);
    // Tries further seeds until the catch is a fish, kinds 0 to 8, since only those offer the
    // double button. The last call leaves the source at the seed that worked.
    for (std::uint64_t seed = 6; first < 0 || first >= 9; ++seed) first = expectedCatch(kBaitWeights, seed);
    game.advance(3.0);
    ASSERT_TRUE(game.find(kBox));
    EXPECT_EQ(game.boxTitle(), otherInfo::getInfo(517));
    EXPECT_TRUE(game.canTap(std::string(kBox) + "/root/double")) << "a fish may be doubled";
    EXPECT_EQ(eng::Prefs::getInt("fishingCount"), 1);
    const std::string& fish = kCatch[static_cast<size_t>(first)];
    game.advance(0.5);
    game.tap(std::string(kBox) + "/root/get");
    // The point is where "get" stands when "double" is shown next to it.
    game.tapAt(-80, -120); // a second tap as the box closes pays nothing more
    EXPECT_EQ(game.held(fish), 1);
    game.advance(0.35);
    EXPECT_FALSE(game.find(kBox));
    EXPECT_TRUE(game.shown(std::string(kQuay) + "fishUI/bucket/im")) << "the catch flies into the bucket";
    game.advance(0.8);
    EXPECT_FALSE(game.shown(std::string(kQuay) + "fishUI/bucket/im"));
    // The piece was counted at the tap; the flight into the bucket adds nothing.
    EXPECT_EQ(game.held(fish), 1);

    EXPECT_FALSE(game.canCast()) << "the countdown gates the next cast";
    // The countdown starts with the draw, not with the closing of the box, so the time spent on
    // the box and the flight counts towards its three seconds.
    game.advance(2.5);
    ASSERT_TRUE(game.canCast());

    // The second catch, doubled by a video whose reward is reported twice.
    int second = expectedCatch(kPlainWeights, 21);
    for (std::uint64_t seed = 22; second < 0 || second >= 9; ++seed) second = expectedCatch(kPlainWeights, seed);
    game.cast();
    game.advance(3.5);
    ASSERT_TRUE(game.find(kBox));
    const std::string& fish2 = kCatch[static_cast<size_t>(second)];
    // Gives -1 if this kind is new, or 1 if the second fish is the same kind as the first. The
    // check after the video therefore turns -1 into 0 before adding 2.
    const int before = game.held(fish2);
    game.tap(std::string(kBox) + "/root/double");
    auto& ads = game.ads();
    const std::string reward = eng::Services::settings().rewardId;
    // The second report must pay nothing: the count rises by 2 for the whole video, not by 2 for
    // each report.
    ads.grantReward(reward);
    ads.grantReward(reward);
    ads.close(reward, true);
    game.advance(1.5);
    EXPECT_EQ(game.held(fish2), (before == -1 ? 0 : before) + 2);
    EXPECT_FALSE(game.find(kBox));

    // The market in the town: sell every piece of the first fish.
    game.tapView(std::string(kQuay) + "town/scene/btn_9");
    ASSERT_EQ(game.top(), "scene4");
    game.tapView("scene4/town/scene/btn_8");
    ASSERT_EQ(game.top(), "s4_market");
    const int kind = first;
    // Kind 6, for example, needs 6 / 4 = 1 press of Next and then slot 6 % 4 + 1 = 3.
    for (int page = 1; page <= kind / 4; ++page) game.tapView("s4_market/Next_btn", 0.1);
    const std::string slot = "s4_market/slots/" + std::to_string(kind % 4 + 1);
    game.tapView(slot + "/item", 0.1);
    const std::vector<std::string> prices = {"3", "4", "5", "6", "8", "10", "12", "15", "20", "???"};
    EXPECT_EQ(game.view("s4_market/UnitPrice/price").getComponent<eng::Text>()->getText(),
              prices[static_cast<size_t>(kind)]);
    const int gold = GameManager::GetInstance().getGoldCount();
    // Read from the saved count instead of assumed to be 1, since the doubled catch may have been
    // the same kind.
    const int pieces = game.held(fish);
    game.tapView("s4_market/Sell_btn", 0.1);
    game.tap("Canvas_ui/Root/messageBox(Clone)/root/ok");
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + pieces * std::stoi(prices[static_cast<size_t>(kind)]));
    EXPECT_EQ(game.held(fish), 0);
    EXPECT_EQ(game.view(slot + "/info/count").getComponent<eng::Text>()->getText(), "0");

    const int goldAfter = GameManager::GetInstance().getGoldCount();
    // Taken after the sale, so it is 0 if both catches were the same kind.
    const int kept = game.held(fish2);
    game.reenter();
    EXPECT_EQ(game.held(fish), 0);
    EXPECT_EQ(game.held(fish2), kept);
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), goldAfter);
}

// The hook in the harbour brings up the three clues of the case; the catch box shows each one's own
// picture large enough to tell what was found, inside the box and clear of its title and text.
TEST(Fishing, TheHarbourHookShowsEachClueLargeInTheCatchBox) {
    QuayLevel game;
    auto* haul = game.get(game.q("dredgeUI/haul")).getComponent<diaoyuOver>();
    ASSERT_NE(haul, nullptr);
    const std::string hook = game.q("dredgeUI/btn_drag/click");
    for (const char* clue : {"p6_1_一具尸体", "p6_2_绳子", "p6_3_工牌"}) {
        SCOPED_TRACE(clue);
        // Searches for a seed whose first roll makes the haul pick this clue. It asks the
        // component itself, so the test holds no copy of its weights; the loop ends only if the
        // clue has a share of the rolls.
        std::uint64_t seed = 1;
        for (;; ++seed) {
            eng::Random::seed(seed);
            const int i = haul->pick(eng::Random::range(1, 100));
            if (i >= 0 && haul->itemNameList[static_cast<size_t>(i)] == clue) break;
        }
        // Waits up to 40 * 0.25 = 10 seconds for the hook, which the countdown of the previous
        // haul may still hold back.
        for (int i = 0; i < 40 && !game.canTap(hook); ++i) game.advance(0.25);
        // Seeded again right before the tap, because the search used up the first number and the
        // waiting may have used others.
        eng::Random::seed(seed);
        game.tap(hook);
        game.advance(0.6);
        ASSERT_TRUE(game.find(kBox));
        const auto& image = game.get(std::string(kBox) + "/root/have/image");
        EXPECT_EQ(image.getComponent<eng::Image>()->sprite, std::string("item1/") + clue + "_catch");
        const auto size = image.transform().size();
        EXPECT_GE(std::max(size.x, size.y), 100.f) << "seen at a glance, not as a bar icon";
        // The least area is 4 * 64 * 40 * 0.95 = 9728, so a picture of 100 by 100 passes, while
        // one of 100 by 90 meets the length check above and fails here.
        EXPECT_GE(size.x * size.y, 4 * 64 * 40 * 0.95f);
        const auto box = image.transform().position();
        const auto& title = game.get(std::string(kBox) + "/root/message1").transform();
        // Positions are centres and y grows upwards, so the picture's top edge is its y plus half
        // its height, and the title's bottom edge is its y minus half.
        EXPECT_LE(box.y + size.y / 2, title.position().y - title.size().y / 2) << "below the title";
        const float textTop = game.get(std::string(kBox) + "/root/have").transform().position().y + 20;
        EXPECT_GE(box.y - size.y / 2, textTop) << "above the line of text";
        game.tap(std::string(kBox) + "/root/get");
        game.advance(1.2);
        EXPECT_EQ(game.held(clue), 1);
    }
}

TEST(Fishing, WithoutTheRodThereIsNoCast) {
    QuayLevel game(false);
    EXPECT_FALSE(game.canCast()) << "no fishing button without the rod";
    // Waits past the three seconds, so a button held back merely by the countdown would have
    // appeared by now.
    game.advance(3.5);
    EXPECT_FALSE(game.canCast()) << "nor a cast button that would not cast";
}

// The quay refills an empty bar itself when it opens; a restart standing there must not show the
// held items twice once the level's own refill follows.
TEST(Fishing, ARestartOnTheQuayShowsEachHeldItemOnce) {
    QuayLevel game;
    // A copy, not a reference, as the restart may replace the list it came from.
    const auto before = uiManager::instance->itemListName;
    ASSERT_FALSE(before.empty());
    // Ends the session while standing on the quay, so the scene comes back as the top view without
    // a walk.
    game.reenter();
    game.advance(0.5);
    ASSERT_EQ(game.top(), "scene30");
    EXPECT_EQ(uiManager::instance->itemListName, before);
    EXPECT_TRUE(game.canCast());
}

TEST(Fishing, ACountdownOfThreeShowsThreeTwoOneThenTheButton) {
    QuayLevel game;
    // The label is looked up once and read repeatedly as the text changes.
    auto& label = *game.get(game.q("fishUI/timer/Text")).getComponent<eng::Text>();
    const std::string wait = otherInfo::getInfo(528);
    game.cast();
    game.advance(3.2); // the wait, then the draw opens the countdown
    ASSERT_TRUE(game.find(kBox));
    EXPECT_EQ(label.getText(), wait + "(3)");
    EXPECT_FALSE(game.canCast());
    // The box stays open here, which shows that the countdown runs on beneath it.
    game.advance(1.0);
    EXPECT_EQ(label.getText(), wait + "(2)");
    game.advance(1.0);
    EXPECT_EQ(label.getText(), wait + "(1)");
    game.tap(std::string(kBox) + "/root/get");
    // Together with the two seconds above this makes 3.2, just past the end of the countdown.
    game.advance(1.2);
    EXPECT_EQ(label.getText(), "");
    EXPECT_TRUE(game.canCast());
}

TEST(FishMarket, GoodsPricedUnknownOrNeverCaughtCannotBeSold) {
    QuayLevel game;
    // The boot is kind 9 and the second fish kind 1. The other kinds keep no key, which is what
    // "never caught" means to the market.
    eng::Prefs::setInt("g1_boot", 2);
    eng::Prefs::setInt("g1_fish_2", 3);
    game.tapView(std::string(kQuay) + "town/scene/btn_9");
    game.tapView("scene4/town/scene/btn_8");
    ASSERT_EQ(game.top(), "s4_market");
    EXPECT_FALSE(game.shown("s4_market/slots/1/item")) << "never caught";
    EXPECT_TRUE(game.shown("s4_market/slots/1/none"));
    game.tapView("s4_market/slots/2/item", 0.1);
    const int gold = GameManager::GetInstance().getGoldCount();
    game.tapView("s4_market/Sell_btn", 0.5);
    // Three pieces at the price of kind 1, which is 4, bring 12.
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + 3 * 4);
    ASSERT_TRUE(game.canTap("Canvas_ui/Root/messageBox(Clone)/root/ok")) << "the sale is announced";
    // The message is closed before the page is turned, so it does not lie over the Next button.
    game.tap("Canvas_ui/Root/messageBox(Clone)/root/ok");
    game.advance(0.5);

    game.tapView("s4_market/Next_btn", 0.1);
    game.tapView("s4_market/Next_btn", 0.1);
    EXPECT_FALSE(game.shown("s4_market/Next_btn")) << "the last page";
    game.tapView("s4_market/slots/2/item", 0.1); // kind 9, the boot
    game.tapView("s4_market/Sell_btn", 0.5);
    EXPECT_TRUE(game.find("Canvas_ui/Root/talkPanel(Clone)")) << "the fishmonger refuses";
    EXPECT_EQ(eng::Prefs::getInt("g1_boot"), 2);
    // Slot 3 of the last page is kind 10, the crab, which has no key in this test.
    EXPECT_FALSE(game.shown("s4_market/slots/3/item")) << "never caught";
}

// Every slot of the three pages holds a kind the quay's rod can bring up, with its picture; the crab
// sells, the bottle is refused like the boot.
TEST(FishMarket, EveryPageShowsFourKindsTheQuayCatches) {
    QuayLevel game;
    auto* draw = game.get(game.q("fishUI/draw")).getComponent<diaoyuOver>();
    ASSERT_NE(draw, nullptr);
    // The order matters as well as the names, since the page and slot checks below compute the
    // kind from its index.
    EXPECT_EQ(draw->itemNameList, kCatch);
    // All kinds are stored before the market opens, so no slot may show "none".
    for (const std::string& kind : kCatch) eng::Prefs::setInt(kind, 2);
    game.tapView(std::string(kQuay) + "town/scene/btn_9");
    game.tapView("scene4/town/scene/btn_8");
    ASSERT_EQ(game.top(), "s4_market");
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) game.tapView("s4_market/Next_btn", 0.1);
        for (int slot = 1; slot <= 4; ++slot) {
            SCOPED_TRACE("page " + std::to_string(page) + " slot " + std::to_string(slot));
            const std::string at = "s4_market/slots/" + std::to_string(slot);
            EXPECT_FALSE(game.shown(at + "/none"));
            ASSERT_TRUE(game.shown(at + "/item"));
            // Page 3, slot 3 gives (3 - 1) * 4 + 3 - 1 = 10, the crab.
            const std::string& kind = kCatch[static_cast<size_t>((page - 1) * 4 + slot - 1)];
            EXPECT_EQ(game.view(at + "/item").getComponent<eng::Image>()->sprite, "item1/" + kind);
            EXPECT_EQ(game.view(at + "/info/count").getComponent<eng::Text>()->getText(), "2");
        }
    }
    game.tapView("s4_market/slots/3/item", 0.1); // the crab
    EXPECT_EQ(game.view("s4_market/UnitPrice/price").getComponent<eng::Text>()->getText(), "9");
    const int gold = GameManager::GetInstance().getGoldCount();
    game.tapView("s4_market/Sell_btn", 0.5);
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + 2 * 9);
    game.tap("Canvas_ui/Root/messageBox(Clone)/root/ok");
    game.advance(0.5);
    game.tapView("s4_market/slots/4/item", 0.1); // the bottle
    game.tapView("s4_market/Sell_btn", 0.5);
    EXPECT_TRUE(game.find("Canvas_ui/Root/talkPanel(Clone)")) << "the fishmonger refuses";
    EXPECT_EQ(eng::Prefs::getInt("g1_bottle"), 2);
}

TEST(FishMarket, AHugeSaleIsClampedAndNeverLowersTheGold) {
    QuayLevel game;
    // The argument is the difference from the gold held now, used as an amount to add. It brings
    // the total to 2147483000, only 647 below the largest 32-bit int.
    GameManager::GetInstance().setGoldCount(2147483000 - GameManager::GetInstance().getGoldCount());
    // At price 20 this many pieces are worth 40000000000, far beyond 32 bits, so both the product
    // and the sum are put to the test.
    eng::Prefs::setInt("g1_fish_9", 2000000000);
    game.tapView(std::string(kQuay) + "town/scene/btn_9");
    game.tapView("scene4/town/scene/btn_8");
    game.tapView("s4_market/Next_btn", 0.1);
    game.tapView("s4_market/Next_btn", 0.1);
    game.tapView("s4_market/slots/1/item", 0.1); // kind 8, price 20
    const int gold = GameManager::GetInstance().getGoldCount();
    game.tapView("s4_market/Sell_btn", 0.5);
    // A wrapped product or sum could turn up as a loss. The test asks only that the gold does not
    // fall and that the pieces are gone, not for an exact total.
    EXPECT_GE(GameManager::GetInstance().getGoldCount(), gold);
    EXPECT_EQ(eng::Prefs::getInt("g1_fish_9"), 0);
}

TEST(FishMarket, ReturnLeadsBackToTheStreet) {
    QuayLevel game;
    game.tapView(std::string(kQuay) + "town/scene/btn_9");
    game.tapView("scene4/town/scene/btn_8");
    ASSERT_EQ(game.top(), "s4_market");
    game.tapView("s4_market/return");
    EXPECT_EQ(game.top(), "scene4");
    // Checked apart from the top view, because scene4 could be on top while its street was still
    // hidden.
    EXPECT_TRUE(game.shown("scene4/town")) << "the street is shown again";
}
