#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/object/component.h"
#include "serverlink/LinkRuntime.h"
#include "serverlink/MySocketRecords.h"
#include "serverlink/NetworkController.h"

// The server link's public face: requests are queued with their callbacks, served one at a time
// on the link's threads, and answered on the main thread.
class ClientController {
public:
    using Action = std::function<void()>;
    using ResponseAction = std::function<void(const MySocketResponse&)>;

    struct Request {
        MySocketRequest request;
        Action onRequestFail;
        Action onConnectionFail;
        ResponseAction onRequestSuccess;
    };

    // Handles exactly one reply: verified replies reach successCallback, anything else
    // failCallback (also when successCallback itself fails).
    struct SocketReceiver {
        ResponseAction successCallback;
        Action failCallback;

        // Hands the reply text to the main thread.
        void OnReceive(std::string text) const;
        void handle(const std::string& text) const;
    };

    // Runs work posted from the link's threads on the main thread and starts the next queued
    // request. Lives on the object "ClientDispatcher", kept across scene loads.
    class ClientDispatcher : public eng::Component {
    public:
        static eng::Ref<ClientDispatcher> instance;

        // Any thread: `task` runs on the main thread at the start of the next frame, while this
        // dispatcher lives. A task that fails has its message printed as an error.
        static void RunOnMainThread(Action task);

        void awake() override;
        void update() override;
        void onDestroy() override;
        void onApplicationQuit() override;
    };

    static std::atomic<bool> startConnect;
    static std::atomic<bool> connectReady;
    static std::atomic<bool> requesting;
    static std::atomic<std::shared_ptr<SocketState>> socketState;
    static ManualResetEvent checkDone;
    static ManualResetEvent connectDone;
    static std::atomic<float> TimeSinceStartUp;

    // Any thread: queues a copy of `request`; one of the callbacks runs later on the main thread.
    static void SendRequest(const MySocketRequest& request, Action onRequestFail, ResponseAction onRequestSuccess,
                            Action onConnectionFail);
    // The start-up hook: makes the dispatcher; connects nowhere.
    static void ConnectToServerBeforeSceneLoad();
    static void CheckConnection();
    static void ConnectToServer();

    // The greeting's time stamp, which the signing key is built from.
    static std::string timeStamp();
    static void setTimeStamp(std::string stamp);
    static std::size_t waitingRequests();

    // Stops the link's threads and forgets every request and connection.
    static void resetAll();

private:
    static void requestTask(Request req);
    static void onConnected(const std::shared_ptr<SocketState>& st);
    static void onGreeting(const std::shared_ptr<SocketState>& st, const std::string& text);

    static std::mutex requestLineMutex;
    static std::deque<Request> RequestLine;
};
