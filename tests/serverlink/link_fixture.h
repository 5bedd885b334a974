#pragma once
// A game with its server link pointed at a fake configuration server on 127.0.0.1, short limits,
// and a recorder of which callback each request got.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/services.h"
#include "fake_config_server.h"
#include "serverlink/ClientController.h"
#include "../support/game_harness.h"

struct RequestOutcome {
    std::vector<std::string> calls; // "success", "requestFail", "connectionFail" in order
    std::optional<MySocketResponse> response;
    bool onMainThread = true;
};

class ServerLinkTest : public ::testing::Test {
protected:
    static constexpr int kReplyTimeoutMs = 600;

    GameHarness game;
    std::unique_ptr<FakeConfigServer> server;
    std::string deviceId;

    void SetUp() override {
        deviceId = game.device().uniqueId();
        server = std::make_unique<FakeConfigServer>(deviceId);
        pointAt(server->port());
        ClientController::ConnectToServerBeforeSceneLoad();
    }
    void TearDown() override {
        ClientController::resetAll(); // joins the link's threads before the server goes
        server.reset();
    }

    static void pointAt(int port) {
        eng::Settings s = eng::Services::settings();
        s.configHost = "127.0.0.1";
        s.configPort = port;
        s.linkCheckTimeoutMs = 1500;
        s.linkHandshakeTimeoutMs = 1000;
        s.linkSendTimeoutMs = 1000;
        s.linkReplyTimeoutMs = kReplyTimeoutMs;
        s.linkMaxFrameBytes = 4096;
        eng::Services::setSettings(s);
    }

    void send(RequestOutcome& out, int id, const std::string& content) {
        MySocketRequest req;
        req.REQUEST_ID = id;
        req.REQUEST_CONTENT = content;
        const auto mainThread = std::this_thread::get_id();
        auto mark = [&out, mainThread](const char* what) {
            out.calls.push_back(what);
            if (std::this_thread::get_id() != mainThread) out.onMainThread = false;
        };
        ClientController::SendRequest(
            req, [mark] { mark("requestFail"); },
            [mark, &out](const MySocketResponse& r) {
                mark("success");
                out.response = r;
            },
            [mark] { mark("connectionFail"); });
    }

    // Runs frames in real time until the request has ended (or the time is up).
    bool runUntilDone(const RequestOutcome& out, double seconds = 4) {
        return runUntil([&] { return !out.calls.empty(); }, seconds);
    }
    template <class Pred>
    bool runUntil(Pred done, double seconds = 4) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            game.frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Frames for a while, so late callbacks would show.
    void settle(double seconds = 0.2) {
        runUntil([] { return false; }, seconds);
    }
};
