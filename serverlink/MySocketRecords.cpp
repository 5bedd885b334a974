/*
 * Turns the link's request and reply records into JSON text and reads server replies back. Writing
 * goes through an ordered JSON object, so members keep the order they are assigned in; signatures
 * are computed over this text and depend on that order. Reading checks the type of each known
 * member and gives up at the first wrong one, so no half-read record gets out.
 */
#include "serverlink/MySocketRecords.h"

#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// The replace handler turns invalid UTF-8 into U+FFFD; the default handler would throw.
std::string compact(const ordered_json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A string member: absent or null reads as "", anything but a string is refused.
bool readText(const json& obj, const char* name, std::string& out) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Unlike a text member, a null id is refused. Unsigned values are compared first because
// 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range check.
bool readId(const json& obj, const char* name, int& out) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!it->is_number_integer()) return false;
    const auto v = it->get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
} // namespace

std::string MySocketRequest::toJson() const {
    ordered_json j;
    j["REQUEST_ID"] = REQUEST_ID;
    j["REQUEST_CONTENT"] = REQUEST_CONTENT;
    j["NOISE"] = NOISE;
    j["SIGN"] = SIGN;
    return compact(j);
}

std::string MySocketResponse::toJson() const {
    ordered_json j;
    j["RESPONSE_ID"] = RESPONSE_ID;
    j["RESPONSE_CONTENT"] = RESPONSE_CONTENT;
    j["NOISE"] = NOISE;
    j["SIGN"] = SIGN;
    return compact(j);
}

std::optional<MySocketResponse> MySocketResponse::parse(std::string_view text) {
    json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    MySocketResponse r;
    if (!readId(j, "RESPONSE_ID", r.RESPONSE_ID)) return std::nullopt;
    if (!readText(j, "RESPONSE_CONTENT", r.RESPONSE_CONTENT)) return std::nullopt;
    if (!readText(j, "NOISE", r.NOISE)) return std::nullopt;
    if (!readText(j, "SIGN", r.SIGN)) return std::nullopt;
    return r;
}
