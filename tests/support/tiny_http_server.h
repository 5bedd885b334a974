/*
 * Answers HTTP requests on a loopback port with whatever raw text a test's callback returns. The
 * constructor opens the listening socket and starts the accept thread, which hands each connection
 * to a thread of its own that reads the request, notes its path, calls the route and sends the
 * answer. The mutex guards the stop flag and the path list, which these threads share with the
 * test.
 */
#pragma once
// A small HTTP server on 127.0.0.1 and an ephemeral port for the download tests; one thread per
// connection. `route` gets the request path (query included) and gives the whole raw answer; an
// empty answer never comes, until the server stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

// With `withLength` false, only the closing of the connection tells the client where the body
// ends. `extra` goes in unchanged, so each header line in it must end in "\r\n".
inline std::string reply(const std::string& status, const std::string& body, bool withLength = true,
                         const std::string& extra = {}) {
    std::string r = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + extra;
    if (withLength) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

class TinyServer {
public:
    using Route = std::function<std::string(const std::string& path)>;

    explicit TinyServer(Route route) : route_(std::move(route)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 16) != 0) return;
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // Port 0 let the kernel choose, so the real port is read back here; if bind or listen
        // failed it stays 0 and no thread starts.
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~TinyServer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // The acceptor is joined first because it alone appends to `connections_`; after that the
        // loop can walk the vector without a lock.
        if (acceptor_.joinable()) acceptor_.join();
        for (auto& t : connections_) t.join();
        close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    // The paths asked for so far.
    std::vector<std::string> requested() {
        std::lock_guard lock(mutex_);
        return requested_;
    }

private:
    void acceptLoop() {
        while (!stopped()) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to check the stop flag even when no client
            // connects.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c >= 0) connections_.emplace_back([this, c] { serve(c); });
        }
    }
    bool stopped() {
        std::lock_guard lock(mutex_);
        return stop_;
    }
    void serve(int c) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // For "GET /a?b=1 HTTP/1.1" the path starts at 4 and the next space is at 10, giving the 6
        // characters "/a?b=1".
        std::string path = request.size() > 4 ? request.substr(4, request.find(' ', 4) - 4) : std::string();
        {
            std::lock_guard lock(mutex_);
            requested_.push_back(path);
        }
        // Runs outside the lock and possibly on several threads at once, so a route that changes
        // shared state needs its own locking.
        std::string out = route_(path);
        if (out.empty()) {
            std::unique_lock lock(mutex_);
            // Ends at the server's stop or after five seconds, and the connection then closes with
            // nothing sent.
            wake_.wait_for(lock, std::chrono::seconds(5), [this] { return stop_; });
        } else {
            for (size_t sent = 0; sent < out.size();) {
                // A send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a
                // client's hang-up into an error return instead of a SIGPIPE that would end the
                // test process.
                ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        }
        close(c);
    }

    Route route_;
    int fd_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<std::string> requested_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

} // namespace testing_http
