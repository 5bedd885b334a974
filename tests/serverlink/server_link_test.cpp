/*
 * Drives ClientController over a real loopback socket and checks which callback ends each request,
 * what the server received and how many connections it took. A typical test replaces the server's
 * handler to misbehave in one way, sends a request and runs game frames until an outcome is
 * recorded. The handler answers frames with id 0, the registration, separately from real requests,
 * so that a fault can be placed before or after the handshake. Several tests call resetAll()
 * before they read the log, because it joins the link's threads and so ends their logging.
 */
#include <chrono>

#include "engine/testing/harness.h"
#include "link_fixture.h"

namespace {
using Reply = FakeConfigServer::Reply;
using Frame = FakeConfigServer::Frame;

TEST_F(ServerLinkTest, GreetsRegistersAndAnswersASignedRequestOnTheMainThread) {
    RequestOutcome out;
    send(out, 8, "abc");
    ASSERT_TRUE(runUntilDone(out));
    EXPECT_EQ(out.calls, std::vector<std::string>{"success"});
    EXPECT_TRUE(out.onMainThread);
    ASSERT_TRUE(out.response);
    EXPECT_EQ(out.response->RESPONSE_ID, 1);
    EXPECT_EQ(out.response->RESPONSE_CONTENT, "echo:abc");

    auto frames = server->frames();
    // Exactly two records: the registration that the first request brings about, then the request
    // itself.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].id, 0); // registration with the device id, signed under the greeting's key
    EXPECT_EQ(frames[0].content, deviceId);
    EXPECT_TRUE(frames[0].signatureOk) << frames[0].text;
    EXPECT_EQ(frames[1].id, 8);
    EXPECT_TRUE(frames[1].signatureOk) << frames[1].text;
    // The client keeps the stamp from the greeting of connection 0, from which the signing key is
    // derived.
    EXPECT_EQ(ClientController::timeStamp(), FakeConfigServer::stampFor(0));
    EXPECT_TRUE(ClientController::connectReady);
    EXPECT_FALSE(ClientController::requesting);

    ClientController::resetAll(); // the link's threads are done logging
    EXPECT_TRUE(game.log().contains("send request -- code:8, content:abc"));
    // The length is that of "echo:abc", 5 + 3 = 8.
    EXPECT_TRUE(game.log().contains("got response -- code:1, content length:8"));
    for (const auto& line : game.log().lines()) {
        // The device id goes into the signing key, so no log line may show it.
        EXPECT_EQ(line.text.find(deviceId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("echo:abc"), std::string::npos) << line.text; // a reply's content is not logged
    }
}

TEST_F(ServerLinkTest, ARecordAtTheFrameCapWhoseMarkerIsSplitArrivesWhole) {
    // A reply of exactly the 4096-byte cap; its first read ends with "<E", the next brings "OF>".
    auto recordOf = [this](const Frame& f, std::size_t pad) {
        const std::string whole = server->signedReply(f.connection, 1, std::string(pad, 'x'));
        // Cuts off the five characters of "<EOF>", as the cap is measured on the record alone.
        return whole.substr(0, whole.size() - 5);
    };
    server->handler = [&](const Frame& f) {
        if (f.id == 0) return Reply{{server->signedReply(f.connection, 1, "ok")}};
        // The signature has 64 hex digits whatever the content, so an empty record gives the fixed
        // overhead. That is 128 bytes for a one-digit id, which leaves 4096 - 128 = 3968 for
        // padding.
        const std::string record = recordOf(f, 4096 - recordOf(f, 0).size());
        EXPECT_EQ(record.size(), 4096u);
        // After the first chunk the link may hold 4098 bytes without a complete marker. It must
        // not take the two marker bytes for an overrun of the cap.
        return Reply{{record + "<E", "OF>"}};
    };
    RequestOutcome out;
    send(out, 3, "cap");
    ASSERT_TRUE(runUntilDone(out));
    EXPECT_EQ(out.calls, std::vector<std::string>{"success"});
    ASSERT_TRUE(out.response);
    // Frame 1 is the request, on the same connection as the reply, so the same sum gives the
    // expected 3968.
    EXPECT_EQ(out.response->RESPONSE_CONTENT.size(), 4096u - recordOf(server->frames()[1], 0).size());
}

TEST_F(ServerLinkTest, ARequestCarryingTheEndMarkerIsRefusedAndNothingIsSent) {
    RequestOutcome bad;
    // Sent as it is, this content would be cut in two at the marker by the receiver, and neither
    // half would be a valid record.
    send(bad, 4, "one<EOF>two");
    ASSERT_TRUE(runUntilDone(bad));
    EXPECT_EQ(bad.calls, std::vector<std::string>{"requestFail"});
    EXPECT_TRUE(bad.onMainThread);
    EXPECT_FALSE(ClientController::requesting);

    RequestOutcome good;
    // A refusal must also free the link: the next request has to go through as usual.
    send(good, 4, "fine");
    ASSERT_TRUE(runUntilDone(good));
    EXPECT_EQ(good.calls, std::vector<std::string>{"success"});
    for (const auto& f : server->frames()) EXPECT_EQ(f.text.find("one"), std::string::npos) << f.text;
    ClientController::resetAll();
    EXPECT_TRUE(game.log().contains("request 4 refused: its content contains the end marker"));
}

TEST_F(ServerLinkTest, ARecordNoRequestWaitsForIsDiscardedAndTheNextReplyIsItsOwn) {
    server->handler = [this](const Frame& f) {
        Reply r{{server->signedReply(f.connection, 1, f.id == 0 ? "ok" : "echo:" + f.content)}};
        // This extra record is correctly signed, so only the lack of a waiting request can be the
        // reason to discard it.
        if (f.content == "first") r.chunks.push_back(server->signedReply(f.connection, 1, "unasked"));
        return r;
    };
    RequestOutcome first;
    send(first, 6, "first");
    ASSERT_TRUE(runUntilDone(first));
    // Without this wait the extra record could arrive while the second request is pending and be
    // taken for its reply.
    settle(0.3); // the unasked record has come in by now
    RequestOutcome second;
    send(second, 6, "second");
    ASSERT_TRUE(runUntilDone(second));
    ASSERT_TRUE(first.response && second.response);
    EXPECT_EQ(first.response->RESPONSE_CONTENT, "echo:first");
    EXPECT_EQ(second.response->RESPONSE_CONTENT, "echo:second");
    // A stray record is dropped on its own; the connection stays in use.
    EXPECT_EQ(server->connections(), 1);
    ClientController::resetAll();
    EXPECT_TRUE(game.log().contains("with no request waiting; discarded"));
}

TEST_F(ServerLinkTest, AReplySplitOverManyReceivesArrivesOnceWhole) {
    const std::string content(3000, 'x');
    server->handler = [this, content](const Frame& f) {
        Reply r;
        const std::string whole = server->signedReply(f.connection, 1, f.id == 0 ? "ok" : content);
        if (f.id == 0) {
            r.chunks = {whole};
            return r;
        }
        // With 3000 characters of content the whole is 3133 bytes and the marker starts at 3128.
        // The cuts fall at 1000, 2500 and 3130, giving chunks of 1000, 1500, 630 and 3 bytes.
        const size_t marker = whole.size() - 5;
        r.chunks = {whole.substr(0, 1000), whole.substr(1000, 1500), whole.substr(2500, marker + 2 - 2500),
                    whole.substr(marker + 2)}; // "<E" | "OF>"
        return r;
    };
    RequestOutcome out;
    send(out, 3, "big");
    ASSERT_TRUE(runUntilDone(out));
    // Further frames give a second, unwanted callback time to show up before the calls are
    // compared.
    settle();
    EXPECT_EQ(out.calls, std::vector<std::string>{"success"});
    ASSERT_TRUE(out.response);
    EXPECT_EQ(out.response->RESPONSE_CONTENT, content);
}

TEST_F(ServerLinkTest, UntrustedRepliesFailTheRequestAndTheLinkGoesOn) {
    const struct {
        const char* name;
        // Returns the raw bytes to send, marker included, so a case can leave out the signature or
        // break the JSON.
        std::function<std::string(FakeConfigServer&, int)> reply;
    } cases[] = {
        {"lowercase signature", [](FakeConfigServer& s, int c) { return s.signedReply(c, 1, "v", true); }},
        {"signed under another key", [](FakeConfigServer& s, int c) { return s.signedReply(c + 1, 1, "v"); }},
        {"not JSON", [](FakeConfigServer&, int) { return std::string("{\"RESPONSE_ID\":1,<EOF>"); }},
        {"not an object", [](FakeConfigServer&, int) { return std::string("[1]<EOF>"); }},
        {"wrong member type", [](FakeConfigServer&, int) { return std::string("{\"RESPONSE_ID\":\"1\"}<EOF>"); }},
    };
    for (const auto& c : cases) {
        server->handler = [&](const Frame& f) {
            Reply r;
            // The registration gets a good reply in every case, so the handshake succeeds and only
            // the request's own reply is at fault.
            r.chunks = {f.id == 0 ? server->signedReply(f.connection, 1, "ok") : c.reply(*server, f.connection)};
            return r;
        };
        RequestOutcome out;
        send(out, 5, c.name);
        // Waiting here also keeps the loop's case alive while the handler, which holds it by
        // reference, may still use it.
        ASSERT_TRUE(runUntilDone(out)) << c.name;
        EXPECT_EQ(out.calls, std::vector<std::string>{"requestFail"}) << c.name;
    }
    // One connection served them all; a good reply still gets through.
    server->handler = [this](const Frame& f) { return Reply{{server->signedReply(f.connection, 1, "fine")}}; };
    RequestOutcome out;
    send(out, 5, "after");
    ASSERT_TRUE(runUntilDone(out));
    EXPECT_EQ(out.calls, std::vector<std::string>{"success"});
    // A bad record with its marker still shows where the next one starts, so the link has no need
    // to reconnect.
    EXPECT_EQ(server->connections(), 1);
}

TEST_F(ServerLinkTest, AnOversizeReplyFailsTheRequestAndDropsTheConnection) {
    server->handler = [this](const Frame& f) {
        // Connections after the first behave well, so the request that follows the failure can
        // succeed.
        if (f.id == 0 || f.connection > 0) return Reply{{server->signedReply(f.connection, 1, "ok")}};
        // The first chunk of 3000 bytes fits under the cap, the second brings the total to 6000.
        // With no marker there is no point from which the stream could be read on, so the
        // connection has to go.
        return Reply{{std::string(3000, 'a'), std::string(3000, 'a')}}; // past the 4096-byte cap, no marker
    };
    RequestOutcome big;
    send(big, 5, "big");
    ASSERT_TRUE(runUntilDone(big));
    EXPECT_EQ(big.calls, std::vector<std::string>{"requestFail"});
    // The server notices the close on its own thread, a little later than the callback, hence the
    // wait.
    EXPECT_TRUE(server->waitFor([&] { return server->closedByClient() == 1; }));

    RequestOutcome next;
    send(next, 5, "small");
    ASSERT_TRUE(runUntilDone(next));
    EXPECT_EQ(next.calls, std::vector<std::string>{"success"});
    // The second request opened a new connection instead of using the dropped one.
    EXPECT_EQ(server->connections(), 2);
    ClientController::resetAll();
    EXPECT_TRUE(game.log().contains("longer than 4096 bytes"));
}

TEST_F(ServerLinkTest, ABadGreetingEndsTheHandshakeWithoutRegistering) {
    // The first greeting is well formed, but its id is one below the 2147483647 that the server
    // normally sends. The second is not JSON at all.
    for (const std::string& greeting : {FakeConfigServer::greetingRecord(2147483646, "1"), std::string("hello<EOF>")}) {
        // The greeting is asked for at each accepted connection, so the change takes effect with
        // the next request's connection attempt.
        server->greeting = [greeting](int) { return greeting; };
        RequestOutcome out;
        send(out, 8, "abc");
        ASSERT_TRUE(runUntilDone(out)) << greeting;
        EXPECT_EQ(out.calls, std::vector<std::string>{"connectionFail"}) << greeting;
    }
    // No frame at all means that the client did not even send its registration, which would have
    // carried the device id.
    EXPECT_TRUE(server->frames().empty());
    EXPECT_FALSE(ClientController::connectReady);
}

TEST_F(ServerLinkTest, ARegistrationReplyWithAWrongSignatureLeavesNoConnection) {
    // The last argument asks for a lowercase signature, and it is true only for the registration.
    server->handler = [this](const Frame& f) { return Reply{{server->signedReply(f.connection, 1, "ok", f.id == 0)}}; };
    RequestOutcome out;
    send(out, 8, "abc");
    ASSERT_TRUE(runUntilDone(out));
    // Leaves time for the request to be sent after all or for a second callback to come.
    settle();
    EXPECT_EQ(out.calls, std::vector<std::string>{"connectionFail"});
    auto frames = server->frames();
    ASSERT_EQ(frames.size(), 1u); // the registration only: the request was never sent
    EXPECT_EQ(frames[0].id, 0);
    EXPECT_TRUE(server->waitFor([&] { return server->closedByClient() == 1; }));
}

// A plain test without the fixture, whose SetUp would start a server that listens.
TEST(ServerLinkNoServer, ARequestWithNoServerFailsItsConnection) {
    GameHarness game;
    int port;
    {
        // The temporary server binds a port chosen by the system. Its destructor at the end of the
        // block closes the socket, so connecting to that port should then be refused.
        FakeConfigServer gone("x"); // a port that was just free
        port = gone.port();
    }
    eng::Settings s = eng::Services::settings();
    s.configHost = "127.0.0.1";
    s.configPort = port;
    s.linkCheckTimeoutMs = 600;
    s.linkHandshakeTimeoutMs = 400;
    eng::Services::setSettings(s);
    ClientController::ConnectToServerBeforeSceneLoad();
    // One flag stands for the only callback allowed here, the other for both of those that must
    // not run.
    bool failed = false, other = false;
    ClientController::SendRequest(
        {8, "abc", "", ""}, [&] { other = true; }, [&](const MySocketResponse&) { other = true; }, [&] { failed = true; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    // Frames have to be run by hand, as the fixture's runUntil is not available here.
    while (!failed && std::chrono::steady_clock::now() < until) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(other);
    EXPECT_FALSE(ClientController::requesting);
    EXPECT_TRUE(game.log().contains("Unable to connect to server. Error occured: "));
    ClientController::resetAll();
}

TEST_F(ServerLinkTest, AReplyThatNeverComesFailsAfterTheTimeLimit) {
    server->handler = [this](const Frame& f) {
        // Only the request on connection 0 stays unanswered; the registration and later
        // connections get replies.
        if (f.id == 0 || f.connection > 0) return Reply{{server->signedReply(f.connection, 1, "late-free")}};
        return Reply{}; // silence
    };
    RequestOutcome out;
    send(out, 8, "abc");
    // Two frames mean that the request has reached the server, so the time taken to connect and
    // register is left out of the measurement.
    ASSERT_TRUE(runUntil([&] { return server->frames().size() == 2; }));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(runUntilDone(out));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    EXPECT_EQ(out.calls, std::vector<std::string>{"requestFail"});
    // The clock here starts a little after the client's own wait, so the measured time may fall
    // short of the limit. With 600 ms set, 500 ms is enough.
    EXPECT_GE(waited.count(), kReplyTimeoutMs - 100);
    // The silent connection is given up, so the next request connects and registers again.
    EXPECT_TRUE(server->waitFor([&] { return server->closedByClient() == 1; }));
    RequestOutcome next;
    send(next, 8, "again");
    ASSERT_TRUE(runUntilDone(next));
    EXPECT_EQ(next.calls, std::vector<std::string>{"success"});
    // A late answer on the old connection could be mistaken for the reply to a newer request; a
    // second connection rules that out.
    EXPECT_EQ(server->connections(), 2);
}

TEST_F(ServerLinkTest, AConnectionDroppedMidRequestFailsItAtOnce) {
    server->handler = [this](const Frame& f) {
        if (f.id == 0) return Reply{{server->signedReply(f.connection, 1, "ok")}};
        Reply r;
        // Closing without any chunk leaves the client with an end of stream while it waits for its
        // reply.
        r.close = f.connection == 0; // hang up instead of answering
        if (!r.close) r.chunks = {server->signedReply(f.connection, 1, "ok")};
        return r;
    };
    RequestOutcome out;
    send(out, 8, "abc");
    ASSERT_TRUE(runUntil([&] { return server->frames().size() == 2; }));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(runUntilDone(out));
    // Ending in less than the 600 ms reply limit shows that the hang-up itself failed the request,
    // not the timeout.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count(),
              kReplyTimeoutMs);
    EXPECT_EQ(out.calls, std::vector<std::string>{"requestFail"});
}

TEST_F(ServerLinkTest, AConnectionClosedBetweenRequestsIsReplacedWithANewKey) {
    server->handler = [this](const Frame& f) {
        Reply r{{server->signedReply(f.connection, 1, "ok")}};
        // The chunks are sent before the close, so the first request still gets its answer.
        r.close = f.connection == 0 && f.id != 0; // answers the first request, then hangs up
        return r;
    };
    RequestOutcome first, second;
    send(first, 8, "one");
    ASSERT_TRUE(runUntilDone(first));
    EXPECT_EQ(first.calls, std::vector<std::string>{"success"});
    // Gives the link time to notice the hang-up before the second request needs a connection.
    settle(0.1);
    send(second, 8, "two");
    ASSERT_TRUE(runUntilDone(second));
    EXPECT_EQ(second.calls, std::vector<std::string>{"success"});

    auto frames = server->frames();
    // Registration and request on connection 0, then registration and request on connection 1.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2].connection, 1);
    EXPECT_EQ(frames[2].id, 0); // a new greeting, a new registration under the new key
    // The server checks each frame with the key of its own connection, so a signature under the
    // old key would fail here.
    EXPECT_TRUE(frames[2].signatureOk);
    EXPECT_TRUE(frames[3].signatureOk);
    // The stamp moves from "1767225610" to "1767225611", and the key changes with it.
    EXPECT_EQ(ClientController::timeStamp(), FakeConfigServer::stampFor(1));
}

TEST_F(ServerLinkTest, RequestsQueuedTogetherAreServedOneAtATimeOnOneConnection) {
    std::atomic<int> answered{0};
    std::atomic<bool> overlapped{false};
    server->handler = [&](const Frame& f) {
        if (f.id != 0 && answered.load() + 1 < static_cast<int>(server->frames().size()) - 1) overlapped = true;
        // Holds back each answer, so the second request is already queued while the first is still
        // in progress.
        if (f.id != 0) std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Reply r{{server->signedReply(f.connection, 1, f.id == 0 ? "ok" : f.content)}};
        if (f.id != 0) ++answered;
        return r;
    };
    RequestOutcome a, b;
    send(a, 8, "first");
    send(b, 8, "second");
    ASSERT_TRUE(runUntil([&] { return !a.calls.empty() && !b.calls.empty(); }));
    EXPECT_EQ(a.calls, std::vector<std::string>{"success"});
    EXPECT_EQ(b.calls, std::vector<std::string>{"success"});
    // Each caller must get the reply to its own content; swapped replies would show here.
    EXPECT_EQ(a.response->RESPONSE_CONTENT, "first");
    EXPECT_EQ(b.response->RESPONSE_CONTENT, "second");
    EXPECT_FALSE(overlapped);
    auto frames = server->frames();
    ASSERT_EQ(frames.size(), 3u); // one registration: the live connection was reused
    EXPECT_EQ(frames[1].content, "first");
    EXPECT_EQ(frames[2].content, "second");
    EXPECT_EQ(server->connections(), 1);
}

TEST_F(ServerLinkTest, AFailingCallbackIsReportedAndTheOthersStillRun) {
    bool failRan = false;
    // The first callback is for a failed request, the second for success; here the success
    // callback throws.
    ClientController::SendRequest(
        {8, "boom", "", ""}, [&] { failRan = true; },
        [](const MySocketResponse&) { throw std::runtime_error("caller broke"); }, {});
    RequestOutcome next;
    send(next, 8, "after");
    // Requests are served in order, so once this one is done, the callbacks of the one before have
    // run.
    ASSERT_TRUE(runUntilDone(next));
    EXPECT_TRUE(failRan); // the success callback failed, so the fail callback ran after it
    EXPECT_EQ(next.calls, std::vector<std::string>{"success"});

    // A posted task that fails does not stop the next one of the same frame.
    bool secondRan = false;
    // Both tasks are posted before the frame runs, so they are handled in the same pass and the
    // first one throws ahead of the second.
    ClientController::ClientDispatcher::RunOnMainThread([] { throw std::runtime_error("posted broke"); });
    ClientController::ClientDispatcher::RunOnMainThread([&] { secondRan = true; });
    game.frames(1);
    EXPECT_TRUE(secondRan);

    ClientController::resetAll(); // the link's threads are done logging
    EXPECT_TRUE(game.log().contains("posted broke"));
    bool sawError = false;
    // The exception's text must be the entire line, and at Error level.
    for (const auto& l : game.log().lines()) sawError |= l.level == eng::LogLevel::Error && l.text == "caller broke";
    EXPECT_TRUE(sawError);
}

TEST_F(ServerLinkTest, StartUpMakesTheDispatcherButConnectsNowhere) {
    auto* dispatcher = game.find("ClientDispatcher");
    ASSERT_NE(dispatcher, nullptr);
    // SetUp has already made this call; repeating it must neither replace the dispatcher nor open
    // a connection.
    ClientController::ConnectToServerBeforeSceneLoad(); // once only
    game.enterLevel(1);
    EXPECT_EQ(game.find("ClientDispatcher"), dispatcher); // kept across scene loads
    settle(0.3);
    // Connecting is left to the first request, so that start-up does not depend on the server.
    EXPECT_EQ(server->connections(), 0);

    RequestOutcome out;
    // The first request now makes the connection whose closing is checked after the game quits.
    send(out, 8, "abc");
    ASSERT_TRUE(runUntilDone(out));
    EXPECT_EQ(out.calls, std::vector<std::string>{"success"});
    // Quitting the game closes the live connection.
    game.engine().quit();
    EXPECT_TRUE(server->waitFor([&] { return server->closedByClient() == 1; }));
}

TEST_F(ServerLinkTest, WorkPostedForAGoneDispatcherIsDropped) {
    bool ran = false;
    ClientController::ClientDispatcher::RunOnMainThread([&] { ran = true; });
    // Destroyed before any frame has run, so the posted task is still waiting at this point.
    game.world().destroyImmediate(game.find("ClientDispatcher"));
    EXPECT_FALSE(ClientController::ClientDispatcher::instance);
    // With the dispatcher alive, one frame is enough to run posted work, so a task that had
    // survived would show here.
    game.frames(1);
    EXPECT_FALSE(ran);
}

} // namespace
