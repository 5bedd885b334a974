/*
 * Carries queued requests to the server over one kept connection and brings the outcomes back to
 * the main thread. The dispatcher's update takes a request off the line when none is being served
 * and hands it to a pool task, which has the connection checked or rebuilt, then sends and waits
 * for the reply. The handshake alternates between the link's threads and the main thread. The
 * flags requesting, startConnect and connectReady and the two events tie these steps together:
 * while requesting is set, the queue stands still.
 */
#include "serverlink/ClientController.h"

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/statics.h"
#include "engine/object/game_object.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"
#include "engine/time/time.h"

namespace {
std::mutex g_stampMutex;
std::string g_TimeStamp;
// Changes whenever a dispatcher is made or destroyed, so work posted for one never runs under
// another (or after it is gone).
std::atomic<unsigned> g_dispatcherGeneration{0};

// An empty callback counts as nothing to do. Exceptions end here as log lines, so a failing
// callback cannot unwind into the code that ran it.
void runGuarded(const char* what, const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        eng::Log::error(std::string(what) + e.what());
    } catch (...) {
        eng::Log::error(std::string(what) + "unknown error");
    }
}

// One sent request waiting for its reply: settled once, by the reply, a broken connection or the
// time limit.
struct InFlight {
    ClientController::Request req;
    std::atomic<bool> settled{false};
    std::shared_ptr<asio::steady_timer> timer;

    // The exchange lets the first caller win with true; later ones get false. The timer is
    // cancelled on its own executor because a steady_timer must not be used from two threads at
    // once.
    bool settle() {
        if (settled.exchange(true)) return false;
        if (timer) asio::post(timer->get_executor(), [t = timer] { t->cancel(); });
        return true;
    }
    void fail(const std::string& why) {
        if (!settle()) return;
        eng::Log::debug("server link: request failed: " + why);
        ClientController::requesting = false;
        ClientController::ClientDispatcher::RunOnMainThread([onFail = req.onRequestFail] { runGuarded("", onFail); });
    }
};
} // namespace

using ClientDispatcherComponent = ClientController::ClientDispatcher;
ENG_REGISTER_AS(ClientDispatcherComponent, "ClientDispatcher");
ENG_ON_RESET([] { ClientController::resetAll(); });

// Stays true from the start of a check until the connection is confirmed or the connect attempt
// has ended, so two attempts do not overlap.
std::atomic<bool> ClientController::startConnect{false};
std::atomic<bool> ClientController::connectReady{false};
std::atomic<bool> ClientController::requesting{false};
std::atomic<std::shared_ptr<SocketState>> ClientController::socketState;
ManualResetEvent ClientController::checkDone;
ManualResetEvent ClientController::connectDone;
std::atomic<float> ClientController::TimeSinceStartUp{0};
std::mutex ClientController::requestLineMutex;
std::deque<ClientController::Request> ClientController::RequestLine;
eng::Ref<ClientController::ClientDispatcher> ClientController::ClientDispatcher::instance;

std::string ClientController::timeStamp() {
    std::lock_guard lock(g_stampMutex);
    return g_TimeStamp;
}

void ClientController::setTimeStamp(std::string stamp) {
    std::lock_guard lock(g_stampMutex);
    g_TimeStamp = std::move(stamp);
}

std::size_t ClientController::waitingRequests() {
    std::lock_guard lock(requestLineMutex);
    return RequestLine.size();
}

void ClientController::SendRequest(const MySocketRequest& request, Action onRequestFail, ResponseAction onRequestSuccess,
                                   Action onConnectionFail) {
    std::lock_guard lock(requestLineMutex);
    RequestLine.push_back({request, std::move(onRequestFail), std::move(onConnectionFail), std::move(onRequestSuccess)});
}

void ClientController::ConnectToServerBeforeSceneLoad() {
    if (ClientDispatcher::instance) return;
    auto* obj = eng::Engine::current().world().create("ClientDispatcher");
    ClientDispatcher::instance = obj->addComponent<ClientDispatcher>();
}

