/*
 * Checks how settings are read from JSON: what a file names replaces the built-in value, and
 * whatever is absent, of the wrong type or out of range keeps its default, with a log line for a
 * refused value. The fixture writes small files into the test's data folder and compares the
 * result with a default-constructed Settings.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/services.h"
#include "engine/services/settings.h"
#include "services_fixture.h"

namespace {
using namespace eng;

class SettingsTest : public ServicesTest {
protected:
    std::filesystem::path write(const std::string& text, const std::string& name = "settings.json") {
        auto p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    // Some values are compared with a fresh Settings and others with literals. The literals pin
    // the default itself, so changing one of those in Settings means changing it here too.
    void expectDefaults(const Settings& s) {
        const Settings d;
        EXPECT_EQ(s.adAppId, d.adAppId);
        EXPECT_EQ(s.rewardId, d.rewardId);
        EXPECT_EQ(s.analyticsAppKey, "3E8CABD0F4D9FADFA0D8B39A15BE7337");
        EXPECT_EQ(s.configPort, 11111);
        EXPECT_EQ(s.webSite, d.webSite);
        EXPECT_TRUE(s.reachable);
    }
    // No value of the file may reach the log.
    void expectNoSecretLogged() {
        for (const auto& l : log) {
            EXPECT_EQ(l.find("3E8CABD0F4D9FADFA0D8B39A15BE7337"), std::string::npos) << l;
            EXPECT_EQ(l.find("feedface"), std::string::npos) << l;
        }
    }
};

TEST_F(SettingsTest, MissingFileGivesTheDefaults) {
    expectDefaults(Settings::load(dir / "nope.json"));
    EXPECT_TRUE(logged("not found"));
}

TEST_F(SettingsTest, ShippedFileHoldsTheDefaults) {
    Paths::setContentRoot(GAME_CONTENT_DIR);
    Settings s = Settings::loadDefault();
    expectDefaults(s);
    EXPECT_TRUE(s.nativeId.empty());
    // The shipped file has to load without a single log line. The text after << is evaluated only
    // when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SettingsTest, FileOverridesOnlyWhatItNames) {
    auto p = write(R"({"ads": {"appKey": "feedface", "rewardId": "b1111111111111"},
                      "maker": {"configHost": "cfg.example.org", "configPort": 2222},
                      "reachable": false, "unknown": 1})");
    Settings s = Settings::loadDefault(p);
    EXPECT_EQ(s.adAppKey, "feedface");
    EXPECT_EQ(s.rewardId, "b1111111111111");
    EXPECT_EQ(s.configHost, "cfg.example.org");
    EXPECT_EQ(s.configPort, 2222);
    EXPECT_FALSE(s.reachable);
    EXPECT_EQ(s.adAppId, Settings{}.adAppId);
    EXPECT_EQ(s.analyticsAppKey, "3E8CABD0F4D9FADFA0D8B39A15BE7337");
}

TEST_F(SettingsTest, MalformedFileOrWrongTypesFallBackToDefaults) {
    int n = 0;
    // "null" is valid JSON and "[1, 2]" is too, but neither is an object, so they end like the
    // cut-off and the empty text.
    for (const char* text : {"{\"ads\": {", "[1, 2]", "", "null"}) {
        log.clear();
        expectDefaults(Settings::load(write(text, "settings" + std::to_string(++n) + ".json")));
        EXPECT_TRUE(logged("built-in defaults used")) << text;
    }
    log.clear();
    // Values are judged one by one: bannerId is taken although appKey in the same section is
    // refused. "feedface" stands where an object belongs, which lets the last check prove that the
    // message names the key and not the value.
    Settings s = Settings::load(write(R"({"ads": {"appKey": 5, "bannerId": "b2"}, "maker": {"configPort": "x"},
                                         "analytics": "feedface", "reachable": "yes"})"));
    EXPECT_EQ(s.adAppKey, Settings{}.adAppKey);
    EXPECT_EQ(s.bannerId, "b2");
    EXPECT_EQ(s.configPort, 11111);
    EXPECT_TRUE(s.reachable);
    EXPECT_TRUE(logged("\"ads.appKey\" is not a text"));
    EXPECT_TRUE(logged("\"maker.configPort\" is not an integer"));
    EXPECT_TRUE(logged("\"reachable\" is not true or false"));
    EXPECT_TRUE(logged("\"analytics\" is not an object"));
    expectNoSecretLogged();
}

TEST_F(SettingsTest, NumbersOutOfRangeKeepTheDefaultNeverWrap) {
    // 4294978407 is 2^32 + 11111, so cutting it to 32 bits would give exactly the default port.
    // The value alone could not show the difference; the message checked below does.
    Settings s = Settings::load(write(R"({"maker": {"configPort": 4294978407},
        "serverLink": {"checkTimeoutMs": -1, "replyTimeoutMs": 0, "sendTimeoutMs": 18446744073709551615,
                       "maxFrameBytes": 1024}, "gameId": -2147483648})"));
    const Settings d;
    EXPECT_EQ(s.configPort, 11111);
    EXPECT_EQ(s.linkCheckTimeoutMs, d.linkCheckTimeoutMs);
    EXPECT_EQ(s.linkReplyTimeoutMs, d.linkReplyTimeoutMs);
    EXPECT_EQ(s.linkSendTimeoutMs, d.linkSendTimeoutMs);
    EXPECT_EQ(s.linkMaxFrameBytes, 1024) << "a value in range is taken";
    EXPECT_EQ(s.gameId, d.gameId);
    EXPECT_TRUE(logged("\"maker.configPort\" is outside 1 to 65535; default kept"));
    EXPECT_TRUE(logged("\"serverLink.checkTimeoutMs\" is outside 1 to 600000"));
    EXPECT_TRUE(logged("\"serverLink.sendTimeoutMs\" is outside"));
    EXPECT_TRUE(logged("\"gameId\" is outside 0 to 2147483647"));
}

TEST_F(SettingsTest, ServicesUseTheSettingsGiven) {
    Settings s;
    s.applicationId = "com.example.other";
    s.reachable = false;
    // The settings are handed over before the first Services::device() call of this test, and the
    // device then reports them.
    Services::setSettings(s);
    EXPECT_EQ(Services::device().applicationId(), "com.example.other");
    EXPECT_FALSE(Services::device().reachable());
}

} // namespace
