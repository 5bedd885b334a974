#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/wall_clock.h"

namespace eng {

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
};

// A language as the device names it.
struct DeviceLanguage {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string tag; // normalised, e.g. "zh-Hans", "zh-Hant", "en-US"; empty when unknown

    // Reads a BCP 47 tag ("zh-Hant-TW", "zh-CN") or a POSIX locale ("zh_TW.UTF-8", "en_GB@euro").
    // Chinese: Hans, CN, SG -> simplified; Hant, TW, HK, MO -> traditional; bare "zh" -> Chinese.
    static DeviceLanguage parse(std::string_view text);
    // The override when given, else LC_ALL, LC_MESSAGES, LANG (the first set and not "C"/"POSIX").
    static DeviceLanguage detect(const std::optional<std::string>& override);
};

// The device the game runs on. Open-URL and quit are handled here for every implementation:
// only http and https URLs are opened, and each opened one is recorded.
class DeviceService {
public:
    virtual ~DeviceService() = default;

    virtual DeviceLanguage language() const = 0;
    // Made once per installation, kept in the data folder. Never log it.
    virtual std::string uniqueId() = 0;
    virtual std::string applicationId() const = 0;
    virtual bool reachable() const = 0;
    virtual std::filesystem::path dataDir() const;
    virtual LocalDateTime localNow() const { return WallClock::local(); }

    // Opens an http or https URL; anything else is refused with a debug message. True when opened.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

protected:
    // Hands an allowed URL to the system.
    virtual bool launchUrl(const std::string& url) = 0;

private:
    std::vector<std::string> opened_;
    bool quit_ = false;
};

struct SystemDeviceOptions {
    std::optional<std::string> language; // the --lang override
    std::string applicationId;
    bool reachable = true;
    bool launchUrls = true; // false: record only, start no program
};

// The real device: locale from the environment, the id file in the data folder, xdg-open.
class SystemDevice : public DeviceService {
public:
    explicit SystemDevice(SystemDeviceOptions options);

    DeviceLanguage language() const override { return language_; }
    std::string uniqueId() override;
    std::string applicationId() const override { return options_.applicationId; }
    bool reachable() const override { return options_.reachable; }
    void setReachable(bool on) { options_.reachable = on; }

    static std::filesystem::path idFile();

protected:
    bool launchUrl(const std::string& url) override;

private:
    SystemDeviceOptions options_;
    DeviceLanguage language_;
    std::string id_;
};

// A device with set values, for tests. Opened URLs are recorded and nothing is started.
class FakeDevice : public DeviceService {
public:
    DeviceLanguage lang = DeviceLanguage::parse("zh-Hans");
    std::string id = "0123456789abcdef0123456789abcdef";
    std::string appId = "com.example.test";
    bool online = true;

    DeviceLanguage language() const override { return lang; }
    std::string uniqueId() override { return id; }
    std::string applicationId() const override { return appId; }
    bool reachable() const override { return online; }

protected:
    bool launchUrl(const std::string&) override { return true; }
};

} // namespace eng
