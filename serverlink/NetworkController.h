#pragma once
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/strand.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "serverlink/MySocketRecords.h"

// One connection to the configuration server. Socket work runs on the connection's strand.
class SocketState : public std::enable_shared_from_this<SocketState> {
public:
    using Callback = std::function<void(const std::shared_ptr<SocketState>&)>;
    // A receive cycle that ended without a whole record: the peer closed, the receive failed or
    // the record outgrew the frame cap.
    using BrokenCallback = std::function<void(const std::shared_ptr<SocketState>&, const std::string& why)>;

    SocketState(asio::io_context& io, std::size_t maxFrameBytes, int sendTimeoutMs);

    asio::ip::tcp::socket TheSocket;
    asio::strand<asio::io_context::executor_type> strand;
    std::array<char, 1024> MessageBuffer{};

    // The record received last (end markers removed), taken whole and emptied.
    std::string takeText();
    void setText(std::string text);
    void setCallBackFunction(Callback cb);
    Callback callBackFunction();
    void setBrokenFunction(BrokenCallback cb);
    BrokenCallback brokenFunction();

    const std::size_t maxFrameBytes;
    const int sendTimeoutMs;
    std::string received; // bytes of the record under way; strand only

private:
    std::mutex mutex_;
    std::string SB;
    Callback CallBackFunction;
    BrokenCallback brokenFunction_;
};

// The socket layer and the signing of the configuration-server link.
class NetworkController {
public:
    enum class Frame { Partial, Whole, TooLong };
    // The frame reader: once `received` holds an end marker, the record (every marker removed) is
    // moved to `record`; a record beyond the cap, marker or not, is TooLong. While Partial it holds
    // at most the cap plus the marker's length minus one (the start of a marker split across reads).
    static Frame TakeFrame(std::string& received, std::size_t maxFrameBytes, std::string& record);

    static std::atomic<bool> Sending;

    // Starts an asynchronous connect; `callbackFunction` runs on the I/O thread once connected.
    // Null when the socket could not even be set up.
    static std::shared_ptr<SocketState> ConnectToServer(SocketState::Callback callbackFunction, const std::string& hostname,
                                                        int DEFAULT_PORT);
    // One receive cycle: bytes are gathered until "<EOF>", then CallBackFunction runs.
    static void StartReceive(const std::shared_ptr<SocketState>& state);
    // A request whose content holds the end marker would travel as two broken records.
    static bool carriesEndMarker(const MySocketRequest& req);
    // Drops what arrived while no request waited for it, so it is never read as the next reply.
    static void DiscardUnsolicited(const std::shared_ptr<SocketState>& state);
    // Signs a copy of `req` and sends it with the end marker; waits while another send is in flight.
    static void Send(const std::shared_ptr<SocketState>& state, const MySocketRequest& req);
    static std::string SignAndConvert(MySocketRequest req);
    static bool Verify(const MySocketResponse& resp);

    // Uppercase hexadecimal digests; empty input throws std::invalid_argument naming it.
    static std::string ComputeMD5(const std::string& data);
    static std::string ComputeHMACSHA256(const std::string& data, const std::string& key);
    static std::string GenerateNonceStr();

    static bool IsConnected(const std::shared_ptr<SocketState>& state);
    static void DisconnectSocket(const std::shared_ptr<SocketState>& st);

    // The connection's signing key: cleared on each connect start, built again from the device id
    // and the greeting's time stamp when first needed. Never logged.
    static void clearMD5Key();
    // The device id the key and the registration use, read on the main thread.
    static void setDeviceId(std::string id);
    static std::string deviceId();
    // The log form of a request's content: the device id never reaches a log.
    static std::string loggable(const MySocketRequest& req);

    // Wakes a send waiting for its turn (the link is stopping).
    static void wakeSenders();
    static void resetStatics();

private:
    static std::string signingKey();
};
