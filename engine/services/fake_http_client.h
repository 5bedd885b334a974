#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/services/http_client.h"

namespace eng {

// Scripted answers by URL, for tests. Answers are posted to the main thread like the real
// client's; a URL without an answer fails with "no answer scripted".
class FakeHttpClient : public HttpClient {
public:
    void respond(const std::string& url, HttpResponse response) { answers_[url] = std::move(response); }
    void respondText(const std::string& url, std::string body);
    const std::vector<std::string>& requested() const { return requested_; }

    void getText(const HttpRequest& request, Done done) override { answer(request, false, std::move(done)); }
    void getImage(const HttpRequest& request, Done done) override { answer(request, true, std::move(done)); }

private:
    void answer(const HttpRequest& request, bool image, Done done);

    std::map<std::string, HttpResponse> answers_;
    std::vector<std::string> requested_;
};

} // namespace eng
