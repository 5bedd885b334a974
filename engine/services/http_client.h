#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct HttpRequest {
    std::string url; // http or https only
    double timeoutSeconds = 15.0;
    std::size_t maxBytes = 4u << 20;
};

struct HttpResponse {
    bool ok = false;
    long status = 0;   // the server's status, 0 when none came
    std::string error; // why it failed; empty when ok
    std::string body;  // the text, or the image's bytes
    std::string contentType;

    std::vector<std::uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

// Asynchronous downloads. The answer always comes, exactly once, on the main thread (through
// MainThread::post): a success (status 2xx, within the size cap) or a failure with an error text.
class HttpClient {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpClient() = default;
    virtual void getText(const HttpRequest& request, Done done) = 0;
    // As getText; the body must also be a PNG, JPEG, GIF or WebP image.
    virtual void getImage(const HttpRequest& request, Done done) = 0;

    // "http://..." or "https://..." with something after the scheme, no blanks or control bytes.
    static bool isAllowedUrl(const std::string& url);
    // True when the bytes start like one of the image formats getImage accepts.
    static bool looksLikeImage(const std::string& bytes);
};

} // namespace eng
