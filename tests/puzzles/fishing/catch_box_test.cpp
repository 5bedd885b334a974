#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/texts/otherInfo.h"
#include "engine/services/json_analytics.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "puzzles/fishing/fishing.h"
#include "tests/scenes/items/item_level.h"

namespace {

constexpr const char* kBox = "Canvas_ui/Root/messageFashBox(Clone)/root/";

// A draw of twelve entries that always catches `entry` (its weight beats every roll), placed in the
// level as the scene data places one, and opened as the wait opens it.
struct Draw : ItemLevel {
    void cast(int entry) {
        auto* o = world().create("draw", find("Canvas_ui/Root"));
        o->setActive(false);
        auto* draw = o->addComponent<diaoyuOver>();
        for (int i = 0; i < 12; ++i) {
            draw->itemNameList.push_back("catch_" + std::to_string(i));
            draw->itemImageList.push_back("item1/g1_fish_1");
            draw->掉落概率.push_back(i == entry ? 100.f : 0.f);
        }
        o->setActive(true);
        advance(0.5); // the box pops in
    }
    bool shownInBox(const std::string& button) {
        auto* b = find(kBox + button);
        return b && b->activeInHierarchy();
    }
};

} // namespace

// Entries 0 to 8 are fish and may be doubled; from 9 on "get" stands alone in the middle.
TEST(FishingBox, OnlyTheFirstNineEntriesOfferTheDoubleButton) {
    struct Case {
        int entry;
        bool fish;
    };
    for (const Case c : {Case{0, true}, Case{8, true}, Case{9, false}, Case{11, false}}) {
        SCOPED_TRACE(c.entry);
        Draw game;
        game.cast(c.entry);
        ASSERT_TRUE(game.find("Canvas_ui/Root/messageFashBox(Clone)"));
        EXPECT_EQ(game.get(std::string(kBox) + "message1").getComponent<eng::Text>()->getText(), otherInfo::getInfo(517));
        EXPECT_EQ(game.shownInBox("double"), c.fish);
        EXPECT_TRUE(game.canTap(std::string(kBox) + "get"));
        EXPECT_FALSE(game.shownInBox("close"));
        EXPECT_EQ(game.get(std::string(kBox) + "get").transform().localPosition().x, c.fish ? -80.f : 0.f);
        game.tap(std::string(kBox) + "get");
        EXPECT_EQ(eng::Prefs::getInt("catch_" + std::to_string(c.entry), -1), 1);
    }
}

// Every draw counts itself and reports "钓鱼" with the draw's number, the first draw as 1.
TEST(FishingBox, EachDrawReportsItsNumberAndCountsIt) {
    for (int before : {-1, 0, 4}) {
        SCOPED_TRACE(before);
        Draw game;
        if (before >= 0) eng::Prefs::setInt("fishingCount", before);
        const int number = before < 0 ? 1 : before + 1;
        game.analytics().clear();
        game.cast(2);
        EXPECT_EQ(eng::Prefs::getInt("fishingCount", -1), number);
        std::vector<nlohmann::ordered_json> draws;
        for (const auto& e : game.analytics().of("game", "event"))
            if (e["name"] == "钓鱼") draws.push_back(e);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]["params"], nlohmann::ordered_json({{"次数", number}}));
    }
}