// ---- dispatcher ------------------------------------------------------------------------------

void ClientController::ClientDispatcher::RunOnMainThread(Action task) {
    // The number is taken when posting and compared when running: a task posted at generation 3 is
    // dropped if the dispatcher has since been destroyed, which made it 4.
    const unsigned generation = g_dispatcherGeneration.load();
    eng::MainThread::post([generation, task = std::move(task)] {
        if (generation != g_dispatcherGeneration.load() || !instance) return;
        runGuarded("", task);
    });
}

void ClientController::ClientDispatcher::awake() {
    gameObject().dontDestroyOnLoad();
    if (!instance) instance = this;
    ++g_dispatcherGeneration;
}

void ClientController::ClientDispatcher::update() {
    if (instance.get() != this) return;
    std::optional<Request> next;
    {
        // The request is moved out under the lock but handled outside it, so a callback run below
        // may call SendRequest, which takes the same non-recursive mutex.
        std::lock_guard lock(requestLineMutex);
        if (RequestLine.empty() || requesting) return;
        requesting = true;
        next = std::move(RequestLine.front());
        RequestLine.pop_front();
    }
    if (NetworkController::carriesEndMarker(next->request)) {
        eng::Log::error("server link: request " + std::to_string(next->request.REQUEST_ID) +
                        " refused: its content contains the end marker \"<EOF>\"");
        // Cleared before the callback, so the next request can start on a later update. This is
        // already the main thread, so the callback runs directly instead of being posted.
        requesting = false;
        runGuarded("", next->onRequestFail);
        return;
    }
    // The link's threads read the device and the settings only through these copies.
    NetworkController::setDeviceId(eng::Services::device().uniqueId());
    auto& rt = LinkRuntime::get();
    rt.setConfig(LinkConfig::fromSettings());
    rt.runTask([req = std::move(*next)] { requestTask(req); });
}

void ClientController::ClientDispatcher::onDestroy() {
    if (instance.get() != this) return;
    instance.reset();
    ++g_dispatcherGeneration;
}

void ClientController::ClientDispatcher::onApplicationQuit() {
    if (auto st = socketState.load()) NetworkController::DisconnectSocket(st);
}

// ---- replies ---------------------------------------------------------------------------------

void ClientController::SocketReceiver::OnReceive(std::string text) const {
    // The receiver is copied into the task, so its callbacks outlive the socket callback that
    // delivered the text.
    ClientDispatcher::RunOnMainThread([receiver = *this, text = std::move(text)] { receiver.handle(text); });
}

void ClientController::SocketReceiver::handle(const std::string& text) const {
    auto resp = MySocketResponse::parse(text);
    if (!resp) {
        eng::Log::debug("server link: the reply is not a response record");
        runGuarded("", failCallback);
        return;
    }
    eng::Log::debug("got response -- code:" + std::to_string(resp->RESPONSE_ID) +
                    ", content length:" + std::to_string(resp->RESPONSE_CONTENT.size()));
    if (!NetworkController::Verify(*resp)) {
        eng::Log::debug("server link: the reply's signature is wrong");
        runGuarded("", failCallback);
        return;
    }
    if (!successCallback) return;
    try {
        successCallback(*resp);
    } catch (const std::exception& e) {
        eng::Log::error(e.what());
        runGuarded("", failCallback);
    } catch (...) {
        eng::Log::error("server link: the success callback failed");
        runGuarded("", failCallback);
    }
}

// ---- request, check and connect tasks --------------------------------------------------------

