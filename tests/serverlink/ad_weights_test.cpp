// The dormant ad mediator asks the configuration server for its weights over the link.
#include "core/ads/AdvertisementManagerOld.h"
#include "engine/storage/prefs.h"
#include "link_fixture.h"

using Old = AdvertisementManagerOld;
using Frame = FakeConfigServer::Frame;
using Reply = FakeConfigServer::Reply;

namespace {
// The text as it stands inside a JSON string (the tables here need only their quotes escaped).
std::string inJsonString(const std::string& text) {
    // Only quotes are escaped: {"A":1} becomes {\"A\":1}. A backslash or control character in the
    // text would need its own escape.
    std::string out;
    for (char c : text) out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out;
}
} // namespace

TEST_F(ServerLinkTest, TheMediatorTakesItsWeightsFromTheServerOrKeepsTheLocalOnes) {
    const std::string table = R"({"RewardVideo":{"MINT":40,"ADMOB":20}})";
    std::string answer = table;
    server->handler = [&](const Frame& f) {
        // The reply builder pastes content in raw, hence the escaping. The lambda holds answer by
        // reference, so assigning it below changes the next reply.
        return Reply{{server->signedReply(f.connection, 1, f.id == 0 ? std::string("ok") : inJsonString(answer))}};
    };
    const auto local = Old::idealProbDic;
    ASSERT_FALSE(local.empty());

    Old::InitProb();
    // The stored string is empty until a table has been accepted, so its filling marks the end of
    // the query.
    ASSERT_TRUE(runUntil([] { return !eng::Prefs::getString("AdProb").empty(); }));
    const auto frames = server->frames();
    ASSERT_FALSE(frames.empty());
    // The last frame is the query, because the registration with id 0 goes out before it.
    EXPECT_EQ(frames.back().id, 8);
    EXPECT_EQ(frames.back().content,
              R"({"REQUEST_ID":0,"REQUEST_CODE":null,"REQUEST_CONTENT":"TQRB_ADPROB_IOS","REQUEST_CONTENT2":null})");
    EXPECT_EQ(Old::idealProbDic, (Old::Table<float>{{Old::AdType::RewardVideo, {{"MINT", 40}, {"ADMOB", 20}}}}));
    EXPECT_EQ(eng::Prefs::getString("AdProb"), table);

    answer = R"({"RewardVideo":{"MINT":-40}})";
    // The count must grow past this value, which proves that the second query reached the server
    // and was answered with the negative weight.
    const size_t before = server->frames().size();
    Old::InitProb();
    // The table still holds the server's weights from the first round, so equality with the local
    // copy can only come from a fallback.
    ASSERT_TRUE(runUntil([&] { return Old::idealProbDic == local; }));
    EXPECT_GT(server->frames().size(), before);
    EXPECT_EQ(eng::Prefs::getString("AdProb"), table) << "only a valid table is stored";
}

// Whichever way the query fails, the mediator goes back to its local table and stores nothing.
TEST_F(ServerLinkTest, AFailedWeightQueryFallsBackToTheLocalTable) {
    const auto local = Old::idealProbDic;
    ASSERT_FALSE(local.empty());
    MySocketResponse earlier;
    earlier.RESPONSE_ID = 1;
    earlier.RESPONSE_CONTENT = R"({"RewardVideo":{"MINT":40}})";
    const struct {
        const char* what;
        std::function<void()> breakLink;
    } cases[] = {
        {"the request fails",
         [&] {
             server->handler = [&](const Frame& f) {
                 const int key = f.id == 0 ? f.connection : f.connection + 1; // the reply is signed wrongly
                 return Reply{{server->signedReply(key, 1, "ok")}};
             };
         }},
        {"the connection fails", [&] { server.reset(); }},
    };
    // The order matters: the first case installs a handler on the server, the second destroys the
    // server.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Feeds in a valid reply without the network, so that the table differs from the local one
        // and a fallback becomes visible.
        Old::onProbReply(earlier);
        ASSERT_NE(Old::idealProbDic, local);
        // Removes what may be stored so far; a key found after the query must then come from the
        // failed query.
        eng::Prefs::deleteKey("AdProb");
        c.breakLink();
        Old::InitProb();
        EXPECT_TRUE(runUntil([&] { return Old::idealProbDic == local; }, 6));
        EXPECT_FALSE(eng::Prefs::hasKey("AdProb"));
    }
}
