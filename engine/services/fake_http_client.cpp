/*
 * Answers HTTP requests from a map of scripted responses, noting each URL asked for and putting
 * the answer through the URL, size and image checks before posting it.
 */
#include "engine/services/fake_http_client.h"

#include "engine/base/main_thread.h"

namespace eng {

void FakeHttpClient::respondText(const std::string& url, std::string body) {
    HttpResponse r;
    r.ok = true;
    r.status = 200;
    r.body = std::move(body);
    r.contentType = "text/plain";
    respond(url, std::move(r));
}

void FakeHttpClient::answer(const HttpRequest& request, bool image, Done done) {
    requested_.push_back(request.url);
    HttpResponse r;
    auto it = answers_.find(request.url);
    if (!isAllowedUrl(request.url)) r.error = "only http and https URLs are allowed";
    else if (it == answers_.end()) r.error = "no answer scripted";
    else r = it->second;
    // A body of exactly maxBytes passes. A refused answer keeps its status but loses its body, so
    // the caller sees an error and no partial data.
    if (r.ok && r.body.size() > request.maxBytes) r = {false, r.status, "response larger than the cap", {}, {}};
    if (r.ok && image && !looksLikeImage(r.body)) r = {false, r.status, "not an image", {}, {}};
    if (!done) return;
    MainThread::post([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
}

} // namespace eng
