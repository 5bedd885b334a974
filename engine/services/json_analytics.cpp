/*
 * Turns each analytics call into one JSON object and hands it to the subclass's emit. Every object
 * starts with the same head of time, service and call; the event log adds its members directly,
 * while the game calls pass theirs through one shared helper. The file subclass writes the object
 * as a line of text under a lock, and the recorder filters the objects it has kept.
 */
#include "engine/services/json_analytics.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <openssl/sha.h>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/wall_clock.h"

namespace eng {
namespace {
using ojson = nlohmann::ordered_json;

// 3.0 is written as 3 and 2.5 stays 2.5. The 9.0e15 bound lies below 2^53, where a double still
// holds every whole number exactly, and it keeps the cast to long long in range.
ojson valueJson(const AnalyticsValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    double d = std::get<double>(v);
    // Whole numbers are written as integers.
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
    // JSON has no NaN or infinity, so both become null.
    if (!std::isfinite(d)) return nullptr;
    return d;
}

ojson line(const char* service, const char* call) {
    ojson j = ojson::object();
    j["time"] = WallClock::unixSeconds();
    j["service"] = service;
    j["call"] = call;
    return j;
}
} // namespace

std::string JsonAnalytics::digest(const std::string& text) {
    unsigned char md[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), md);
    std::string out;
    char buf[3];
    // Eight of the hash's 32 bytes, at two digits each, give the 16 characters.
    for (int i = 0; i < 8; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", md[i]);
        out += buf;
    }
    return out;
}

void JsonAnalytics::logEvent(const std::string& name) {
    ojson j = line("eventlog", "event");
    j["name"] = name;
    // The empty object stays in, so readers find "params" with either overload.
    j["params"] = ojson::object();
    emit(std::move(j));
}

void JsonAnalytics::logEvent(const std::string& name, const std::string& parameter, int value) {
    ojson j = line("eventlog", "event");
    j["name"] = name;
    j["params"] = ojson::object();
    j["params"][parameter] = value;
    emit(std::move(j));
}

void JsonAnalytics::game(const char* call, ojson fields) {
    ojson j = line("game", call);
    // fields is this call's own copy, so its values can be moved out; they follow the head in the
    // order given.
    for (auto& [k, v] : fields.items()) j[k] = std::move(v);
    emit(std::move(j));
}

void JsonAnalytics::startTracking(const std::string&, const std::string& channel) { game("start", {{"channel", channel}}); }

void JsonAnalytics::endTracking() { game("end"); }

std::string JsonAnalytics::setAccount(const std::string& accountId) {
    std::string handle = digest(accountId);
    game("account", {{"account", handle}});
    return handle;
}

void JsonAnalytics::onEvent(const std::string& name, const AnalyticsParams& params) {
    ojson p = ojson::object();
    // Parameters get an object of their own, so one called "name" cannot overwrite the event's
    // name.
    for (const auto& [k, v] : params) p[k] = valueJson(v);
    game("event", {{"name", name}, {"params", std::move(p)}});
}

void JsonAnalytics::onReward(double amount, const std::string& reason) {
    game("reward", {{"amount", valueJson(amount)}, {"reason", reason}});
}

void JsonAnalytics::onPurchase(const std::string& item, int itemNumber, double price) {
    game("purchase", {{"item", item}, {"number", itemNumber}, {"price", valueJson(price)}});
}

void JsonAnalytics::onUse(const std::string& item, int itemNumber) { game("use", {{"item", item}, {"number", itemNumber}}); }

std::filesystem::path JsonlAnalyticsFile::path() { return Paths::dataDir() / "analytics.jsonl"; }

void JsonlAnalyticsFile::emit(ojson j) {
    // Invalid UTF-8 in a name becomes U+FFFD rather than an exception.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The text is built before locking; the lock keeps lines from mixing and also guards warned_.
    std::lock_guard lock(mutex_);
    std::ofstream out(path(), std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    if (out) return;
    if (!warned_) Log::debug("analytics: cannot write " + path().string() + "; events dropped");
    warned_ = true;
}

std::vector<ojson> AnalyticsRecorder::of(const std::string& service, const std::string& call) const {
    std::vector<ojson> out;
    for (const auto& l : lines_)
        if (l.value("service", "") == service && (call.empty() || l.value("call", "") == call)) out.push_back(l);
    return out;
}

std::vector<std::string> AnalyticsRecorder::eventNames(const std::string& service) const {
    std::vector<std::string> out;
    for (const auto& l : of(service, "event")) out.push_back(l.value("name", ""));
    return out;
}

} // namespace eng
