/*
 * Runs the curl client against a small local server, and the scripted fake client without any
 * network. In both, an answer is delivered by a callback that waits in the main-thread queue, so a
 * test sees nothing until it calls MainThread::drain. The fixture hides this behind a helper that
 * starts a request and drains until the callback has run. The cancellation and fake-client tests
 * drain by hand, since the moment of delivery is part of what they check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <optional>
#include <thread>

#include "engine/base/main_thread.h"
#include "engine/services/curl_http_client.h"
#include "engine/services/fake_http_client.h"
#include "services_fixture.h"
#include "tests/support/tiny_http_server.h"

namespace {
using namespace eng;
using namespace std::chrono_literals;
using testing_http::reply;

// The lengths are given because the data holds a zero byte, at which a plain C string would end: 8
// bytes of PNG signature, then 4 raw bytes and the 7 of " pixels".
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\x01\xff\xfe pixels", 11);

// A path without a route gets an empty string. "/slow" is such a path: the tests count on its
// request staying unanswered until it times out or is cancelled.
std::string route(const std::string& path) {
    if (path == "/text") return reply("200 OK", "hello 世界", true, "Content-Type: text/plain; charset=utf-8\r\n");
    if (path == "/image") return reply("200 OK", kPng, true, "Content-Type: image/png\r\n");
    if (path == "/missing") return reply("404 Not Found", "nope");
    if (path == "/big") return reply("200 OK", std::string(5000, 'x'));
    if (path == "/bigstream") return reply("200 OK", std::string(5000, 'x'), false);
    if (path == "/tofile") return reply("302 Found", "", true, "Location: file:///etc/passwd\r\n");
    if (path == "/moved") return reply("302 Found", "", true, "Location: /text\r\n");
    return {};
}

// The test server with the routes above.
struct TinyServer : testing_http::TinyServer {
    TinyServer() : testing_http::TinyServer(route) {}
};

class Http : public ServicesTest {
protected:
    // Starts a request and drains the main-thread queue until its answer comes.
    HttpResponse await(const std::function<void(HttpClient::Done)>& start) {
        std::optional<HttpResponse> got;
        auto mainThread = std::this_thread::get_id();
        // The callback runs inside drain below, and the thread check proves that the client did
        // not call it from a worker thread.
        start([&](HttpResponse r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got = std::move(r);
        });
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!got && std::chrono::steady_clock::now() < deadline) {
            MainThread::drain();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(got.has_value()) << "no answer";
        // With no answer, an empty response is returned, so the caller's own checks fail normally
        // and nothing reads an empty optional.
        return got.value_or(HttpResponse{});
    }
    HttpResponse text(const std::string& url, double timeout = 5, size_t cap = 1000) {
        return await([&](HttpClient::Done d) { client.getText({url, timeout, cap}, std::move(d)); });
    }
    HttpResponse image(const std::string& url) {
        return await([&](HttpClient::Done d) { client.getImage({url, 5, 1000}, std::move(d)); });
    }

    // Members are destroyed in reverse order, so the client goes first, while the server it may
    // still be talking to exists.
    TinyServer server;
    CurlHttpClient client;
};

TEST_F(Http, TextAndImageArriveOnTheMainThread) {
    ASSERT_NE(server.port(), 0);
    auto t = text(server.url("/text"));
    EXPECT_TRUE(t.ok) << t.error;
    EXPECT_EQ(t.status, 200);
    EXPECT_EQ(t.body, "hello 世界");
    EXPECT_EQ(t.contentType, "text/plain; charset=utf-8");

    auto i = image(server.url("/image"));
    EXPECT_TRUE(i.ok) << i.error;
    EXPECT_EQ(i.body, kPng);
    EXPECT_EQ(i.bytes().size(), kPng.size());

    auto moved = text(server.url("/moved"));
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.body, "hello 世界");
}

TEST_F(Http, FailuresComeWithAnErrorText) {
    auto missing = text(server.url("/missing"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "HTTP status 404");
    EXPECT_TRUE(missing.body.empty());

    // The request itself succeeds here; it fails because the route answers with a text content
    // type.
    auto notImage = image(server.url("/text"));
    EXPECT_FALSE(notImage.ok);
    EXPECT_EQ(notImage.error, "not an image");

    // Both bodies have 5000 bytes against a cap of 1000, and the two routes differ only in the
    // last argument to reply.
    for (const char* path : {"/big", "/bigstream"}) {
        auto big = text(server.url(path));
        EXPECT_FALSE(big.ok) << path;
        EXPECT_EQ(big.error, "response larger than 1000 bytes") << path;
    }

    auto toFile = text(server.url("/tofile"));
    EXPECT_FALSE(toFile.ok);
    EXPECT_FALSE(toFile.error.empty());

    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "http://"}) {
        auto refused = text(url);
        EXPECT_FALSE(refused.ok) << url;
        EXPECT_EQ(refused.error, "only http and https URLs are allowed") << url;
    }

    int port = 0;
    {
        TinyServer closed; // its port has no listener once it is gone
        port = closed.port();
    }
    auto refused = text("http://127.0.0.1:" + std::to_string(port) + "/text");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());

    auto start = std::chrono::steady_clock::now();
    auto slow = text(server.url("/slow"), 0.3);
    EXPECT_FALSE(slow.ok);
    EXPECT_EQ(slow.error, "timed out");
    // The bound stays below the 5 seconds that await would wait, so it shows that the 0.3 second
    // timeout ended the request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(Http, DestroyingTheClientCancelsWhatIsInFlight) {
    std::vector<std::string> errors;
    auto keep = [&](HttpResponse r) { errors.push_back(r.error); };
    {
        // With an argument of 1, the unanswered first request keeps the second one waiting, so one
        // running and one queued request are cancelled together.
        CurlHttpClient shortLived(1);
        shortLived.getText({server.url("/slow"), 10, 1000}, keep);
        shortLived.getText({server.url("/text"), 10, 1000}, keep); // still queued behind it
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(errors.empty()); // answers only ever come through the main-thread queue
    MainThread::drain();
    EXPECT_EQ(errors, (std::vector<std::string>{"cancelled", "cancelled"}));
}

TEST_F(ServicesTest, FakeHttpAnswersFromItsScript) {
    FakeHttpClient fake;
    fake.respondText("https://example.com/a", "body");
    std::vector<HttpResponse> got;
    auto keep = [&](HttpResponse r) { got.push_back(std::move(r)); };
    fake.getText({"https://example.com/a"}, keep);
    fake.getText({"https://example.com/b"}, keep);
    // This URL is scripted as text, so asking for it as an image fails even though an answer
    // exists.
    fake.getImage({"https://example.com/a"}, keep);
    fake.getText({"file:///x"}, keep);
    EXPECT_TRUE(got.empty());
    MainThread::drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].body, "body");
    EXPECT_EQ(got[1].error, "no answer scripted");
    EXPECT_EQ(got[2].error, "not an image");
    EXPECT_EQ(got[3].error, "only http and https URLs are allowed");
    EXPECT_EQ(fake.requested().size(), 4u);
}

} // namespace
