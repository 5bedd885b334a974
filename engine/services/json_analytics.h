#pragma once
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/services/analytics.h"

namespace eng {

// Both analytics services as one JSON object per call:
//   {"service":"eventlog","call":"event","name":...,"params":{...}}
//   {"service":"game","call":"start"|"end"|"account"|"event"|"reward"|"purchase"|"use",...}
// The app key and the account id are never written: the key is left out, the account appears as
// a short SHA-256 digest. Subclasses decide where the objects go.
class JsonAnalytics : public EventLogAnalytics, public GameAnalytics {
public:
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& parameter, int value) override;

    void startTracking(const std::string& appKey, const std::string& channel) override;
    void endTracking() override;
    std::string setAccount(const std::string& accountId) override;
    void onEvent(const std::string& name, const AnalyticsParams& params) override;
    void onReward(double virtualCurrencyAmount, const std::string& reason) override;
    void onPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency) override;
    void onUse(const std::string& item, int itemNumber) override;

    // First 16 hex digits of the SHA-256 of `text`.
    static std::string digest(const std::string& text);

protected:
    virtual void emit(nlohmann::ordered_json line) = 0;

private:
    void game(const char* call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
};

// Appends each call as one line to analytics.jsonl in the data folder (Paths::dataDir() at the
// time of the call). A write failure gives one debug message and the line is dropped.
class JsonlAnalyticsFile : public JsonAnalytics {
public:
    static std::filesystem::path path();

protected:
    void emit(nlohmann::ordered_json line) override;

private:
    std::mutex mutex_;
    bool warned_ = false;
};

// Keeps every call in memory, for tests.
class AnalyticsRecorder : public JsonAnalytics {
public:
    const std::vector<nlohmann::ordered_json>& lines() const { return lines_; }
    // Lines of one service ("eventlog" or "game"), optionally of one call.
    std::vector<nlohmann::ordered_json> of(const std::string& service, const std::string& call = {}) const;
    // Names of the events of one service, in order.
    std::vector<std::string> eventNames(const std::string& service) const;
    void clear() { lines_.clear(); }

protected:
    void emit(nlohmann::ordered_json line) override { lines_.push_back(std::move(line)); }

private:
    std::vector<nlohmann::ordered_json> lines_;
};

} // namespace eng
