/*
 * Exercises the device service: reading the system language, opening URLs, keeping a device id in
 * the data folder, and the fake device that other code can install. The language tests are pure
 * parsing plus environment variables, which a guard restores afterwards. The id tests make a new
 * SystemDevice whenever they want the id to come from the file and not from the object, and they
 * plant damaged or blocking files in the folder before the device first looks there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/services/device_service.h"
#include "engine/services/services.h"
#include "services_fixture.h"

namespace {
using namespace eng;
using L = SystemLanguage;

// The expected tag is a cleaned form of the input: an encoding or @ suffix goes, underscores
// become hyphens, and script and region get their usual case, so "zh_CN.UTF-8" gives "zh-CN" and
// "zh-hans-hk" gives "zh-Hans-HK". A script outranks the region: "zh-Hant-CN" is traditional
// although CN alone means simplified. "sv_SE" is a well-formed tag of a language outside the enum,
// so it keeps its tag; "C" and "1234" name no language and give an empty one.
TEST(DeviceLanguage, ReadsTagsAndLocales) {
    struct Case {
        const char* text;
        L language;
        const char* tag;
    };
    const Case cases[] = {
        {"zh-Hans", L::ChineseSimplified, "zh-Hans"},
        {"zh-CN", L::ChineseSimplified, "zh-CN"},
        {"zh_CN.UTF-8", L::ChineseSimplified, "zh-CN"},
        {"zh_SG", L::ChineseSimplified, "zh-SG"},
        {"zh-Hant", L::ChineseTraditional, "zh-Hant"},
        {"zh_TW.UTF-8", L::ChineseTraditional, "zh-TW"},
        {"zh-HK", L::ChineseTraditional, "zh-HK"},
        {"zh_MO", L::ChineseTraditional, "zh-MO"},
        {"zh-Hant-CN", L::ChineseTraditional, "zh-Hant-CN"},
        {"zh-hans-hk", L::ChineseSimplified, "zh-Hans-HK"},
        {"zh", L::Chinese, "zh"},
        {"en_US.UTF-8", L::English, "en-US"},
        {"en_GB@euro", L::English, "en-GB"},
        {"ja_JP", L::Japanese, "ja-JP"},
        {"ko", L::Korean, "ko"},
        {"sv_SE", L::Unknown, "sv-SE"},
        {"", L::Unknown, ""},
        {"C", L::Unknown, ""},
        {"1234", L::Unknown, ""},
    };
    for (const auto& c : cases) {
        auto d = DeviceLanguage::parse(c.text);
        EXPECT_EQ(d.language, c.language) << c.text;
        EXPECT_EQ(d.tag, c.tag) << c.text;
    }
}

// Sets environment variables for one test and puts them back.
class EnvGuard {
public:
    // A null value removes the variable. The old value is copied into a string before the change,
    // because the pointer from getenv may stop being valid once the environment is modified.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvGuard() {
        // Restoring runs backwards because a name can be set more than once. LANG set to
        // "zh_TW.UTF-8" and then to "POSIX" leaves two entries; undoing the later one first ends
        // at the value from before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DeviceLanguage, OverrideThenLocaleVariables) {
    EnvGuard env;
    // These two are cleared so that values from the machine running the test cannot win over the
    // LANG set below.
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(DeviceLanguage::detect(std::nullopt).language, L::ChineseTraditional);
    EXPECT_EQ(DeviceLanguage::detect("zh-Hans").language, L::ChineseSimplified);
    env.set("LC_ALL", "en_US.UTF-8");
    EXPECT_EQ(DeviceLanguage::detect(std::nullopt).language, L::English);
    // A locale that names no language does not end the search: LC_ALL is passed over and LANG,
    // still zh_TW, decides.
    env.set("LC_ALL", "C.UTF-8");
    EXPECT_EQ(DeviceLanguage::detect(std::nullopt).language, L::ChineseTraditional);
    env.set("LANG", "POSIX");
    EXPECT_EQ(DeviceLanguage::detect(std::nullopt).language, L::Unknown);
}

SystemDeviceOptions quiet() { return {std::nullopt, "com.example.detective", true, false}; }

TEST_F(ServicesTest, OpenUrlOnlyOpensHttpAndHttps) {
    SystemDevice device(quiet());
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/page?a=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:a@example.com", false},
        {"https://", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {" https://example.com", false},
        {"-https://example.com", false},
    };
    std::vector<std::string> opened;
    for (const auto& c : cases) {
        // Without this, a refusal logged for an earlier URL would count for the current one.
        log.clear();
        EXPECT_EQ(device.openUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(logged("open URL refused"), !c.opens) << c.url;
        if (c.opens) opened.push_back(c.url);
    }
    EXPECT_EQ(device.openedUrls(), opened);
}

TEST_F(ServicesTest, DeviceIdIsMadeOnceAndKept) {
    std::string id;
    {
        // The block ends this device's life, so the same id from a later object can only have come
        // from the data folder.
        SystemDevice device(quiet());
        id = device.uniqueId();
        EXPECT_EQ(device.uniqueId(), id);
    }
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(SystemDevice(quiet()).uniqueId(), id);
    auto perms = std::filesystem::status(dir / "device_id").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);

    // Another installation gets another id.
    std::filesystem::remove(dir / "device_id");
    EXPECT_NE(SystemDevice(quiet()).uniqueId(), id);
    for (const auto& l : log) EXPECT_EQ(l.find(id), std::string::npos) << l;
}

TEST_F(ServicesTest, DamagedDeviceIdFileIsKeptAside) {
    std::ofstream(dir / "device_id") << "not-an-id";
    std::string id = SystemDevice(quiet()).uniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(logged("device id file is damaged"));
    std::ifstream aside(dir / "device_id.bad");
    std::string old;
    aside >> old;
    EXPECT_EQ(old, "not-an-id");
    EXPECT_EQ(SystemDevice(quiet()).uniqueId(), id);
    for (const auto& l : log) EXPECT_EQ(l.find(id), std::string::npos) << l;
}

TEST_F(ServicesTest, EveryDamagedIdIsKeptAndUpperCaseIsAnId) {
    auto readAll = [](const std::filesystem::path& p) {
        std::string text;
        std::ifstream(p) >> text;
        return text;
    };
    std::ofstream(dir / "device_id") << "first-damaged";
    const std::string firstNew = SystemDevice(quiet()).uniqueId();
    // Opening the stream truncates the file, so the valid id just made is replaced by a second
    // damaged one.
    std::ofstream(dir / "device_id") << "second-damaged";
    SystemDevice(quiet()).uniqueId();
    EXPECT_EQ(readAll(dir / "device_id.bad"), "first-damaged");
    EXPECT_EQ(readAll(dir / "device_id.bad-1"), "second-damaged");
    EXPECT_NE(firstNew, "");

    const std::string upper = "0123456789ABCDEF0123456789ABCDEF";
    std::ofstream(dir / "device_id", std::ios::trunc) << upper << "\n";
    // The trailing newline is tolerated and the letters come back unchanged. Had the id been
    // judged damaged, a third copy named "device_id.bad-2" would exist.
    EXPECT_EQ(SystemDevice(quiet()).uniqueId(), upper);
    EXPECT_FALSE(std::filesystem::exists(dir / "device_id.bad-2"));
}

TEST_F(ServicesTest, AnIdThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    std::filesystem::create_directories(dir / "device_id.tmp"); // the write cannot happen
    const std::string id = SystemDevice(quiet()).uniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(logged("device id could not be kept in the data folder"));
    EXPECT_FALSE(std::filesystem::exists(dir / "device_id"));
}

TEST_F(ServicesTest, DeviceGivesItsSettingsClockAndQuitFlag) {
    // 90000 seconds after the epoch is 01:00 UTC on 2 January 1970; the offset of eight hours
    // makes it 09:00 on day 2.
    WallClock::setFixed(86400 + 3600, 8 * 3600);
    auto& device = Services::install(std::make_shared<FakeDevice>());
    device.online = false;
    EXPECT_FALSE(Services::device().reachable());
    EXPECT_EQ(Services::device().dataDir(), dir);
    LocalDateTime t = Services::device().localNow();
    EXPECT_EQ(t.day, 2);
    EXPECT_EQ(t.hour, 9);
    EXPECT_FALSE(device.quitRequested());
    Services::device().requestQuit();
    EXPECT_TRUE(device.quitRequested());
    EXPECT_TRUE(Services::device().openUrl("https://example.com/"));
    EXPECT_FALSE(Services::device().openUrl("file:///x"));
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"https://example.com/"});
}

} // namespace
