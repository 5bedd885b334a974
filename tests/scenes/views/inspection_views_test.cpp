#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/ui/text.h"
#include "tests/scenes/hud/hud_fixture.h"
#include "scenes/views/Event_phone.h"
#include "scenes/views/zhi1OBJCC.h"

using hud::Level;
using Names = std::vector<std::string>;

namespace {

// Counts what a view goes through: hidings and "show" calls.
class ViewProbe : public eng::Component {
public:
    int disabled = 0;
    int shows = 0;
    // Registers show() under the message name "show", so a message sent by that name to the view's
    // object reaches the probe.
    static void reflect(eng::Reflect<ViewProbe>& r) { r.message("show", &ViewProbe::show); }
    void show() { ++shows; }
    void onDisable() override { ++disabled; }
};

// Counts each occurrence, so a view pushed twice gives 2, which a look at top() alone would miss.
int onStack(Level& game, const std::string& view) {
    auto s = game.stack();
    return static_cast<int>(std::count(s.begin(), s.end(), view));
}

ViewProbe& probe(Level& game, const std::string& view) { return *game.get(hud::kViews + view).addComponent<ViewProbe>(); }

// The half second is needed because a view can stay on the stack until its picture has shrunk; a
// check right after the tap could still find it there.
void tapReturn(Level& game, const std::string& view) {
    game.tap(hud::kViews + view + "/return");
    game.advance(0.5);
}

} // namespace

TEST(InspectionViews, TappingAListedItemOpensItsViewOnceOverTheRoom) {
    struct Case {
        const char* item;
        const char* view;
    };
    // The sample level's rows come from the content's table.
    for (const Case c : {Case{"信封", "Event_xinfeng"}, Case{"钥匙", "Event_yaoshi"}, Case{"怀表", "Event_huaibiao"}}) {
        SCOPED_TRACE(c.item);
        // A new level for each case, so no view opened by the previous item is left over.
        Level game;
        game.giveAndLand(c.item);
        game.tapSlot(c.item);
        EXPECT_EQ(game.stack(), (Names{"scene1", c.view}));
        EXPECT_TRUE(game.find(std::string(hud::kViews) + "scene1")->activeSelf()) << "the room stays below";
        EXPECT_TRUE(game.find(std::string(hud::kViews) + c.view + "/return")->activeSelf()) << "popped in";

        game.tapSlot(c.item);
        EXPECT_EQ(game.stack(), (Names{"scene1", c.view})) << "tapped again: still one view";

        tapReturn(game, c.view);
        EXPECT_EQ(game.stack(), Names{"scene1"});
        game.tapSlot(c.item);
        EXPECT_EQ(game.stack(), (Names{"scene1", c.view})) << "the parked view comes back";
    }
}

