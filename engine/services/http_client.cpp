/*
 * Two stateless string checks: one tests a URL's scheme and characters, the other compares a
 * body's first bytes with known image signatures.
 */
#include "engine/services/http_client.h"

#include <cctype>

namespace eng {

bool HttpClient::isAllowedUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest = 0;
    if (lower.rfind("http://", 0) == 0) rest = 7;
    else if (lower.rfind("https://", 0) == 0) rest = 8;
    else return false;
    if (url.size() <= rest) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool HttpClient::looksLikeImage(const std::string& b) {
    auto starts = [&](std::string_view magic, std::size_t at = 0) {
        return b.size() >= at + magic.size() && std::string_view(b).substr(at, magic.size()) == magic;
    };
    return starts("\x89PNG\r\n\x1a\n") || starts("\xff\xd8\xff") || starts("GIF87a") || starts("GIF89a") ||
        (starts("RIFF") && starts("WEBP", 8));
}

} // namespace eng
