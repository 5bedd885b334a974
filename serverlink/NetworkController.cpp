#include "serverlink/NetworkController.h"

#include <asio/bind_executor.hpp>
#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <poll.h>

#include <condition_variable>
#include <future>
#include <stdexcept>

#include "engine/base/log.h"
#include "serverlink/ClientController.h"
#include "serverlink/LinkRuntime.h"

namespace {
constexpr std::string_view kEnd = "<EOF>";

// Never destroyed: the link's threads may still use them while the process exits.
struct Shared {
    // Guards MD5Key and deviceId.
    std::mutex keyMutex;
    std::string MD5Key;
    std::string deviceId;
    // Held whenever Sending changes, so a waiting send cannot miss the change between its check
    // and its sleep.
    std::mutex sendMutex;
    std::condition_variable sendDone;
};
Shared& shared() {
    static Shared* s = new Shared();
    return *s;
}

// The high four bits come first: byte 0x4F gives "4F", or "4f" when upper is false.
std::string hex(const unsigned char* bytes, std::size_t n, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Lengths are compared first because CRYPTO_memcmp reads a.size() bytes from both sides. Its
// running time does not show where two signatures first differ. Letter case counts, so a
// lower-case signature does not match an upper-case digest.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Drops the unfinished record so its bytes cannot become the start of the next one. The callback
// is a copy taken under the lock and run outside it, so it may set a new callback without
// deadlock.
void endCycle(const std::shared_ptr<SocketState>& st, const std::string& why) {
    st->received.clear();
    if (auto broken = st->brokenFunction()) broken(st, why);
}

// Errors go into ec, so closing a closed socket does not throw. Closing makes pending reads and
// writes complete with operation_aborted, which is how their handlers get to run.
void closeNow(SocketState& st) {
    asio::error_code ec;
    st.TheSocket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    st.TheSocket.close(ec);
}

void finishSend() {
    {
        std::lock_guard lock(shared().sendMutex);
        NetworkController::Sending = false;
    }
    shared().sendDone.notify_all();
}

void readSome(const std::shared_ptr<SocketState>& st);

void onReceived(const std::shared_ptr<SocketState>& st, const asio::error_code& ec, std::size_t n) {
    if (ec == asio::error::eof || (!ec && n == 0) || !st->TheSocket.is_open()) {
        endCycle(st, "connection closed");
        return;
    }
    if (ec) {
        if (ec != asio::error::operation_aborted) eng::Log::error(ec.message());
        closeNow(*st);
        endCycle(st, ec.message());
        return;
    }
    st->received.append(st->MessageBuffer.data(), n);
    std::string text;
    switch (NetworkController::TakeFrame(st->received, st->maxFrameBytes, text)) {
    case NetworkController::Frame::TooLong:
        eng::Log::error("server link: record longer than " + std::to_string(st->maxFrameBytes) +
                        " bytes; connection closed");
        closeNow(*st);
        endCycle(st, "record too long");
        return;
    case NetworkController::Frame::Partial: readSome(st); return;
    case NetworkController::Frame::Whole: break;
    }
    st->setText(std::move(text));
    if (auto cb = st->callBackFunction()) cb(st);
}

void readSome(const std::shared_ptr<SocketState>& st) {
    st->TheSocket.async_read_some(asio::buffer(st->MessageBuffer),
                                  asio::bind_executor(st->strand, [st](const asio::error_code& ec, std::size_t n) {
                                      onReceived(st, ec, n);
                                  }));
}
} // namespace

std::atomic<bool> NetworkController::Sending{false};

SocketState::SocketState(asio::io_context& io, std::size_t maxFrame, int sendTimeout)
    : TheSocket(io), strand(asio::make_strand(io)), maxFrameBytes(maxFrame), sendTimeoutMs(sendTimeout) {}

// A moved-from string has an unspecified value, hence the clear; a second call returns an empty
// string.
std::string SocketState::takeText() {
    std::lock_guard lock(mutex_);
    std::string out = std::move(SB);
    SB.clear();
    return out;
}

void SocketState::setText(std::string text) {
    std::lock_guard lock(mutex_);
    SB = std::move(text);
}

void SocketState::setCallBackFunction(Callback cb) {
    std::lock_guard lock(mutex_);
    CallBackFunction = std::move(cb);
}

SocketState::Callback SocketState::callBackFunction() {
    std::lock_guard lock(mutex_);
    return CallBackFunction;
}

void SocketState::setBrokenFunction(BrokenCallback cb) {
    std::lock_guard lock(mutex_);
    brokenFunction_ = std::move(cb);
}

SocketState::BrokenCallback SocketState::brokenFunction() {
    std::lock_guard lock(mutex_);
    return brokenFunction_;
}

NetworkController::Frame NetworkController::TakeFrame(std::string& received, std::size_t maxFrameBytes,
                                                      std::string& record) {
    const auto marker = received.find(kEnd);
    // Without a marker yet, the tail may hold the first bytes of one split across reads.
    const bool tooLong =
        marker == std::string::npos ? received.size() > maxFrameBytes + kEnd.size() - 1 : marker > maxFrameBytes;
    if (tooLong) return Frame::TooLong;
    if (marker == std::string::npos) return Frame::Partial;
    // One record per read cycle; bytes after its marker wait for the next request's clean-up.
    record = received.substr(0, marker);
    received.erase(0, marker + kEnd.size());
    return Frame::Whole;
}

std::string NetworkController::ComputeMD5(const std::string& data) {
    if (data.empty()) throw std::invalid_argument("data");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &n, EVP_md5(), nullptr) != 1) throw std::runtime_error("md5 failed");
    return hex(digest, n, true);
}

