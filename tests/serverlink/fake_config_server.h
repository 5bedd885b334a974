#pragma once
// A configuration server on 127.0.0.1 for the link's tests: a real TCP peer that greets, reads
// "<EOF>"-framed records and answers them as its handler says, signing with its own digests.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeConfigServer {
public:
    struct Frame {
        int connection = 0;
        std::string text;    // the record as received, marker removed
        int id = -1;         // REQUEST_ID, -1 when unreadable
        std::string content; // REQUEST_CONTENT
        bool signatureOk = false;
    };
    struct Reply {
        std::vector<std::string> chunks; // sent one by one, a little apart; none: no answer
        bool close = false;              // close the connection after the chunks
    };
    using Handler = std::function<Reply(const Frame&)>;

    explicit FakeConfigServer(std::string deviceId);
    ~FakeConfigServer();

    int port() const { return port_; }
    // The greeting of each connection (raw bytes); by default a greeting with stampFor(n).
    std::function<std::string(int connection)> greeting;
    // By default: registration gets a signed 1 with "ok", any other record a signed 1 echoing it.
    Handler handler;

    static std::string stampFor(int connection) { return "17672256" + std::to_string(10 + connection); }
    std::string keyFor(int connection) const;
    // A signed reply record with its marker; `lowercase` spoils the signature's case.
    std::string signedReply(int connection, int id, const std::string& content, bool lowercase = false) const;
    static std::string greetingRecord(int id, const std::string& stamp);

    int connections() const;
    int closedByClient() const;
    std::vector<Frame> frames() const;
    // Real-time wait for a condition on the server's observations.
    bool waitFor(const std::function<bool()>& condition, double seconds = 3) const;

    static std::string md5Hex(const std::string& data);
    static std::string hmacHex(const std::string& data, const std::string& key);

private:
    struct Conn {
        int fd;
        int index;
        std::string buffer;
    };
    void run();
    void handle(Conn& c, std::string record);

    std::string deviceId_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
    int connections_ = 0;
    int closedByClient_ = 0;
    std::thread thread_;
};