TEST(InspectionViews, WhichItemsOpenWhichView) {
    struct Case {
        const char* item;
        const char* view; // "" opens nothing
    };
    const Case cases[] = {
        {"g1_zhi_note", "Event_zhi"},
        {"g1_bolipian_zhi", ""}, // a slide goes to the table, where it is not listed
        {"硬币", ""},
        {"g1_yaoshi2", "Event_g1_suiKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Level game;
        game.allowContentWarnings(); // an item the content has no picture for
        game.giveAndLand(c.item);
        game.tapSlot(c.item);
        EXPECT_EQ(game.scenes().GetSelectOBJ()->name(), c.item) << "selected either way";
        EXPECT_EQ(game.top(), *c.view ? c.view : "scene1");
    }
}

TEST(InspectionViews, PaperViewPopsInAndShrinksAwayOnReturn) {
    Level game;
    game.allowContentWarnings(); // an item the content has no picture for
    game.giveAndLand("g1_zhi_note");
    game.log().clear();
    game.tap(game.slotPath("g1_zhi_note"));
    game.frames(2);
    ASSERT_EQ(game.top(), "Event_zhi");
    const std::string view = std::string(hud::kViews) + "Event_zhi";
    EXPECT_TRUE(
        game.log().contains("Event_zhi.json: node \"Canvas_scene/PanelRoot/Event_zhi\": 没有找到资源item1/g1_zhi_note"))
        << "no picture shipped for it";
    EXPECT_FALSE(game.find(view + "/return")->activeSelf()) << "hidden during the pop-in";
    EXPECT_LT(game.find(view + "/image")->transform().localScale().x, 1.f);
    game.advance(0.7);
    EXPECT_FLOAT_EQ(game.find(view + "/image")->transform().localScale().x, 1.f);
    ASSERT_TRUE(game.find(view + "/return")->activeSelf());

    game.tap(view + "/return");
    EXPECT_FALSE(game.find(view + "/return")->activeSelf());
    EXPECT_EQ(game.top(), "Event_zhi") << "goes back once the picture has shrunk";
    game.advance(0.3);
    EXPECT_EQ(game.stack(), Names{"scene1"});
}

// The fix: two items listing one view share it; tapping the second while the first has it open
// keeps it open (no close and re-open) and still sends "show".
TEST(InspectionViews, AViewSharedByTwoItemsCountsOnce) {
    Level game;
    game.giveAndLand("g1_yaoshi1");
    game.giveAndLand("g1_yaoshi2");
    game.giveAndLand("信封");
    game.tap(std::string(hud::kViews) + "scene1/btn_1"); // a close-up under the inspection views
    game.advance(0.7);
    ASSERT_EQ(game.top(), "s1_guizi1");

    game.tapSlot("g1_yaoshi1");
    ASSERT_EQ(game.top(), "Event_g1_suiKey");
    // Attached after the first opening, so the counts below belong to the second item's tap and to
    // what follows it.
    ViewProbe& seen = probe(game, "Event_g1_suiKey");
    // A third piece no item shows keeps the key from being assembled while the view is shared.
    game.world().create("g1_yaoshi3", &game.get(std::string(hud::kViews) + "Event_g1_suiKey/root"))->setActive(false);

    game.tapSlot("g1_yaoshi2");
    EXPECT_EQ(seen.disabled, 0) << "the shared view was closed and opened again";
    // The view is told to show again although it never closed, so it can react to the newly tapped
    // item.
    EXPECT_EQ(seen.shows, 1);
    EXPECT_EQ(game.stack(), (Names{"scene1", "s1_guizi1", "Event_g1_suiKey"}));

    // Another listed item: one step back for the shared view, not one per item naming it.
    game.tapSlot("信封");
    // The close-up s1_guizi1 is the witness here: two steps back, one for each key piece, would
    // have taken it off the stack as well.
    EXPECT_EQ(game.stack(), (Names{"scene1", "s1_guizi1", "Event_xinfeng"}));
    EXPECT_EQ(seen.disabled, 1);
}

// The fix: a listed item's view that is open below another view is brought back to the top, not
// pushed a second time.
TEST(InspectionViews, ReTappingAListedItemDoesNotPushItsViewTwice) {
    Level game;
    game.allowContentWarnings(); // an item the content has no picture for
    game.giveAndLand("钥匙");
    game.giveAndLand("g1_zhi_note");
    game.tapSlot("钥匙");
    game.tapSlot("g1_zhi_note");
    ASSERT_EQ(game.stack(), (Names{"scene1", "Event_yaoshi", "Event_zhi"}));

    game.tapSlot("钥匙");
    EXPECT_EQ(onStack(game, "Event_yaoshi"), 1);
    EXPECT_EQ(game.stack(), (Names{"scene1", "Event_yaoshi"}));

    tapReturn(game, "Event_yaoshi");
    EXPECT_EQ(game.stack(), Names{"scene1"});
}

namespace {
// The shipped content plus two look-item pictures of different sizes.
struct LookContent {
    std::filesystem::path dir;
    LookContent() {
        // The process id in the name keeps test processes that run side by side from deleting each
        // other's copy.
        dir = std::filesystem::temp_directory_path() / ("look_content_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left; without an overwrite option
        // the copies below fail on files that already exist.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(GAME_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
        // The two pictures are added to the copy, so the content directory itself is never
        // changed.
        std::filesystem::copy_file(dir / "item1" / "钥匙.png", dir / "item1" / "a_LookItem.png");
        std::filesystem::copy_file(dir / "default.png", dir / "item1" / "b_LookItem.png");
    }
    ~LookContent() { std::filesystem::remove_all(dir); }
};
} // namespace

TEST(InspectionViews, LookButtonShowsTheSelectedItemAndSwapsItWithoutAnotherPopIn) {
    // Declared before the level, so it is destroyed after it and the directory lasts as long as
    // the level that reads from it.
    LookContent content;
    eng::testing::HarnessOptions options;
    options.content = content.dir;
    Level game(options);
    const std::string look = std::string(hud::kHud) + "/look";
    const std::string image = std::string(hud::kViews) + "Event_Look/image";
    game.giveAndLand("a_LookItem");
    game.giveAndLand("b_LookItem");

    game.tap(look);
    game.advance(0.7);
    EXPECT_EQ(game.stack(), Names{"scene1"}) << "nothing selected: nothing to look at";

    game.tapSlot("a_LookItem");
    game.tap(look);
    game.advance(0.7);
    ASSERT_EQ(game.top(), "Event_Look");
    EXPECT_EQ(game.get(image).getComponent<eng::Image>()->sprite, "item1/a_LookItem");
    EXPECT_FLOAT_EQ(game.get(image).transform().size().x, 64);
    EXPECT_FLOAT_EQ(game.get(image).transform().localScale().x, 1.f);

    game.tapSlot("b_LookItem");
    game.tap(look);
    // No time is advanced after the tap: a picture that started to pop in again would still be
    // below full scale in the checks that follow.
    EXPECT_EQ(game.get(image).getComponent<eng::Image>()->sprite, "item1/b_LookItem");
    EXPECT_FLOAT_EQ(game.get(image).transform().localScale().x, 1.f) << "no second pop-in";
    EXPECT_EQ(onStack(game, "Event_Look"), 1);
}

TEST(InspectionViews, LetterAndPhoneFollowTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* letter;
        const char* phoneStart;
    };
    const Case cases[] = {
        {"zh", "rj/L2_lianaiglzhi_c", "我需要电脑里的一个文件"},
        {"en", "rj/L2_lianaiglzhi_u", "I need a file on the computer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        eng::testing::HarnessOptions options;
        options.language = c.language;
        Level game(options);
        // The name gets the folder in front and a suffix chosen by language: _c for "zh", _u for
        // "en".
        EXPECT_EQ(zhi1OBJCC::picturePath("L2_lianaiglzhi"), c.letter);

        eng::GameObject* phone = game.world().create("Event_phone", &game.get(std::string(hud::kViews) + "scene1"));
        game.world().create("return", phone);
        game.world().create("info", phone)->addComponent<eng::Text>();
        // Added last, once the children "return" and "info" are in place; after one frame the text
        // has been filled in.
        phone->addComponent<Event_phone>();
        game.frames(1);
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // the text starts with phoneStart. The rest of the text is not checked.
        EXPECT_EQ(phone->find("info")->getComponent<eng::Text>()->text.rfind(c.phoneStart, 0), 0u);
    }
}