std::string NetworkController::ComputeHMACSHA256(const std::string& data, const std::string& key) {
    if (data.empty()) throw std::invalid_argument("data");
    if (key.empty()) throw std::invalid_argument("key");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
              data.size(), digest, &n))
        throw std::runtime_error("hmac failed");
    return hex(digest, n, true);
}

std::string NetworkController::GenerateNonceStr() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("no secure random bytes");
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    return hex(b, sizeof b, false);
}

void NetworkController::clearMD5Key() {
    std::lock_guard lock(shared().keyMutex);
    shared().MD5Key.clear();
}

void NetworkController::setDeviceId(std::string id) {
    std::lock_guard lock(shared().keyMutex);
    shared().deviceId = std::move(id);
}

std::string NetworkController::deviceId() {
    std::lock_guard lock(shared().keyMutex);
    return shared().deviceId;
}

// Building under the lock makes all threads agree on one key. The mutex is not recursive, so
// deviceId is read directly here; calling deviceId() would deadlock. A cached key stays in use
// until cleared, even when the device id changes.
std::string NetworkController::signingKey() {
    std::lock_guard lock(shared().keyMutex);
    if (shared().MD5Key.empty()) shared().MD5Key = ComputeMD5(shared().deviceId + ClientController::timeStamp());
    return shared().MD5Key;
}

// Registration content is hidden whatever it holds. The empty-id test is needed because find
// matches an empty string in any text, which would hide all content.
std::string NetworkController::loggable(const MySocketRequest& req) {
    const std::string id = deviceId();
    if (req.REQUEST_ID == 0 || (!id.empty() && req.REQUEST_CONTENT.find(id) != std::string::npos)) return "<device id>";
    return req.REQUEST_CONTENT;
}

// The signature covers the JSON with the nonce set and SIGN empty, so the nonce must be in place
// before hashing and SIGN is filled last. Verify hashes the same form.
std::string NetworkController::SignAndConvert(MySocketRequest req) {
    req.NOISE = GenerateNonceStr();
    const std::string key = signingKey();
    req.SIGN.clear();
    req.SIGN = ComputeHMACSHA256(req.toJson(), key);
    return req.toJson();
}

