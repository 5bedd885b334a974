/*
 * Checks what a fixed run of ten analytics calls leaves behind, first as JSON lines in the data
 * folder, then in a recorder that writes no file. One helper makes the calls through the two
 * service interfaces and another parses the file back, so line n of the file answers to call n of
 * the helper. Adding or moving a call there shifts the indices and the count the tests rely on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/wall_clock.h"
#include "engine/services/json_analytics.h"
#include "engine/services/services.h"
#include "services_fixture.h"

namespace {
using namespace eng;
using nlohmann::json;

// A missing file gives an empty vector, while a line that is not valid JSON makes parse throw,
// which fails the test.
std::vector<json> readLines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(json::parse(line));
    return out;
}

// Every call of both services, as the game makes them.
void reportEverything(EventLogAnalytics& log, GameAnalytics& game) {
    log.logEvent("zq_in_scene01");
    log.logEvent("zq_game_fish_in_time", "duration", 95);
    game.startTracking("3E1B0C7D52F8A6E4D9071BC3F5A28E60", "test_channel");
    game.setAccount("prefix-0123456789abcdef0123456789abcdef");
    game.onEvent("puzzle", {{"level", std::string("1")}, {"answer", std::string("钥匙")}});
    // 3.0 is a whole number held as a double: the file test expects it back as a JSON integer,
    // while 1.5 keeps its fraction.
    game.onEvent("fish", {{"count", 3.0}, {"weight", 1.5}});
    game.onReward(50, "看视频奖励");
    game.onPurchase("tip", 2, 30);
    game.onUse("tip", 1);
    game.endTracking();
}

TEST_F(ServicesTest, AnalyticsFileHasOneJsonLinePerCall) {
    WallClock::setFixed(1700000000);
    auto file = std::make_shared<JsonlAnalyticsFile>();
    reportEverything(*file, *file);

    auto lines = readLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 10u);
    // These json objects compare by key and value and ignore order, so the order of the parameters
    // is checked further down on the raw text.
    EXPECT_EQ(lines[0],
              json::parse(R"({"time":1700000000,"service":"eventlog","call":"event","name":"zq_in_scene01","params":{}})"));
    EXPECT_EQ(lines[1]["params"], json::parse(R"({"duration":95})"));
    EXPECT_EQ(lines[2]["call"], "start");
    EXPECT_EQ(lines[2]["channel"], "test_channel");
    EXPECT_EQ(lines[3]["account"], JsonAnalytics::digest("prefix-0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(lines[4]["params"], json::parse(R"({"level":"1","answer":"钥匙"})"));
    EXPECT_TRUE(lines[5]["params"]["count"].is_number_integer());
    EXPECT_DOUBLE_EQ(lines[5]["params"]["weight"].get<double>(), 1.5);
    EXPECT_EQ(lines[6],
              json::parse(R"({"time":1700000000,"service":"game","call":"reward","amount":50,"reason":"看视频奖励"})"));
    EXPECT_EQ(lines[7]["item"], "tip");
    EXPECT_EQ(lines[7]["number"], 2);
    EXPECT_EQ(lines[7]["price"], 30);
    EXPECT_EQ(lines[8]["call"], "use");
    EXPECT_EQ(lines[9]["call"], "end");

    // Parameters keep the caller's order; the app key and the device id never reach the file.
    std::ifstream in(dir / "analytics.jsonl");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_LT(text.find("\"level\""), text.find("\"answer\""));
    EXPECT_EQ(text.find("3E1B0C7D52F8A6E4D9071BC3F5A28E60"), std::string::npos);
    EXPECT_EQ(text.find("0123456789abcdef0123456789abcdef"), std::string::npos);
}

TEST_F(ServicesTest, AnalyticsFileAppendsAndSurvivesAnUnwritableFolder) {
    JsonlAnalyticsFile file;
    file.logEvent("a");
    // A second object on the same folder has to add to the file the first one wrote, not truncate
    // it.
    JsonlAnalyticsFile().logEvent("b");
    EXPECT_EQ(readLines(dir / "analytics.jsonl").size(), 2u);

    Paths::setDataDir(dir / "missing" / "folder");
    file.logEvent("c");
    file.logEvent("d");
    EXPECT_TRUE(logged("analytics: cannot write"));
}

TEST_F(ServicesTest, RecorderInstalledForBothAnalyticsServices) {
    // One install has to serve both accessors: the calls go in through the two services and are
    // read back from the one recorder.
    auto& rec = Services::install(std::make_shared<AnalyticsRecorder>());
    reportEverything(Services::eventLog(), Services::gameAnalytics());
    EXPECT_EQ(rec.eventNames("eventlog"), (std::vector<std::string>{"zq_in_scene01", "zq_game_fish_in_time"}));
    EXPECT_EQ(rec.eventNames("game"), (std::vector<std::string>{"puzzle", "fish"}));
    ASSERT_EQ(rec.of("game", "reward").size(), 1u);
    EXPECT_EQ(rec.of("game", "reward")[0]["reason"], "看视频奖励");
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

} // namespace
