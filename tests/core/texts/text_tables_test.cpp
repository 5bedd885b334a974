/*
 * Checks six text tables that loader components read from JSON into dictionaries and that static
 * lookups answer from in the device language. The tests use the shipped tables, small fixture
 * tables with awkward rows, and a temporary folder of damaged copies. A lookup never reads a file
 * itself, so a loader has to come alive first, and for most tables a frame has to pass. The
 * dictionaries last for one run and are emptied by a restart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/game_harness.h"
#include "core/texts/GameTIshi.h"
#include "core/texts/otherInfo.h"
#include "core/texts/readItemData.h"
#include "core/texts/readTipData.h"
#include "core/texts/seleInfos.h"
#include "core/texts/talkInfos.h"

using Lines = std::vector<std::string>;

namespace {
// Language and content root are fixed when a harness is built, so each language needs a new one.
// An empty content path keeps the shipped tables.
eng::testing::HarnessOptions withLanguage(const std::string& lang, std::filesystem::path content = {}) {
    eng::testing::HarnessOptions o;
    o.language = lang;
    o.content = std::move(content);
    return o;
}
eng::testing::HarnessOptions fixture(const std::string& lang) {
    return withLanguage(lang, std::filesystem::path(GAME_TEST_FIXTURES) / "texts");
}
// Turns a null list into a visible marker, so a comparison fails with a readable difference
// instead of dereferencing null.
Lines orNone(const std::vector<std::string>* l) { return l ? *l : Lines{"<null>"}; }
// The loaders as a scene places them; otherInfo reads on creation, the others on their first frame.
void placeLoaders(eng::testing::Harness& h) {
    eng::GameObject* o = h.world().create("textTables");
    o->addComponent<otherInfo>();
    o->addComponent<GameTIshi>();
    o->addComponent<readTipData>();
    o->addComponent<talkInfos>();
    o->addComponent<seleInfos>();
    o->addComponent<readItemData>();
    // Without this frame only the otherInfo dictionary would be filled.
    h.frames(1);
}
} // namespace

// The shipped tables, for each device language: Chinese variants pick "中国", all others English.
TEST(TextTables, ShippedTablesAnswerInTheDeviceLanguage) {
    struct Case {
        const char* lang;
        bool chinese;
    };
    // The plain code, the one with a script and the full locale name must all count as Chinese, so
    // an exact match on "zh" would not be enough.
    for (Case c : {Case{"zh", true}, Case{"zh-Hant", true}, Case{"zh_CN.UTF-8", true}, Case{"en", false}, Case{"ja", false},
                   Case{"fr", false}}) {
        SCOPED_TRACE(c.lang);
        GameHarness game(withLanguage(c.lang));
        EXPECT_EQ(otherInfo::getInfo(26), c.chinese ? "提示" : "Notice");
        EXPECT_EQ(GameTIshi::getInfo(22), c.chinese ? "这里暂时没有什么可做的。" : "Nothing more to do here for now.");
        EXPECT_EQ(readTipData::getInfo(1, 3),
                  c.chinese ? "打开书房的抽屉，取出钥匙和放大镜。"
                            : "Open the study's drawer and take the key and the magnifier.");
        // Items are looked up by their Chinese name in either language. The answer can differ from
        // the key even in Chinese, as the next item shows.
        EXPECT_EQ(readItemData::getInfo("放大镜"), c.chinese ? "放大镜" : "Magnifier");
        EXPECT_EQ(readItemData::getInfo("玻片"), c.chinese ? "显微镜玻片" : "Microscope slide");
        const auto* talk = talkInfos::getTalkList(3);
        ASSERT_TRUE(talk);
        EXPECT_EQ(*talk, Lines{c.chinese ? "5-1|你在找什么，侦探先生？" : "5-1|What are you looking for, detective?"})
            << "empty line cells are left out";
        const auto* sele = seleInfos::getTalkList(1);
        ASSERT_TRUE(sele);
        // Unlike talk lines, choices keep their empty cells: there are four entries here although
        // the last one is blank. The position in the list tells which option it is.
        ASSERT_EQ(sele->size(), 4u);
        EXPECT_EQ((*sele)[0], c.chinese ? "2|询问失踪当晚的情况" : "2|Ask about the night he vanished");
        EXPECT_EQ((*sele)[3], "");
        // Row 516 must hold the "*" where the amount goes.
        EXPECT_NE(otherInfo::getInfo(516).find('*'), std::string::npos);
    }
}

// Every scene places the loaders, so each can be the first one of a run.
TEST(TextTables, EveryShippedSceneReadsTheTables) {
    for (const char* scene : {"home", "loading", "Passloading", "gameScene"}) {
        SCOPED_TRACE(scene);
        // A new harness for each scene makes that scene the first to load the tables. Reusing one
        // would let later scenes pass on dictionaries that are already filled.
        eng::testing::Harness game(withLanguage("en"));
        game.loadScene(scene);
        EXPECT_EQ(otherInfo::getInfo(26), "Notice");
        EXPECT_EQ(readItemData::getInfo("放大镜"), "Magnifier");
        EXPECT_TRUE(talkInfos::getTalkList(3));
        EXPECT_TRUE(seleInfos::getTalkList(1));
        EXPECT_NE(GameTIshi::getInfo(22), "");
        EXPECT_NE(readTipData::getInfo(1, 2), "");
    }
}

TEST(TextTables, MissingRowsGiveEmptyAnswersAndTheirDebugMessages) {
    GameHarness game(withLanguage("en"));
    game.allowContentWarnings(); // rows asked for that the tables lack
    auto& log = game.log();
    EXPECT_EQ(otherInfo::getInfo(9999), "");
    EXPECT_TRUE(log.contains("当前EXCEl里没有该游戏提示，请添加GameID--9999"));
    EXPECT_EQ(GameTIshi::getInfo(777), "");
    EXPECT_TRUE(log.contains("当前EXCEl里没有该游戏提示，请添加GameID--777"));
    EXPECT_EQ(readTipData::getInfo(1, 500), "");
    EXPECT_TRUE(log.contains("当前EXCEl里没有该页提示，请添加Page--500"));
    // Lookups of lists answer null for an unknown id, while lookups of text answer an empty
    // string. Callers have to test the pointer before using it.
    EXPECT_EQ(talkInfos::getTalkList(404), nullptr);
    EXPECT_TRUE(log.contains("当前EXCEl里没有该对话id，请添加time--404"));
    EXPECT_EQ(seleInfos::getTalkList(405), nullptr);
    EXPECT_TRUE(log.contains("当前EXCEl里没有该对话id，请添加time--405"));
    // The silence check below needs a log without the messages provoked above.
    log.clear();
    EXPECT_EQ(readItemData::getInfo("no such item"), "");
    EXPECT_TRUE(log.lines().empty()) << "an unknown item is silent";
}

// One fixture per table holding the repeated-id, stop and bad-row cases.
TEST(TextTables, RowRulesRepeatedIdsAndStops) {
    {
        // The block ends the Chinese run before the English one starts, since both fill the same
        // static dictionaries.
        eng::testing::Harness zh(fixture("zh"));
        placeLoaders(zh);
        EXPECT_EQ(otherInfo::getInfo(1), "新的") << "the later row replaces the text";
        EXPECT_EQ(orNone(talkInfos::getTalkList(5)), (Lines{"1-1|你好", "2-1|再见"})) << "an empty info1 is skipped";
        // The id exists but has no row for this language, so the log names the country and not the
        // id.
        EXPECT_EQ(talkInfos::getTalkList(6), nullptr) << "no Chinese row for talk 6";
        EXPECT_TRUE(zh.log().contains("当前EXCEl里没有该国家提示，请添加Contury--中国"));
        EXPECT_EQ(orNone(seleInfos::getTalkList(7)), (Lines{"2|是", "3|不是", "", ""})) << "\"007\" is id 7";
        EXPECT_EQ(readItemData::getInfo("钥匙"), "第一把钥匙") << "the first item row is kept";
    }
    eng::testing::Harness en(fixture("en"));
    placeLoaders(en);
    auto& log = en.log();
    EXPECT_EQ(otherInfo::getInfo(1), "new") << "a text id cell matches too";
    EXPECT_EQ(otherInfo::getInfo(4), "12") << "a number cell reads as its decimal text";
    // Row 2 lacks an English text. The lookup does not fall back to another language; it answers
    // blank and logs the country it looked for.
    EXPECT_EQ(otherInfo::getInfo(2), "");
    EXPECT_TRUE(log.contains("当前EXCEl里没有该国家提示，请添加Contury--USA"));
    EXPECT_EQ(GameTIshi::getInfo(1), "first");
    // A row added to this fixture below the blank country would not be seen.
    EXPECT_EQ(GameTIshi::getInfo(3), "") << "rows after the first empty country are not read";
    EXPECT_EQ(orNone(talkInfos::getTalkList(5)), (Lines{"1-1|Hello"})) << "unreadable line cells count as empty";
    EXPECT_EQ(orNone(talkInfos::getTalkList(6)), (Lines{"1-1|Read past the empty country"}))
        << "the dialogue table reads every row";
    EXPECT_EQ(readItemData::getInfo("钥匙"), "First key");
    EXPECT_EQ(readItemData::getInfo("硬币"), "Coin") << "reading goes on past a bad row";
}

TEST(TextTables, BrokenTablesFallBackAndSayWhy) {
    eng::testing::Harness en(fixture("en"));
    placeLoaders(en);
    auto& log = en.log();
    // The tip table is read from Data/config.json, so damage to that file shows up in this lookup.
    EXPECT_EQ(readTipData::getInfo(1, 1), "") << "a table that is not JSON reads as empty";
    EXPECT_TRUE(log.contains("text table Data/config.json: invalid JSON (byte "));
    // Tips are found by game id and then by page. With the whole table empty the first level
    // already fails, so the message names game 1 and not a page.
    EXPECT_TRUE(log.contains("当前EXCEl里没有该游戏提示，请添加GameID--1"));

    EXPECT_EQ(otherInfo::getInfo(3), "");
    // A bad row is dropped alone and named by its number and column; the other rows of the table
    // still load.
    EXPECT_TRUE(log.contains("Data/OtherInfo.json: row 6 skipped: column \"talkID\" is missing"));
    EXPECT_TRUE(log.contains("Data/OtherInfo.json: row 7 skipped: column \"info\" holds array, not text"));

    EXPECT_EQ(seleInfos::getTalkList(8), nullptr) << "a choice row without all four options is skipped";
    EXPECT_TRUE(log.contains("Data/seleInfo.json: row 3 skipped: column \"选D\" is missing"));
    // Ids may be text as long as they read as whole numbers: "007" is accepted as 7, while "x9"
    // costs the row.
    EXPECT_TRUE(log.contains("Data/seleInfo.json: row 4 skipped: \"选择ID\" is not a whole number: x9"));

    EXPECT_EQ(readItemData::getInfo("信封"), "");
    EXPECT_TRUE(log.contains("Data/itemPro.json: row 3 skipped: column \"道具名字_EN\" holds boolean, not text"));
    EXPECT_TRUE(log.contains("Data/itemPro.json: row 4 skipped: not an object"));
}

// The shipped tables cut short (an export that stopped half-way) or missing: each is an error that
// names the file, and the line and column where the text breaks off; the game runs on with blanks.
TEST(TextTables, ATableCutShortOrMissingIsAnErrorNamingTheFileLineAndColumn) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path content = fs::temp_directory_path() / ("text_tables_cut_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(content);
    fs::create_directories(content / "Data");
    const fs::path shipped = fs::path(GAME_CONTENT_DIR) / "Data";
    // talkInfo is left out on purpose and serves as the missing table.
    for (const char* table : {"OtherInfo", "config", "GameTip", "seleInfo", "itemPro"})
        fs::copy_file(shipped / (std::string(table) + ".json"), content / "Data" / (std::string(table) + ".json"));
    for (const char* table : {"OtherInfo", "config"}) {
        const fs::path file = content / "Data" / (std::string(table) + ".json");
        // Half the size ends the text before its closing bracket, so it cannot parse. The other
        // copied tables stay whole for comparison.
        fs::resize_file(file, fs::file_size(file) / 2);
    }
    {
        // The block destroys the harness before its content folder is deleted.
        eng::testing::Harness game(withLanguage("en", content));
        placeLoaders(game);
        EXPECT_EQ(otherInfo::getInfo(1), "");
        EXPECT_EQ(readTipData::getInfo(1, 1), "");
        std::vector<std::string> errors;
        for (const auto& l : game.log().lines())
            if (l.level == eng::LogLevel::Error) errors.push_back(l.text);
        // Gives the first error that contains the text, or an empty string if there is none.
        const auto said = [&](const std::string& what) {
            for (const auto& e : errors)
                if (e.find(what) != std::string::npos) return e;
            return std::string();
        };
        for (const char* file : {"Data/OtherInfo.json: invalid JSON", "Data/config.json: invalid JSON"}) {
            const std::string e = said(file);
            // If no error was found, e is empty and the search fails as well, so this also checks
            // that the error exists.
            EXPECT_NE(e.find("line "), std::string::npos) << file << testing::PrintToString(errors);
            EXPECT_NE(e.find("column "), std::string::npos) << file;
        }
        EXPECT_NE(said("text table Data/talkInfo.json: missing"), "") << testing::PrintToString(errors);
        EXPECT_EQ(said("GameTip"), "") << "an intact table reads without a word";
        EXPECT_NE(GameTIshi::getInfo(1), "");
    }
    fs::remove_all(content);
}

TEST(TextTables, ATableIsReadOncePerRunAndAfreshAfterARestart) {
    eng::testing::Harness game(fixture("zh"));
    EXPECT_EQ(otherInfo::getInfo(1), "") << "no loader has come alive yet";
    EXPECT_EQ(readItemData::getInfo("钥匙"), "");
    // The empty answers above came without any attempt to read a file.
    EXPECT_FALSE(game.log().contains("text table")) << "a lookup reads no table";

    eng::GameObject* first = game.world().create("loader1");
    first->addComponent<otherInfo>();
    first->addComponent<readItemData>();
    EXPECT_EQ(otherInfo::getInfo(1), "新的") << "the interface table is read on creation";
    EXPECT_EQ(readItemData::getInfo("钥匙"), "") << "the item table waits for its first frame";
    game.frames(1);
    EXPECT_EQ(readItemData::getInfo("钥匙"), "第一把钥匙");
    // The static instance points at the live component on this object.
    EXPECT_EQ(readItemData::instance.get(), first->getComponent<readItemData>());

    game.log().clear();
    // A loader that comes alive later reads nothing: the dictionary is already filled.
    game.world().create("loader")->addComponent<otherInfo>();
    EXPECT_FALSE(game.log().contains("text table"));
    // The newest loader becomes the instance even though it read nothing.
    EXPECT_EQ(otherInfo::instance.get(), game.find("loader")->getComponent<otherInfo>());
    // The dictionary is keyed by id as text and then by country. Changing it in memory shows that
    // lookups use it directly, and that the text coming back after the restart was read from the
    // file again.
    otherInfo::langhuageDire["1"]["中国"] = "changed in memory";
    EXPECT_EQ(otherInfo::getInfo(1), "changed in memory");
    game.restart();
    EXPECT_EQ(otherInfo::getInfo(1), "") << "a new run starts from empty dictionaries";
    EXPECT_FALSE(otherInfo::instance);
    placeLoaders(game);
    EXPECT_EQ(otherInfo::getInfo(1), "新的");
}