// The reply is written out again before hashing, so white space and member order in the server's
// text do not matter. For example, {"RESPONSE_ID": 3} is hashed as
// {"RESPONSE_ID":3,"RESPONSE_CONTENT":"","NOISE":"","SIGN":""}. A key that cannot be built counts
// as a failed check.
bool NetworkController::Verify(const MySocketResponse& resp) {
    try {
        MySocketResponse copy = resp;
        copy.SIGN.clear();
        return sameText(resp.SIGN, ComputeHMACSHA256(copy.toJson(), signingKey()));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("server link: cannot verify: ") + e.what());
        return false;
    }
}

std::shared_ptr<SocketState> NetworkController::ConnectToServer(SocketState::Callback callbackFunction,
                                                                const std::string& hostname, int DEFAULT_PORT) {
    LinkRuntime* rt = LinkRuntime::current();
    if (!rt) return nullptr;
    eng::Log::debug("connecting  to " + hostname);
    try {
        asio::error_code ec;
        asio::ip::tcp::resolver resolver(rt->io());
        auto results =
            resolver.resolve(hostname, std::to_string(DEFAULT_PORT), asio::ip::resolver_base::numeric_service, ec);
        asio::ip::address address = asio::ip::address_v4::broadcast(); // "no address": the connect fails
        if (ec) {
            eng::Log::debug("using IP");
            address = asio::ip::make_address(hostname); // throws when it is not an address either
        } else {
            bool found = false;
            for (const auto& entry : results) {
                if (entry.endpoint().address().is_v6()) continue;
                address = entry.endpoint().address();
                found = true;
                break;
            }
            if (!found) eng::Log::debug("Invalid addres: " + hostname);
        }
        const auto cfg = rt->config();
        auto st = std::make_shared<SocketState>(rt->io(), cfg.maxFrameBytes, cfg.sendTimeoutMs);
        st->setCallBackFunction(std::move(callbackFunction));
        const asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(DEFAULT_PORT));
        st->TheSocket.open(endpoint.protocol());
        asio::post(st->strand, [st, endpoint] {
            st->TheSocket.async_connect(endpoint, asio::bind_executor(st->strand, [st](const asio::error_code& err) {
                                            if (err) {
                                                if (err != asio::error::operation_aborted)
                                                    eng::Log::debug("Unable to connect to server. Error occured: " +
                                                                    err.message());
                                                return;
                                            }
                                            if (auto cb = st->callBackFunction()) cb(st);
                                        }));
        });
        return st;
    } catch (const std::exception& e) {
        eng::Log::debug(std::string("Unable to connect to server. Error occured: ") + e.what());
        return nullptr;
    }
}

// A strand runs posted handlers in order, so calling DiscardUnsolicited first on the same thread
// clears old bytes before this read. Run one cycle at a time, since reads of a connection share
// MessageBuffer and received.
void NetworkController::StartReceive(const std::shared_ptr<SocketState>& state) {
    asio::post(state->strand, [state] {
        if (!state->TheSocket.is_open()) {
            eng::Log::debug("Unable to get data. Error occured: the socket is closed");
            endCycle(state, "socket closed");
            return;
        }
        readSome(state);
    });
}

bool NetworkController::carriesEndMarker(const MySocketRequest& req) {
    return req.REQUEST_CONTENT.find(kEnd) != std::string::npos;
}

// Must not run during a receive cycle: it reads into the same MessageBuffer and would take the
// reply's bytes.
void NetworkController::DiscardUnsolicited(const std::shared_ptr<SocketState>& state) {
    asio::post(state->strand, [state] {
        std::size_t dropped = state->received.size();
        state->received.clear();
        asio::error_code ec;
        // Asking available() first means read_some has bytes to take and does not hold up the I/O
        // thread.
        while (state->TheSocket.is_open()) {
            const std::size_t waiting = state->TheSocket.available(ec);
            if (ec || waiting == 0) break;
            const std::size_t n = state->TheSocket.read_some(asio::buffer(state->MessageBuffer), ec);
            if (ec || n == 0) break;
            dropped += n;
        }
        if (dropped > 0)
            eng::Log::debug("server link: " + std::to_string(dropped) + " bytes arrived with no request waiting; discarded");
    });
}

