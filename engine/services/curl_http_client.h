#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/http_client.h"

namespace eng {

// HttpClient over libcurl. Requests run on worker threads; each answer is posted to the main
// thread. Destroying the client aborts transfers in flight and fails what is still queued.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(int workers = 2);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void getText(const HttpRequest& request, Done done) override;
    void getImage(const HttpRequest& request, Done done) override;

private:
    struct Job {
        HttpRequest request;
        bool image = false;
        Done done;
    };

    void submit(Job job);
    void work();
    HttpResponse perform(const Job& job);
    static void deliver(Done done, HttpResponse response);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

} // namespace eng
