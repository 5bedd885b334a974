/*
 * Tests the market panel on a stall built in code, apart from the prices and goods of the real
 * scene. Market creates the nodes and fills the panel's lists while the object is inactive; a test
 * then stores counts under the "mk_" keys and calls open(), which activates the panel and lets it
 * draw. From there press taps and waits, and the checks compare labels, visible nodes, saved
 * counts and gold. Counts must be stored before open(), since the panel draws from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/texts/talkInfos.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzles/fishing/sellFashPanel.h"
#include "scenes/talk/readMessagePanel.h"
#include "tests/scenes/items/item_level.h"

namespace {

// Full paths from the scene root; the message box hangs beside the market, not under it.
constexpr const char* kPanel = "Canvas_ui/Root/market/";
constexpr const char* kMessage = "Canvas_ui/Root/messageBox(Clone)/root/";
constexpr int kKinds = 12; // three pages of four slots

// A market stall of its own, laid out as the scene data lays one out, over the level's HUD: kind g
// counts under the key "mk_g" and sells at prices[g].
struct Market : ItemLevel {
    explicit Market(std::vector<std::string> prices, eng::testing::HarnessOptions options = {}) : ItemLevel(options) {
        prices.resize(kKinds, "1");
        auto* o = node("market", find("Canvas_ui/Root"), {0, 0}, {1136, 640}, false);
        // Kept inactive until open(), so the component gets its lists before it is first enabled.
        o->setActive(false);
        auto* slotRow = node("slots", o, {0, 0}, {0, 0}, false);
        std::vector<eng::Ref<eng::GameObject>> slots;
        for (int s = 1; s <= 4; ++s) {
            // The four slots stand at x -330, -110, 110 and 330, each 200 wide, so they do not
            // overlap.
            auto* slot = node(std::to_string(s), slotRow, {-330.f + 220.f * (s - 1), 120}, {200, 200}, false);
            label("index", slot);
            node("sele", slot, {0, 0}, {200, 200}, false);
            node("none", slot, {0, 0}, {200, 200}, false);
            label("count", node("info", slot, {0, -80}, {100, 30}, false));
            node("item", slot, {0, 0}, {120, 120}, true);
            slots.emplace_back(slot);
        }
        label("price", node("UnitPrice", o, {0, -40}, {200, 40}, false));
        node("Sell_btn", o, {0, -150}, {160, 60}, true);
        node("Next_btn", o, {330, -250}, {120, 60}, true);
        node("last_btn", o, {-330, -250}, {120, 60}, true);
        auto* p = o->addComponent<sellFashPanel>();
        p->items = slots;
        p->prices = std::move(prices);
        // The lists run in parallel: index g means the same kind in prices, itemSeaveKey and
        // itemImages, so they must have equal length and order.
        for (int g = 0; g < kKinds; ++g) {
            p->itemSeaveKey.push_back("mk_" + std::to_string(g));
            p->itemImages.push_back("item1/g1_fish_1");
        }
    }
    void open() {
        get("Canvas_ui/Root/market").setActive(true);
        advance(0.1);
    }
    eng::GameObject* node(const std::string& name, eng::GameObject* under, eng::Vec2 at, eng::Vec2 size, bool hits) {
        auto* n = world().create(name, under);
        n->transform().setLocalPosition({at.x, at.y, 0});
        n->transform().setSize(size);
        // A size of zero makes a bare holder without an image, and hits then has no effect;
        // "slots" is one.
        if (size.x > 0) n->addComponent<eng::Image>()->raycastTarget = hits;
        return n;
    }
    void label(const std::string& name, eng::GameObject* under) {
        auto* n = world().create(name, under);
        n->transform().setSize({100, 30});
        // Labels take no taps, so they cannot block the item or button they lie over.
        n->addComponent<eng::Text>()->raycastTarget = false;
    }
    void press(const std::string& path) {
        tap(kPanel + path);
        // The wait lets a redraw or an opening box settle before the test reads it.
        advance(0.5);
    }
    bool visible(const std::string& path) { return get(kPanel + path).activeInHierarchy(); }
    // Needs the full path, unlike press and visible, which put kPanel in front, because it also
    // reads the message box outside the panel.
    std::string text(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
};

} // namespace

// Going through the pages and back: each page shows its four kinds, and only the buttons that
// lead somewhere are shown.
TEST(FishMarket, EachPageShowsItsFourKindsAndOnlyTheButtonsThatLeadSomewhere) {
    Market game({});
    game.open();
    struct Step {
        const char* press; // "" for the opening
        int firstKind;
        bool next, last;
    };
    // The walk reaches both ends and turns round at each, so a button hidden at an end must come
    // back on the next page.
    const Step steps[] = {
        {"", 0, true, false},        {"Next_btn", 4, true, true},  {"Next_btn", 8, false, true},
        {"last_btn", 4, true, true}, {"last_btn", 0, true, false}, {"Next_btn", 4, true, true},
    };
    for (const Step& s : steps) {
        if (*s.press) game.press(s.press);
        SCOPED_TRACE(std::string(s.press) + " to kind " + std::to_string(s.firstKind));
        // On the second page, slot 3 shows 4 + 3 - 1 = 6.
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_EQ(game.text(std::string(kPanel) + "slots/" + std::to_string(slot) + "/index"),
                      std::to_string(s.firstKind + slot - 1));
        EXPECT_EQ(game.visible("Next_btn"), s.next);
        EXPECT_EQ(game.visible("last_btn"), s.last);
    }
}

// Selling every piece: the message is text 519 with the total in place of its first "*" and its
// closing "*" left out, the gold grows by the total and the slot shows 0, not "none".
TEST(FishMarket, ASaleShowsText519AroundTheTotalAndLeavesTheSlotAtZero) {
    struct Case {
        const char* language;
        std::string message;
    };
    const Case cases[] = {
        {"zh", "卖出鱼获，得到45法郎。"},
        {"en", "You sold your catch for 45 gold."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        eng::testing::HarnessOptions o;
        o.language = c.language;
        // Index 5 holds the price 15, so the three pieces stored below bring 3 * 15 = 45.
        Market game({"3", "4", "5", "6", "8", "15"}, o);
        eng::Prefs::setInt("mk_5", 3);
        game.open();
        game.press("Next_btn");
        game.press("slots/2/item"); // kind 5
        EXPECT_EQ(game.text(std::string(kPanel) + "UnitPrice/price"), "15");
        EXPECT_TRUE(game.visible("slots/2/sele"));
        // Read just before the sale, so the check covers the growth and does not depend on the
        // gold the level starts with.
        const int gold = GameManager::GetInstance().getGoldCount();
        game.press("Sell_btn");
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + 45);
        EXPECT_EQ(game.text(std::string(kMessage) + "message1"), otherInfo::getInfo(517));
        EXPECT_EQ(game.text(std::string(kMessage) + "message"), c.message);
        // The sale writes 0 and keeps the key. A sold-out kind thus stays apart from one never
        // caught, whose slot shows "none".
        EXPECT_EQ(eng::Prefs::getInt("mk_5", -1), 0);
        EXPECT_EQ(game.text(std::string(kPanel) + "slots/2/info/count"), "0");
        EXPECT_FALSE(game.visible("slots/2/none"));
        EXPECT_FALSE(game.visible("slots/2/sele")) << "the redraw clears the selection";
    }
}

// Goods priced "???" are refused with talk 171 whatever the count; nothing is sold.
TEST(FishMarket, GoodsPricedUnknownAreRefusedWithTalk171WhateverTheCount) {
    // A stored 0 still counts as a known kind, so the slot offers its item to tap even with
    // nothing held.
    for (int held : {0, 2}) {
        SCOPED_TRACE(held);
        Market game({"3", "???"});
        eng::Prefs::setInt("mk_1", held);
        game.open();
        game.press("slots/2/item");
        EXPECT_EQ(game.text(std::string(kPanel) + "UnitPrice/price"), "???");
        const int gold = GameManager::GetInstance().getGoldCount();
        game.press("Sell_btn");
        ASSERT_TRUE(game.find("Canvas_ui/Root/talkPanel(Clone)")) << "the fishmonger refuses";
        // Checked first because the next line dereferences the result.
        ASSERT_NE(talkInfos::getTalkList(171), nullptr);
        EXPECT_EQ(readMessagePanel::instance->talkList, *talkInfos::getTalkList(171));
        EXPECT_EQ(eng::Prefs::getInt("mk_1", -1), held);
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold);
        // The box may never have been created, so find is asked first and get runs only when there
        // is one.
        EXPECT_FALSE(game.find("Canvas_ui/Root/messageBox(Clone)") &&
                     game.get("Canvas_ui/Root/messageBox(Clone)").activeSelf());
    }
}
