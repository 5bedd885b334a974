#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../probe.h"
#include "engine/base/paths.h"
#include "engine/scene/resources.h"
#include "engine/testing/harness.h"

using eng::testing::Harness;

namespace {
eng::testing::HarnessOptions fixtures() {
    eng::testing::HarnessOptions o;
    o.content = GAME_TEST_FIXTURES "/engine";
    return o;
}
} // namespace

TEST(Templates, FieldsOfEveryKindAndReferencesRelativeToTheRoot) {
    Harness h(fixtures());
    auto* parent = h.world().create("Canvas_ui");
    auto* holder = eng::Resources::instantiate("Prefabs/fields", parent);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "holder(Clone)");
    EXPECT_EQ(h.find("Canvas_ui/holder(Clone)/slot/key"), holder->find("slot/key"));
    EXPECT_NE(holder->findChild("钥匙 盒 "), nullptr) << "names keep Chinese and trailing blanks";
    auto* f = holder->getComponent<probe::Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->i, 7);
    EXPECT_FLOAT_EQ(f->f, 0.5f);
    EXPECT_TRUE(f->b);
    EXPECT_EQ(f->s, "钥匙");
    EXPECT_EQ(f->mode, probe::Mode::C);
    EXPECT_EQ(f->v, (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(f->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f->names, (std::vector<std::string>{"a", "b c "}));
    ASSERT_EQ(f->entries.size(), 1u);
    EXPECT_EQ(f->entries[0].count, 2);
    EXPECT_EQ(f->target.get(), holder->find("slot/key"));
    ASSERT_EQ(f->targets.size(), 3u);
    EXPECT_EQ(f->targets[0].get(), holder);
    EXPECT_EQ(f->receiver.get(), holder->find("slot")->getComponent<probe::Receiver>());
    EXPECT_EQ(f->不销毁道具, "yes");
    EXPECT_EQ(holder->find("slot/key")->transform().size(), (eng::Vec2{50, 40}));
}

TEST(Templates, NestedTemplatesAndLiveCopies) {
    Harness h(fixtures());
    auto* outer = eng::Resources::instantiate("Prefabs/outer");
    ASSERT_NE(outer, nullptr);
    auto* inner = outer->findChild("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FLOAT_EQ(inner->transform().localPosition().x, 5);
    auto* f = inner->getComponent<probe::Fields>();
    EXPECT_EQ(f->target.get(), inner->find("slot/key"));

    f->i = 99;
    auto* copy = eng::Resources::instantiate(*inner, outer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "inner(Clone)");
    auto* cf = copy->getComponent<probe::Fields>();
    EXPECT_EQ(cf->i, 99);
    EXPECT_EQ(cf->s, "钥匙");
    // References inside the copied tree point into the copy; others stay.
    EXPECT_EQ(cf->target.get(), copy->find("slot/key"));
    EXPECT_EQ(cf->receiver.get(), copy->find("slot")->getComponent<probe::Receiver>());
}

TEST(Templates, MissingOrOutsideTemplatesGiveNull) {
    Harness h(fixtures());
    EXPECT_EQ(eng::Resources::instantiate("Prefabs/none"), nullptr);
    EXPECT_EQ(eng::Resources::instantiate("../engine/Prefabs/fields"), nullptr);
    EXPECT_EQ(eng::Resources::instantiate("/etc/passwd"), nullptr);
    EXPECT_TRUE(h.log().contains("outside the content root"));
}

class BadData : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BadData, IsRejectedWithTheFileAndNodeNamed) {
    const auto dir = std::filesystem::temp_directory_path() / ("bad-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs/bad.json") << GetParam().first;
    eng::testing::HarnessOptions o;
    o.content = dir;
    {
        Harness h(o);
        EXPECT_EQ(eng::Resources::instantiate("Prefabs/bad"), nullptr);
        EXPECT_TRUE(h.log().contains(GetParam().second)) << GetParam().first;
        EXPECT_TRUE(h.world().roots().empty());
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, BadData,
    ::testing::Values(
        std::make_pair(R"({"name":"r","children":[{"name":"n","components":[{"type":"NoSuchType"}]}]})",
                       "Prefabs/bad.json: node \"r/n\": unknown component type \"NoSuchType\""),
        std::make_pair(R"({"name":"r","components":[{"type":"Fields","nope":1}]})", "node \"r\": unknown field \"nope\""),
        std::make_pair(R"({"name":"r","components":[{"type":"Fields","i":"seven"}]})", "Fields.i: expected an integer"),
        std::make_pair(R"({"name":"r","components":[{"type":"Fields","ints":[1,"x"]}]})", "Fields.ints: item 1"),
        std::make_pair(R"({"name":"r","components":[{"type":"Fields","target":"no/such"}]})", "bad reference \"no/such\""),
        std::make_pair(R"({"name":"r","children":[{"name":"c","prefab":"Prefabs/bad"}]})", "nest too deep"),
        std::make_pair(R"({"name":"r","children":[{"name":"c","colour":1}]})", "node \"r/c\": unknown key \"colour\""),
        std::make_pair(R"({"name":"r", "children": [)", "not valid JSON")),
    [](const auto& info) { return "case" + std::to_string(info.index); });