void NetworkController::Send(const std::shared_ptr<SocketState>& state, const MySocketRequest& req) {
    LinkRuntime* rt = LinkRuntime::current();
    {
        std::unique_lock lock(shared().sendMutex);
        shared().sendDone.wait(lock, [rt] { return !Sending.load() || !rt || rt->stopping(); });
        if (!rt || rt->stopping()) return;
        Sending = true;
    }
    std::shared_ptr<std::string> buffer;
    try {
        buffer = std::make_shared<std::string>(SignAndConvert(req) + std::string(kEnd));
    } catch (const std::exception& e) {
        eng::Log::debug(std::string("Unable to send data. Error occured: ") + e.what());
        finishSend();
        return;
    }
    eng::Log::debug("send request -- code:" + std::to_string(req.REQUEST_ID) + ", content:" + loggable(req));
    asio::post(state->strand, [state, buffer] {
        auto timer = std::make_shared<asio::steady_timer>(state->strand, std::chrono::milliseconds(state->sendTimeoutMs));
        timer->async_wait([state](const asio::error_code& ec) {
            if (ec) return; // cancelled: the send finished in time
            eng::Log::debug("Unable to send data. Error occured: send timed out");
            closeNow(*state);
        });
        asio::async_write(state->TheSocket, asio::buffer(*buffer),
                          asio::bind_executor(state->strand, [buffer, timer](const asio::error_code& ec, std::size_t) {
                              timer->cancel();
                              if (ec) eng::Log::debug("Unable to send data. Error occured: " + ec.message());
                              else eng::Log::debug("Data has been sent.");
                              finishSend();
                          }));
    });
}

// The promise is shared so that it outlives this call if the probe runs after the one-second
// limit. On the I/O thread the wait would block its own probe and end in false.
bool NetworkController::IsConnected(const std::shared_ptr<SocketState>& state) {
    if (!state) return false;
    auto probe = std::make_shared<std::promise<bool>>();
    auto answer = probe->get_future();
    asio::post(state->strand, [state, probe] {
        if (!state->TheSocket.is_open()) {
            probe->set_value(false);
            return;
        }
        pollfd p{state->TheSocket.native_handle(), POLLIN, 0};
        const int r = ::poll(&p, 1, 0);
        if (r < 0 || (p.revents & (POLLERR | POLLNVAL))) {
            probe->set_value(false);
            return;
        }
        // Nothing to read and no error means an open, idle connection.
        if (r == 0 || !(p.revents & (POLLIN | POLLHUP))) {
            probe->set_value(true);
            return;
        }
        asio::error_code ec;
        const std::size_t waiting = state->TheSocket.available(ec);
        // A readable socket with no bytes waiting is at end of stream, so the peer has closed.
        // With 12 bytes unread it still counts as connected.
        probe->set_value(!ec && waiting > 0);
    });
    if (answer.wait_for(std::chrono::seconds(1)) != std::future_status::ready) return false;
    return answer.get();
}

void NetworkController::DisconnectSocket(const std::shared_ptr<SocketState>& st) {
    if (!st) return;
    asio::post(st->strand, [st] { closeNow(*st); });
}

// Taking the mutex waits out a sender that has tested the stop flag but is not yet asleep; it
// could otherwise miss the notification. The flag must be set before this call.
void NetworkController::wakeSenders() {
    { std::lock_guard lock(shared().sendMutex); }
    shared().sendDone.notify_all();
}

void NetworkController::resetStatics() {
    {
        std::lock_guard lock(shared().keyMutex);
        shared().MD5Key.clear();
        shared().deviceId.clear();
    }
    // A send dropped at shutdown may have left Sending set, and later sends would wait on it.
    finishSend();
}
