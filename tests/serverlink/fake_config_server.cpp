/*
 * Runs a small TCP server on one background thread, which polls the listening socket and its
 * connections, cuts the received bytes into records at "<EOF>" and answers each record through the
 * handler. The greeting and the handler are called on that thread, not on the test's. The signing
 * key of a connection comes from the device id and the stamp of that connection's index, so both
 * ends can derive it once the greeting is read. The recorded frames and the two counters are
 * shared with the test thread under mutex_, and the accessors return copies.
 */
#include "fake_config_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
// Writes the high half of each byte first, so 0x5f gives "5F". The upper case matters, because
// signatures are compared as text.
std::string hexUpper(const unsigned char* b, unsigned n) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (unsigned i = 0; i < n; ++i) {
        s += d[b[i] >> 4];
        s += d[b[i] & 15];
    }
    return s;
}

void sendAll(int fd, const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        // A send may take only part of the bytes, so the loop goes on from the offset.
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
        // test process.
        ssize_t n = ::send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += static_cast<size_t>(n);
    }
}

// The request's exact text with its signature emptied: what the client must have signed.
std::string unsignedForm(const std::string& text) {
    const std::string key = "\"SIGN\":\"";
    // Searches from the end, since the signature is the last member: {"A":1,"SIGN":"AB"} becomes
    // {"A":1,"SIGN":""}. Text without a signature member yields an empty string.
    auto at = text.rfind(key);
    if (at == std::string::npos) return {};
    auto end = text.find('"', at + key.size());
    if (end == std::string::npos) return {};
    return text.substr(0, at + key.size()) + text.substr(end);
}
} // namespace

std::string FakeConfigServer::md5Hex(const std::string& data) {
    unsigned char b[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    EVP_Digest(data.data(), data.size(), b, &n, EVP_md5(), nullptr);
    return hexUpper(b, n);
}

std::string FakeConfigServer::hmacHex(const std::string& data, const std::string& key) {
    unsigned char b[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), b, &n);
    return hexUpper(b, n);
}

std::string FakeConfigServer::greetingRecord(int id, const std::string& stamp) {
    return "{\"RESPONSE_ID\":" + std::to_string(id) + ",\"RESPONSE_CONTENT\":\"" + stamp +
        "\",\"NOISE\":\"00\",\"SIGN\":\"\"}<EOF>";
}

FakeConfigServer::FakeConfigServer(std::string deviceId) : deviceId_(std::move(deviceId)) {
    // The id is the largest 32-bit int. The greeting goes out unsigned, as the client needs its
    // stamp to derive the key.
    greeting = [](int c) { return greetingRecord(2147483647, stampFor(c)); };
    handler = [this](const Frame& f) {
        Reply r;
        r.chunks.push_back(signedReply(f.connection, 1, f.id == 0 ? "ok" : "echo:" + f.content));
        return r;
    };
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; the number is read back after binding.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0)
        throw std::runtime_error("fake server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses the listening socket and the callbacks set above.
    thread_ = std::thread([this] { run(); });
}

FakeConfigServer::~FakeConfigServer() {
    // The loop sees the flag after its current poll of at most 10 ms. The join must come before
    // the listening socket is closed, as the loop still polls it.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

// The key is the 32-character hex text of the digest, not its 16 raw bytes.
std::string FakeConfigServer::keyFor(int connection) const { return md5Hex(deviceId_ + stampFor(connection)); }

std::string FakeConfigServer::signedReply(int connection, int id, const std::string& content, bool lowercase) const {
    const std::string head = "{\"RESPONSE_ID\":" + std::to_string(id) + ",\"RESPONSE_CONTENT\":\"" + content +
        "\",\"NOISE\":\"5f2b\",\"SIGN\":\"";
    // Signs the record with an empty SIGN value and puts the digest in afterwards. The end marker
    // is not covered, and content goes in unescaped.
    std::string sign = hmacHex(head + "\"}", keyFor(connection));
    if (lowercase)
        for (auto& ch : sign) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return head + sign + "\"}<EOF>";
}

int FakeConfigServer::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

int FakeConfigServer::closedByClient() const {
    std::lock_guard lock(mutex_);
    return closedByClient_;
}

std::vector<FakeConfigServer::Frame> FakeConfigServer::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

bool FakeConfigServer::waitFor(const std::function<bool()>& condition, double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        // Called without holding mutex_, because conditions use accessors that lock it themselves.
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

void FakeConfigServer::handle(Conn& c, std::string record) {
    Frame f;
    f.connection = c.index;
    f.text = record;
    // With exceptions off, bad JSON gives a discarded value that is no object; the frame is still
    // recorded, with id -1.
    auto j = nlohmann::json::parse(record, nullptr, false);
    if (j.is_object() && j.contains("REQUEST_ID") && j["REQUEST_ID"].is_number_integer()) {
        f.id = j["REQUEST_ID"].get<int>();
        f.content = j.value("REQUEST_CONTENT", "");
        const std::string sign = j.value("SIGN", "");
        f.signatureOk = !sign.empty() && hmacHex(unsignedForm(record), keyFor(c.index)) == sign;
    }
    {
        // The frame is recorded before the handler runs, so a handler that calls frames() finds
        // its own frame there. The lock ends first, or that call would deadlock.
        std::lock_guard lock(mutex_);
        frames_.push_back(f);
    }
    Reply r = handler(f);
    for (size_t i = 0; i < r.chunks.size(); ++i) {
        // The pause makes it likely that the client receives the chunks in separate reads.
        if (i) std::this_thread::sleep_for(std::chrono::milliseconds(15));
        sendAll(c.fd, r.chunks[i]);
    }
    if (r.close) {
        ::shutdown(c.fd, SHUT_RDWR);
        ::close(c.fd);
        // Marks the connection for removal by run(). A close from this side does not count in
        // closedByClient_.
        c.fd = -1;
    }
}

void FakeConfigServer::run() {
    std::vector<Conn> conns;
    while (!stop_) {
        // Entry 0 is the listener, so entry i belongs to conns[i - 1].
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
        for (auto& c : conns) fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 10) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) {
                int index;
                {
                    std::lock_guard lock(mutex_);
                    index = connections_++;
                }
                // Appending keeps the existing indexes valid; the new connection is first polled
                // in the next round.
                conns.push_back({fd, index, {}});
                sendAll(fd, greeting(index));
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Conn& c = conns[i - 1];
            char buf[4096];
            ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
            // Zero is an orderly close and a negative value an error; both count as closed by the
            // client.
            if (n <= 0) {
                ::close(c.fd);
                c.fd = -1;
                std::lock_guard lock(mutex_);
                ++closedByClient_;
                continue;
            }
            c.buffer.append(buf, static_cast<size_t>(n));
            // One read may hold several records or part of one. The remainder stays buffered, and
            // the loop stops once the handler has closed the connection.
            for (auto at = c.buffer.find("<EOF>"); at != std::string::npos && c.fd >= 0; at = c.buffer.find("<EOF>")) {
                std::string record = c.buffer.substr(0, at);
                c.buffer.erase(0, at + 5);
                handle(c, std::move(record));
            }
        }
        // Removal waits until the loop is over, since erasing earlier would shift the indexes that
        // pair fds with conns.
        std::erase_if(conns, [](const Conn& c) { return c.fd < 0; });
    }
    for (auto& c : conns) ::close(c.fd);
}
