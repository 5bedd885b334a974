/*
 * Builds object trees from template files and from live objects, and checks that bad content is
 * refused with a message that says where the fault is. The good cases use the fixture folder; the
 * bad ones write their own files to a temporary folder and point a harness at it. A refused
 * template gives null and its reason goes to the harness log, which is cleared between cases where
 * several share one harness. The limits on nesting, object count and number range are each tried
 * with values beyond them, and the first two also with a size that must still load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../probe.h"
#include "engine/base/paths.h"
#include "engine/scene/resources.h"
#include "engine/testing/harness.h"

using eng::testing::Harness;

using probe::fixtures;

TEST(Templates, FieldsOfEveryKindAndReferencesRelativeToTheRoot) {
    Harness h(fixtures());
    auto* parent = h.world().create("Canvas_ui");
    auto* holder = eng::Resources::instantiate("Prefabs/fields", parent);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "holder(Clone)");
    // Found both from the world by full path and from the template's root by relative path, and
    // both must give the same object.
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
    // The reference in the file is relative to the template's root, so it still resolves although
    // the tree hangs under Canvas_ui.
    EXPECT_EQ(f->target.get(), holder->find("slot/key"));
    ASSERT_EQ(f->targets.size(), 3u);
    // A reference can also name the template's root itself.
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
    // The nested template's references were resolved against its own root, not against the outer
    // one.
    EXPECT_EQ(f->target.get(), inner->find("slot/key"));

    // Changed after loading, so a 99 in the copy proves that it was made from the live object and
    // not read again from the file.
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
    // The path leads out of the content folder and straight back to a file that exists, so it must
    // be refused for its form and not for lack of a file.
    EXPECT_EQ(eng::Resources::instantiate("../engine/Prefabs/fields"), nullptr);
    EXPECT_EQ(eng::Resources::instantiate("/etc/passwd"), nullptr);
    EXPECT_TRUE(h.log().contains("outside the content root"));
}

// Each parameter is a pair: the text of the template file, then a part of the message expected in
// the log.
class BadData : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BadData, IsRejectedWithTheFileAndNodeNamed) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("bad-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs/bad.json") << GetParam().first;
    eng::testing::HarnessOptions o;
    o.content = dir;
    {
        // The inner scope ends the harness before its content folder is deleted.
        Harness h(o);
        EXPECT_EQ(eng::Resources::instantiate("Prefabs/bad"), nullptr);
        EXPECT_TRUE(h.log().contains(GetParam().second)) << GetParam().first;
        // A build that fails halfway must not leave a partial tree in the world.
        EXPECT_TRUE(h.world().roots().empty());
    }
    std::filesystem::remove_all(dir);
}

// The cases go from a wrong type name to text that is not complete JSON. The template that lists
// itself as a child would nest without end and is stopped by the depth limit. In the last case the
// text is 26 bytes long, so the parser reports byte 27, where it ran out. Tests are named by
// index, as in case0, because the parameters are not valid test names.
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
        std::make_pair(R"({"name":"r", "children": [)",
                       "Prefabs/bad.json: invalid JSON (byte 27): parse error at line 1, column 27")),
    [](const auto& info) { return "case" + std::to_string(info.index); });

namespace {
// A content folder of hand-made files, removed afterwards.
struct HostileContent {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hostile-content-" + std::to_string(::getpid()));
    HostileContent() { std::filesystem::create_directories(dir / "Prefabs"); }
    // Declare this before the harness in a test: locals are destroyed in reverse order, so the
    // harness goes first and the folder after it.
    ~HostileContent() { std::filesystem::remove_all(dir); }
    void write(const std::string& resource, const std::string& text) {
        // The resource may lie in a folder the constructor did not make, such as scenes.
        std::filesystem::create_directories((dir / resource).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read at once.
        std::ofstream(dir / (resource + ".json")) << text;
    }
    eng::testing::HarnessOptions options() const {
        eng::testing::HarnessOptions o;
        o.content = dir;
        return o;
    }
};

// Wraps one leaf in the given number of parents: nested(1) is a node "n" with the child "leaf". It
// is built with loops, so a depth of 30000 costs no call stack here.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name":"n","children":[)";
    s += R"({"name":"leaf"})";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}
} // namespace

TEST(Templates, DeepNestingIsRefusedNamingTheFile) {
    HostileContent c;
    c.write("Prefabs/deep", nested(30000));
    c.write("scenes/deep", R"({"roots":[)" + nested(30000) + "]}");
    // One hundred parents and a leaf make 101 levels, below the limit of 128.
    c.write("Prefabs/fine", nested(100));
    Harness h(c.options());
    EXPECT_EQ(eng::Resources::instantiate("Prefabs/deep"), nullptr);
    EXPECT_TRUE(h.log().contains("Prefabs/deep.json: node \"n/n/n/n"));
    EXPECT_TRUE(h.log().contains("nest deeper than 128 levels; file refused"));
    h.engine().scenes().loadScene("deep");
    h.frames(1);
    EXPECT_TRUE(h.log().contains("scenes/deep.json: node"));
    // Neither the refused template nor the refused scene may have left a root behind.
    EXPECT_TRUE(h.world().roots().empty());
    EXPECT_NE(eng::Resources::instantiate("Prefabs/fine"), nullptr) << "real depths still load";
}

TEST(Templates, TemplatesThatMultiplyAreStoppedByTheObjectBudget) {
    HostileContent c;
    // t0 lists t1 sixty times, t1 lists t2 sixty times, ...: 60^8 objects if nothing stopped it.
    for (int i = 0; i < 8; ++i) {
        std::string kids;
        // Each file is small and nests only a few levels, so neither the file size nor the depth
        // limit would stop the growth; only a count of objects can.
        for (int k = 0; k < 60; ++k)
            kids += std::string(k ? "," : "") + R"({"prefab":"Prefabs/t)" + std::to_string(i + 1) + "\"}";
        c.write("Prefabs/t" + std::to_string(i), R"({"name":"t","children":[)" + kids + "]}");
    }
    // Ends the chain, since t7 refers to t8.
    c.write("Prefabs/t8", R"({"name":"leaf"})");
    Harness h(c.options());
    EXPECT_EQ(eng::Resources::instantiate("Prefabs/t0"), nullptr);
    EXPECT_TRUE(h.log().contains("more than 50000 objects in one load; file refused"));
    // t6 holds 60 copies of t7 with 60 leaves each. Loading it after the refusal also shows that
    // the count starts afresh with each load.
    EXPECT_NE(eng::Resources::instantiate("Prefabs/t6"), nullptr) << "3600 objects are within the budget";
}

TEST(Templates, TemplateErrorsSayWhatIsWrong) {
    HostileContent c;
    // The stray closing brace is byte 28 of the text and column 15 of its second line, the place
    // the message must give.
    c.write("Prefabs/broken", "{\"name\":\"r\",\n \"children\": [}");
    // The child has no name of its own, so messages call it "GameObject".
    c.write("Prefabs/usesMissing", R"({"name":"r","children":[{"prefab":"Prefabs/none"}]})");
    c.write("Prefabs/usesOutside", R"({"name":"r","children":[{"prefab":"../Prefabs/broken"}]})");
    // The fault lies in the nested file, so the message must name that file and not the one that
    // uses it.
    c.write("Prefabs/usesBroken", R"({"name":"r","children":[{"prefab":"Prefabs/broken"}]})");
    Harness h(c.options());
    const std::pair<const char*, const char*> cases[] = {
        {"Prefabs/usesMissing", "node \"r/GameObject\": missing template \"Prefabs/none\" (no file"},
        {"Prefabs/usesOutside", "node \"r/GameObject\": refused template path \"../Prefabs/broken\""},
        {"Prefabs/usesBroken", "Prefabs/broken.json: invalid JSON (byte 28): parse error at line 2, column 15"},
        {"Prefabs/broken", "cannot instantiate \"Prefabs/broken\": Prefabs/broken.json: invalid JSON"},
        {"Prefabs/none", "cannot instantiate \"Prefabs/none\": missing template"},
    };
    for (const auto& [path, message] : cases) {
        // Without this, a message from an earlier case could satisfy the check for a later one.
        h.log().clear();
        EXPECT_EQ(eng::Resources::instantiate(path), nullptr) << path;
        EXPECT_TRUE(h.log().contains(message)) << path << " should log: " << message;
    }
}

TEST(Templates, NumbersOutOfRangeKeepTheDefault) {
    HostileContent c;
    // The integers are chosen to look harmless if cut to 32 bits: 4294978407 is 2^32 + 11111 and
    // would become 11111, and 2^64 - 1 would become -1. -2147483649 is one below the lowest int.
    // 1e300 fits a double but not a float.
    const std::pair<const char*, const char*> cases[] = {
        {R"("i": 1e300)", "1e+300 is outside the integer range; default 0 kept"},
        {R"("i": 4294978407)", "4294978407 is outside the integer range"},
        {R"("i": -2147483649)", "-2147483649 is outside the integer range"},
        {R"("i": 18446744073709551615)", "18446744073709551615 is outside the integer range"},
        {R"("f": 1e300)", "1e+300 is outside the number range"},
        {R"("b": 4294967297)", "expected a boolean"},
    };
    int n = 0;
    for (const auto& [field, message] : cases) {
        // Writes n0, n1 and so on, in the order of the table, so the same index finds the message
        // again below.
        c.write("Prefabs/n" + std::to_string(n++),
                std::string(R"({"name":"r","components":[{"type":"Fields",)") + field + "}]}");
    }
    c.write("Prefabs/t", R"({"name":"r","transform":{"position":[1e300,0]}})");
    Harness h(c.options());
    for (int i = 0; i < n; ++i) {
        h.log().clear();
        auto* o = eng::Resources::instantiate("Prefabs/n" + std::to_string(i));
        EXPECT_TRUE(h.log().contains(cases[i].second)) << cases[i].first;
        if (!o) continue; // a wrong kind still fails the build
        auto* f = o->getComponent<probe::Fields>();
        // The fields start at 0, so a wrapped or cut value would show here.
        EXPECT_EQ(f->i, 0) << cases[i].first;
        EXPECT_EQ(f->f, 0.0f) << cases[i].first;
    }
    // A transform is stricter than a component field: a position out of range fails the whole
    // template instead of keeping a default.
    EXPECT_EQ(eng::Resources::instantiate("Prefabs/t"), nullptr);
    EXPECT_TRUE(h.log().contains("position: expected numbers in float range"));
}
