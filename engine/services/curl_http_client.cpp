#include "engine/services/curl_http_client.h"

#include <curl/curl.h>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/shared_library.h"

namespace eng {
namespace {
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

// libcurl calls this regularly during a transfer, even while no data arrives. A nonzero return
// ends it with CURLE_ABORTED_BY_CALLBACK, so shutdown need not wait for the timeout.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stopping->load() ? 1 : 0;
}

// libcurl, loaded by the first transfer rather than with the program: it and the libraries it
// pulls in cost start-up time and the first screen needs none of them.
struct Curl {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) init = nullptr;
    decltype(&::curl_easy_setopt) setopt = nullptr;
    decltype(&::curl_easy_perform) perform = nullptr;
    decltype(&::curl_easy_getinfo) getinfo = nullptr;
    decltype(&::curl_easy_cleanup) cleanup = nullptr;
    decltype(&::curl_easy_strerror) strerror = nullptr;
};

const Curl* loadCurl() {
    static const Curl* const curl = []() -> const Curl* {
        static SharedLibrary library;
        static Curl api;
        std::string whyNot;
        const bool bound = library.open("libcurl.so.4", whyNot) &&
            library.bind(api.globalInit, "curl_global_init", whyNot) && library.bind(api.init, "curl_easy_init", whyNot) &&
            library.bind(api.setopt, "curl_easy_setopt", whyNot) && library.bind(api.perform, "curl_easy_perform", whyNot) &&
            library.bind(api.getinfo, "curl_easy_getinfo", whyNot) &&
            library.bind(api.cleanup, "curl_easy_cleanup", whyNot) &&
            library.bind(api.strerror, "curl_easy_strerror", whyNot);
        if (!bound) {
            Log::error("http: cannot load libcurl (" + whyNot + ")");
            return nullptr;
        }
        if (api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::error("http: libcurl failed to initialise");
            return nullptr;
        }
        return &api;
    }();
    return curl;
}

HttpResponse failure(std::string error, long status = 0) {
    HttpResponse r;
    r.error = std::move(error);
    r.status = status;
    return r;
}
} // namespace

CurlHttpClient::CurlHttpClient(int workers) {
    if (workers < 1) workers = 1;
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

CurlHttpClient::~CurlHttpClient() {
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Taken under the same lock that sets the flag, so no worker can start one of these jobs
        // and a later submit() cancels its own. They are failed only after the joins, outside the
        // lock.
        left.swap(jobs_);
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    for (auto& job : left) deliver(std::move(job.done), failure("cancelled"));
}

void CurlHttpClient::getText(const HttpRequest& request, Done done) { submit({request, false, std::move(done)}); }

void CurlHttpClient::getImage(const HttpRequest& request, Done done) { submit({request, true, std::move(done)}); }

void CurlHttpClient::deliver(Done done, HttpResponse response) {
    if (!done) return;
    MainThread::post([done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
}

void CurlHttpClient::submit(Job job) {
    if (!isAllowedUrl(job.request.url)) {
        Log::debug("http: refused a URL that is not http or https");
        deliver(std::move(job.done), failure("only http and https URLs are allowed"));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The job is moved from only inside this branch, so its callback is still intact for the
        // cancellation below.
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    deliver(std::move(job.done), failure("cancelled"));
}

void CurlHttpClient::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpResponse r = perform(job);
        deliver(std::move(job.done), std::move(r));
    }
}

HttpResponse CurlHttpClient::perform(const Job& job) {
    const Curl* api = loadCurl();
    if (!api) return failure("cannot start a transfer");
    CURL* curl = api->init();
    if (!curl) return failure("cannot start a transfer");

    Transfer t;
    t.maxBytes = job.request.maxBytes;
    t.stopping = &stopping_;
    char errorText[CURL_ERROR_SIZE] = {};
    long timeoutMs = static_cast<long>(job.request.timeoutSeconds * 1000.0);
    if (timeoutMs < 1) timeoutMs = 1;

    api->setopt(curl, CURLOPT_URL, job.request.url.c_str());
    api->setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->setopt(curl, CURLOPT_MAXREDIRS, 5L);
    api->setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    api->setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    api->setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.request.maxBytes));
    api->setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    api->setopt(curl, CURLOPT_WRITEDATA, &t);
    api->setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    api->setopt(curl, CURLOPT_XFERINFODATA, &t);
    api->setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode rc = api->perform(curl);
    long status = 0;
    api->getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const char* type = nullptr;
    api->getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    std::string contentType = type ? type : "";
    api->cleanup(curl);

    const std::string limit = "response larger than " + std::to_string(job.request.maxBytes) + " bytes";
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) return failure(limit, status);
    if (rc == CURLE_OPERATION_TIMEDOUT) return failure("timed out", status);
    if (rc == CURLE_ABORTED_BY_CALLBACK) return failure("cancelled", status);
    if (rc != CURLE_OK) return failure(*errorText ? errorText : api->strerror(rc), status);
    if (status < 200 || status > 299) return failure("HTTP status " + std::to_string(status), status);
    if (job.image && !looksLikeImage(t.body)) return failure("not an image", status);

    HttpResponse r;
    r.ok = true;
    r.status = status;
    r.body = std::move(t.body);
    r.contentType = std::move(contentType);
    return r;
}

} // namespace eng