void ClientController::requestTask(Request req) {
    LinkRuntime* rt = LinkRuntime::current();
    if (!rt) return;
    const LinkConfig cfg = rt->config();
    // Reset comes before the check is queued; the other way round, a fast check's signal could be
    // wiped out and this task would sit until the time limit.
    checkDone.reset();
    rt->runTask(CheckConnection);
    // This blocks a pool thread while the check, and perhaps a connect, runs on another. With a
    // pool of one thread the check could not start before the wait ran out.
    checkDone.waitFor(std::chrono::milliseconds(cfg.checkTimeoutMs));
    if (rt->stopping()) return;

    auto st = socketState.load();
    // The wait's result is not used: after a timeout or a failed connect, connectReady is still
    // false, and that decides.
    if (!connectReady || !st) {
        ClientDispatcher::RunOnMainThread([onFail = req.onConnectionFail] {
            requesting = false;
            runGuarded("", onFail);
        });
        return;
    }

    // Shared by the reply, broken-connection and timer handlers, so whichever runs last still
    // finds it alive and learns from settle that the request is done.
    auto flight = std::make_shared<InFlight>();
    flight->req = req;
    flight->timer = std::make_shared<asio::steady_timer>(st->strand, std::chrono::milliseconds(cfg.replyTimeoutMs));
    const SocketReceiver receiver{req.onRequestSuccess, req.onRequestFail};
    st->setCallBackFunction([flight, receiver](const std::shared_ptr<SocketState>& s) {
        if (!flight->settle()) return;
        requesting = false;
        receiver.OnReceive(s->takeText());
    });
    st->setBrokenFunction([flight](const std::shared_ptr<SocketState>&, const std::string& why) { flight->fail(why); });
    // The connection's callbacks hold the flight and the flight holds the timer, so a strong
    // reference in the timer's handler would keep the connection alive while it waits.
    std::weak_ptr<SocketState> weak = st;
    flight->timer->async_wait([flight, weak](const asio::error_code& ec) {
        // A cancelled timer arrives here with an error code, which means that the request was
        // settled another way.
        if (ec) return;
        // A late reply would be read as the next request's, so the connection goes too.
        if (auto s = weak.lock()) NetworkController::DisconnectSocket(s);
        flight->fail("no reply in time");
    });
    // The callbacks and the timer are set before the send, so a failure during sending already has
    // a handler to go to.
    NetworkController::DiscardUnsolicited(st);
    NetworkController::Send(st, req.request);
    NetworkController::StartReceive(st);
}

void ClientController::CheckConnection() {
    // If an attempt is already running, this one leaves without signalling: the running one sets
    // checkDone when it ends, which wakes the waiting request.
    if (startConnect.exchange(true)) return;
    connectReady = false;
    if (auto st = socketState.load()) {
        if (NetworkController::IsConnected(st)) {
            connectReady = true;
            startConnect = false;
            checkDone.set();
            return;
        }
        NetworkController::DisconnectSocket(st);
    }
    // startConnect stays true across this hand-over; ConnectToServer clears it at its end.
    if (LinkRuntime* rt = LinkRuntime::current()) rt->runTask(ConnectToServer);
}

void ClientController::ConnectToServer() {
    LinkRuntime* rt = LinkRuntime::current();
    if (!rt) return;
    const LinkConfig cfg = rt->config();
    NetworkController::clearMD5Key();
    connectDone.reset();
    auto st = NetworkController::ConnectToServer(onConnected, cfg.host, cfg.port);
    if (st) {
        connectDone.waitFor(std::chrono::milliseconds(cfg.handshakeTimeoutMs));
        // A handshake that timed out or was turned down leaves connectReady false, and its
        // half-made connection is closed here.
        if (!connectReady) NetworkController::DisconnectSocket(st);
    } else {
        eng::Log::error("1");
    }
    // Cleared before the signal, so a request woken by checkDone can have a new check started at
    // once.
    startConnect = false;
    checkDone.set();
}

// ---- handshake -------------------------------------------------------------------------------

void ClientController::onConnected(const std::shared_ptr<SocketState>& st) {
    eng::Log::debug("Get First Callback");
    // The first message is taken as the greeting. The posted task holds the connection weakly, so
    // waiting for the next frame does not keep a closed one alive.
    st->setCallBackFunction([](const std::shared_ptr<SocketState>& s) {
        std::weak_ptr<SocketState> weak = s;
        ClientDispatcher::RunOnMainThread([weak, text = s->takeText()] {
            if (auto live = weak.lock()) onGreeting(live, text);
        });
    });
    NetworkController::StartReceive(st);
}

void ClientController::onGreeting(const std::shared_ptr<SocketState>& st, const std::string& text) {
    eng::Log::debug("Server msg: " + text);
    auto greeting = MySocketResponse::parse(text);
    if (!greeting || greeting->RESPONSE_ID != MySocketResponse::kGreetingId) {
        eng::Log::debug("server link: no greeting from the server");
        // Signals without setting connectReady, so ConnectToServer wakes now and gives up instead
        // of waiting out the handshake limit.
        connectDone.set();
        return;
    }
    setTimeStamp(greeting->RESPONSE_CONTENT);
    TimeSinceStartUp = static_cast<float>(eng::Time::realtimeSinceStartup());

    std::weak_ptr<SocketState> weak = st;
    const SocketReceiver receiver{[weak](const MySocketResponse&) {
                                      auto live = weak.lock();
                                      if (!live) {
                                          connectDone.set();
                                          return;
                                      }
                                      // The order matters: the connection is published, then
                                      // marked ready, then the waiter is woken. requestTask needs
                                      // both the flag and the pointer.
                                      socketState = live;
                                      connectReady = true;
                                      connectDone.set();
                                  },
                                  [] { connectDone.set(); }};
    // Replaces the greeting's callback before the registration goes out, so the next message
    // passes the signature check in handle before the connection counts as ready.
    st->setCallBackFunction([receiver](const std::shared_ptr<SocketState>& s) { receiver.OnReceive(s->takeText()); });
    MySocketRequest registration;
    registration.REQUEST_ID = 0;
    registration.REQUEST_CONTENT = eng::Services::device().uniqueId();
    NetworkController::setDeviceId(registration.REQUEST_CONTENT);
    NetworkController::Send(st, registration);
    NetworkController::StartReceive(st);
}

// ---- process state ---------------------------------------------------------------------------

void ClientController::resetAll() {
    // The stop flag goes first, so tasks woken by the aborts see it and leave. Without the aborts,
    // joining the threads could last as long as their time limits.
    LinkRuntime::beginStop();
    checkDone.abort();
    connectDone.abort();
    NetworkController::wakeSenders();
    LinkRuntime::shutdown([] {
        // The link's threads have been joined by now, so closing the socket here cannot race with
        // their work.
        if (auto st = socketState.exchange(nullptr)) {
            asio::error_code ec;
            st->TheSocket.close(ec);
        }
    });
    // Aborts are lifted after the join; earlier, a task still running could start a fresh wait and
    // hold the join up.
    checkDone.clearAbort();
    connectDone.clearAbort();
    startConnect = false;
    connectReady = false;
    requesting = false;
    TimeSinceStartUp = 0;
    setTimeStamp("");
    NetworkController::resetStatics();
    {
        std::lock_guard lock(requestLineMutex);
        RequestLine.clear();
    }
    ClientDispatcher::instance.reset();
    // Drops replies and failures already posted to the main thread but not yet run.
    ++g_dispatcherGeneration;
}

namespace {
// At exit the link's threads are joined before the statics above are gone (defined last, so it
// is destroyed first).
struct LinkTeardown {
    ~LinkTeardown() {
        // If no runtime is left, for instance after resetAll, there are no threads to join.
        if (!LinkRuntime::current()) return;
        LinkRuntime::beginStop();
        ClientController::checkDone.abort();
        ClientController::connectDone.abort();
        NetworkController::wakeSenders();
        // The connection is let go after the join but before the runtime is deleted, since its
        // socket must not outlive the asio context it runs on.
        LinkRuntime::shutdown([] { ClientController::socketState.store(nullptr); });
    }
} g_teardown;
} // namespace
