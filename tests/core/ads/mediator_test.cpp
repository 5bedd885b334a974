/*
 * Exercises the ad mediator from the outside, with recording fakes in place of real networks.
 * Adapters put init, readiness and show operations into the mediator's static tables during
 * InitSdk. A request to show a reward video then picks one ready network by weight and by how long
 * it has gone unchosen, updates the counters and announces the choice. Server replies may replace
 * the weights, and the tests compare the whole table, order included. Because that state is
 * static, the fakes are put back to a known start and unregistered around each test that uses
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ads/AdvertisementManagerOld.h"
#include "core/ads/ConstHolder.h"
#include "core/state/GameManager.h"
#include "engine/services/json_analytics.h"
#include "engine/ui/text.h"
#include "engine/base/random.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "serverlink/MySocketRecords.h"
#include "tests/support/game_harness.h"

using Old = AdvertisementManagerOld;
using MT = AdMethodAttribute::MethodType;
using PT = AdPropertyAttribute::MethodType;
using Weights = std::vector<std::pair<std::string, float>>;

namespace {

// Two fake networks with the codes of the local table; what they show is recorded.
struct FakeNetworks {
    // Static because the registration functions are plain function pointers and their lambdas
    // capture nothing. The readiness flags are read at each query, so a test can flip them after
    // InitSdk.
    static inline bool admobReady = true;
    static inline bool buadReady = true;
    // Read while registerBuad runs, not when a video is requested, so a test has to change it
    // before InitSdk.
    static inline bool buadHasShow = true;
    static inline bool throwOnInit = false;
    static inline std::vector<std::string> calls;

    static void registerAdmob(AdRegistrar& r) {
        r.method({MT::AdInit, "ADMOB"}, [] {
            calls.push_back("init ADMOB");
            // Thrown after the call is recorded, so the failed attempt still appears in calls.
            if (throwOnInit) throw std::runtime_error("no network");
        });
        r.method({MT::RewardVideoInit, "ADMOB"}, [] { calls.push_back("video init ADMOB"); });
        r.property({PT::RewardVideoReady, "ADMOB"}, [] { return admobReady; });
        r.rewardShow({MT::RewardVideoShow, "ADMOB"}, [](std::function<void()> reward) {
            calls.push_back("show ADMOB");
            // Tests that only care about the choice pass nullptr, and calling an empty
            // std::function would throw.
            if (reward) reward();
        });
    }
    static void registerBuad(AdRegistrar& r) {
        r.method({MT::AdInit, "BUAD"}, [] { calls.push_back("init BUAD"); });
        r.method({MT::AdInit, "BUAD"}, [] { calls.push_back("second init BUAD"); });     // same tag: ignored
        r.method({MT::BannerInit, "BUAD"}, [] { calls.push_back("banner init BUAD"); }); // never run
        r.property({PT::RewardVideoReady, "BUAD"}, [] { return buadReady; });
        if (buadHasShow)
            r.rewardShow({MT::RewardVideoShow, "BUAD"}, [](std::function<void()>) { calls.push_back("show BUAD"); });
    }

    // The flags and the call list outlive a test, so they are reset here. Declare this object
    // after the GameHarness: destruction runs in reverse, so the adapters are removed while the
    // harness still exists.
    FakeNetworks() {
        admobReady = buadReady = buadHasShow = true;
        throwOnInit = false;
        calls.clear();
        Old::addAdapter("admob", &registerAdmob);
        Old::addAdapter("buad", &registerBuad);
    }
    ~FakeNetworks() {
        Old::removeAdapter("admob");
        Old::removeAdapter("buad");
    }
    // Keeps the entries that start with "show " and cuts those five characters, so "init ADMOB" is
    // dropped and "show ADMOB" becomes "ADMOB".
    std::vector<std::string> shows() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind("show ", 0) == 0) out.push_back(c.substr(5));
        return out;
    }
};

// Order matters here: the tables are vectors, so equality compares positions, and the counters are
// laid out in the same order (ADMOB at 0, BUAD at 1).
const Weights kChinese{{"ADMOB", 80}, {"BUAD", 30}, {"MINT", 10}, {"UNITY", 5}};
const Weights kOther{{"ADMOB", 80}, {"MINT", 30}, {"UNITY", 10}};

// Both video kinds share one row of weights. Banner has no row at all, which the lookups for a
// missing kind rely on.
Old::Table<float> localTable(const Weights& w) { return {{Old::AdType::FullscreenVideo, w}, {Old::AdType::RewardVideo, w}}; }

MySocketResponse reply(int id, std::string content) {
    MySocketResponse r;
    r.RESPONSE_ID = id;
    r.RESPONSE_CONTENT = std::move(content);
    return r;
}

} // namespace

TEST(Mediator, WithNoAdaptersNothingIsEverReadyAndTheNoVideoPopupOpens) {
    // The start-up table depends on the language: BUAD appears in the Chinese table only, and the
    // weights of MINT and UNITY differ.
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        eng::testing::HarnessOptions options;
        options.language = lang;
        GameHarness game(options);
        EXPECT_TRUE(Old::adMethodsDic.empty());
        EXPECT_TRUE(Old::adPropertiesDic.empty());
        EXPECT_TRUE(Old::adProbInitDone) << "the start-up hook filled the local table";
        EXPECT_EQ(Old::idealProbDic, localTable(std::string(lang) == "zh" ? kChinese : kOther));
        for (const auto& [type, counters] : Old::adCounterDic)
            for (const auto& [code, count] : counters) EXPECT_EQ(count, 0) << code;
        for (bool ready : {Old::rewardVideoReady(), Old::fullscreenVideoReady(), Old::bannerReady(), Old::feed1Ready(),
                           Old::feed2Ready(), Old::feed3Ready()})
            EXPECT_FALSE(ready);

        bool paid = false;
        // With no network ready, the request must end in the log line and the popup, and the
        // reward must stay uncalled.
        Old::showRewardVideo([&paid] { paid = true; });
        game.frames(1);
        EXPECT_TRUE(game.log().contains("Rward video is not ready"));
        EXPECT_TRUE(game.find("Canvas_ui/Root/NoAdsPanel(Clone)"));
        EXPECT_FALSE(paid);
        // No expectation follows these two calls; they only have to return normally when no
        // network offers a banner or feed.
        Old::hideBanner();
        Old::hideFeed1();
        // A missing kind and an unknown network give the same floor value, the lowest float, so
        // neither can outrank a real weight.
        EXPECT_EQ(Old::GetAdOrder(Old::AdType::Banner, "ADMOB"), std::numeric_limits<float>::lowest());
        EXPECT_EQ(Old::GetAdOrder(Old::AdType::RewardVideo, "NOPE"), std::numeric_limits<float>::lowest());
        EXPECT_FALSE(game.log().contains("NOPE"));
    }
}

TEST(Mediator, AdaptersRegisterInAFixedOrderAndOnlyTheirVideoAndStartInitsRun) {
    GameHarness game;
    FakeNetworks nets;
    Old::InitSdk();
    // The start inits of both networks come before the first video init. BUAD has no entry in the
    // second group because it registers no RewardVideoInit.
    EXPECT_EQ(nets.calls, (std::vector<std::string>{"init ADMOB", "init BUAD", "video init ADMOB"}));
    // Three tags come from ADMOB (start, video init, show) and three from BUAD (start, banner
    // init, show). Readiness flags are counted elsewhere.
    EXPECT_EQ(Old::adMethodsDic.size(), 6u) << "the repeated tag names one member";
    EXPECT_TRUE(Old::rewardVideoReady());
    EXPECT_FALSE(Old::fullscreenVideoReady());

    // The flag is read when the init runs, so it takes effect on the second InitSdk without
    // registering the fakes again.
    FakeNetworks::throwOnInit = true;
    FakeNetworks::calls.clear();
    Old::InitSdk();
    EXPECT_EQ(nets.calls, (std::vector<std::string>{"init ADMOB"})) << "a failing adapter ends the start-up there";
    EXPECT_TRUE(game.log().contains("an adapter failed at start-up: no network"));
    EXPECT_TRUE(Old::adProbInitDone) << "the weights were in place before";
}

TEST(Mediator, ChoicesFollowTheWeightsAndFavourNetworksNotChosenForAWhile) {
    GameHarness game;
    FakeNetworks nets;
    Old::InitSdk();

    // The not-chosen bonus, deterministic: while BUAD is not ready ADMOB wins and BUAD's count grows.
    FakeNetworks::buadReady = false;
    // Each round resets the winner's counter and raises all the others in the row, including MINT
    // and UNITY, which have no adapter here. Five ADMOB wins therefore leave 0, 5, 5, 5.
    for (int i = 0; i < 5; ++i) Old::showRewardVideo(nullptr);
    EXPECT_EQ(nets.shows(), std::vector<std::string>(5, "ADMOB"));
    const auto& counters = Old::adCounterDic.at(Old::AdType::RewardVideo);
    EXPECT_EQ(counters, (std::vector<std::pair<std::string, int>>{{"ADMOB", 0}, {"BUAD", 5}, {"MINT", 5}, {"UNITY", 5}}));
    FakeNetworks::buadReady = true;
    // Cleared so that the ADMOB:80 line looked for below must come from the next round and not
    // from the five before it.
    game.log().clear();
    Old::showRewardVideo(nullptr);
    EXPECT_TRUE(game.log().contains("====================BUAD:63.54102=>")) << "30 + 30 x 5^1.5 x 0.1";
    EXPECT_TRUE(game.log().contains("====================ADMOB:80=>"));

    // With a fixed seed, each round the higher of weight x draw wins, ties to the first candidate.
    Old::InitLocalProb();
    // The simulation below starts both counters at zero, which holds only because InitLocalProb
    // has just reset the mediator's own.
    nets.calls.clear();
    eng::Random::seed(7);
    std::vector<float> draws;
    // Two candidates over twenty rounds use forty draws. Seeding again afterwards makes the
    // mediator consume the same sequence, so nothing else may draw random numbers during the loop.
    for (int i = 0; i < 40; ++i) draws.push_back(eng::Random::value());
    eng::Random::seed(7);
    int c[2] = {0, 0};
    const float p[2] = {80, 30};
    std::vector<std::string> expected;
    for (int round = 0; round < 20; ++round) {
        float score[2];
        // Draws are taken in candidate order, ADMOB then BUAD: round 3 uses draws 6 and 7. Before
        // the draw, BUAD scores 33 after one lost round and about 85.6 after seven, which is then
        // above ADMOB's 80.
        for (int n = 0; n < 2; ++n)
            score[n] = (p[n] + p[n] * std::pow(static_cast<float>(c[n]), 1.5f) * 0.1f) * draws[2 * round + n];
        // The strict comparison is what gives a tie to ADMOB, the first candidate.
        const int win = score[1] > score[0] ? 1 : 0;
        expected.push_back(win == 0 ? "ADMOB" : "BUAD");
        c[win] = 0;
        ++c[1 - win];
        Old::showRewardVideo(nullptr);
    }
    EXPECT_EQ(nets.shows(), expected);
    // Guards the test itself: if the seed gave a one-sided sequence, matching it would say little
    // about the weighting.
    EXPECT_NE(std::count(expected.begin(), expected.end(), "BUAD"), 0) << "the table exercises both networks";
    EXPECT_NE(std::count(expected.begin(), expected.end(), "ADMOB"), 0);
}

TEST(Mediator, TheRewardActionReachesTheChosenNetworkAndEveryShowIsAnnounced) {
    GameHarness game;
    FakeNetworks nets;
    // Set before InitSdk, since that is when registerBuad decides whether to register a show
    // operation.
    FakeNetworks::buadHasShow = false;
    Old::InitSdk();
    std::vector<std::string> announced;
    // Declared ahead of the handler so that it can be captured by reference; the id is filled in
    // when add returns, before the first announcement.
    int selfRemoving = 0;
    selfRemoving = Old::OnRewardVideoShow.add([&](const std::string&) {
        Old::OnRewardVideoShow.remove(selfRemoving); // changing the list while it runs is safe
        Old::OnRewardVideoShow.add([&announced](const std::string& b) { announced.push_back("late " + b); });
    });
    Old::OnRewardVideoShow.add([&announced](const std::string& b) { announced.push_back(b); });

    int paid = 0;
    FakeNetworks::admobReady = true;
    FakeNetworks::buadReady = false;
    Old::showRewardVideo([&paid] { ++paid; });
    EXPECT_EQ(paid, 1);
    // The handler added during this announcement is not called for it, so no "late ADMOB" appears.
    // It joins the end of the list and is heard last in the next round.
    EXPECT_EQ(announced, (std::vector<std::string>{"ADMOB"}));

    FakeNetworks::admobReady = false;
    FakeNetworks::buadReady = true;
    Old::showRewardVideo([&paid] { ++paid; });
    EXPECT_EQ(paid, 1) << "BUAD has no show operation: nothing plays";
    EXPECT_EQ(announced, (std::vector<std::string>{"ADMOB", "BUAD", "late BUAD"}));
    // A choice counts even when nothing can be played. The first round left ADMOB 0 and BUAD 1;
    // choosing BUAD in the second turns that into ADMOB 1 and BUAD 0.
    EXPECT_EQ(Old::adCounterDic.at(Old::AdType::RewardVideo)[1], (std::pair<std::string, int>{"BUAD", 0}));
    EXPECT_EQ(Old::adCounterDic.at(Old::AdType::RewardVideo)[0], (std::pair<std::string, int>{"ADMOB", 1}));
}

TEST(Mediator, OnlyAValidServerWeightTableReplacesTheLocalOne) {
    GameHarness game;
    std::string many = "{\"RewardVideo\":{";
    // Builds seventeen distinct members, N0 to N16, each with a valid weight, so only their number
    // can be the reason for refusal.
    for (int i = 0; i < 17; ++i) many += (i ? ",\"N" : "\"N") + std::to_string(i) + "\":1";
    many += "}}";
    struct Case {
        const char* what;
        int id;
        std::string content;
    };
    // A reply is refused as a whole: in "negative" and "unknown kind" the valid entries beside the
    // bad one must not get through. 1e999 overflows even a double, while 1e300 fits a double but
    // not a float.
    const std::vector<Case> refused = {
        {"negative", 1, R"({"RewardVideo":{"ADMOB":-1,"MINT":30}})"},
        {"infinite", 1, R"({"RewardVideo":{"ADMOB":1e999}})"},
        {"beyond a float", 1, R"({"RewardVideo":{"ADMOB":1e300}})"},
        {"unknown kind", 1, R"({"RewardVideo":{"ADMOB":80},"Popup":{"ADMOB":1}})"},
        {"too many members", 1, many},
        {"too deep", 1, R"({"RewardVideo":{"ADMOB":{"w":80}}})"},
        {"not a number", 1, R"({"RewardVideo":{"ADMOB":"80"}})"},
        {"flag for a number", 1, R"({"RewardVideo":{"ADMOB":true}})"},
        {"not an object", 1, R"([1,2])"},
        {"not JSON", 1, "ADMOB=80"},
        {"too long", 1, "{\"RewardVideo\":{\"" + std::string(5000, 'A') + "\":1}}"},
        {"another response id", 2, R"({"RewardVideo":{"ADMOB":1}})"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        Old::onProbReply(reply(c.id, c.content));
        EXPECT_EQ(Old::idealProbDic, localTable(kChinese));
        // The fallback text shows that nothing was stored, so a refused reply cannot come back
        // from the preferences later.
        EXPECT_EQ(eng::Prefs::getString("AdProb", "<none>"), "<none>");
    }

    const std::string good = R"({"RewardVideo":{"MINT":5,"ADMOB":2.5},"Banner":{"ADMOB":0}})";
    Old::UpdateAdOrder(Old::AdType::RewardVideo, "ADMOB");
    Old::onProbReply(reply(1, good));
    // Members keep the order of the reply, MINT before ADMOB, where a key-sorted parse would swap
    // them. A weight of zero is accepted, unlike a negative one.
    const Old::Table<float> want = {{Old::AdType::RewardVideo, {{"MINT", 5}, {"ADMOB", 2.5f}}},
                                    {Old::AdType::Banner, {{"ADMOB", 0}}}};
    EXPECT_EQ(Old::idealProbDic, want);
    // The counters are rebuilt from the new row: BUAD and UNITY are gone and the remaining two
    // start at zero.
    EXPECT_EQ(Old::adCounterDic.at(Old::AdType::RewardVideo),
              (std::vector<std::pair<std::string, int>>{{"MINT", 0}, {"ADMOB", 0}}));
    // The text is stored exactly as received, not written out again from the parsed table.
    EXPECT_EQ(eng::Prefs::getString("AdProb"), good);
    // The reply replaces the table and is not merged into it, so the local FullscreenVideo row
    // disappears.
    EXPECT_EQ(Old::GetAdOrder(Old::AdType::FullscreenVideo, "ADMOB"), std::numeric_limits<float>::lowest())
        << "the new table has no interstitial videos";
}

TEST(Mediator, TheWeightQueryIsTheFourMemberRecord) {
    MessageRequestFormat f;
    f.REQUEST_CONTENT = "TQRB_ADPROB_IOS";
    // Compared as text, so member order counts, and texts left unset must be written as null, not
    // omitted.
    EXPECT_EQ(f.toJson(),
              R"({"REQUEST_ID":0,"REQUEST_CODE":null,"REQUEST_CONTENT":"TQRB_ADPROB_IOS","REQUEST_CONTENT2":null})");
}

namespace {
// A network whose every readiness flag reports a ready ad.
void registerAlwaysReady(AdRegistrar& r) {
    for (PT kind : {PT::BannerReady, PT::FullscreenVideoReady, PT::RewardVideoReady})
        r.property({kind, "MINT"}, [] { return true; });
    // The slot is part of the tag, which keeps the three feeds apart although kind and network are
    // the same.
    for (int slot = 0; slot < 3; ++slot) r.property({PT::FeedReady, "MINT", slot}, [] { return true; });
}
} // namespace

TEST(Mediator, NothingIsReadyUntilTheWeightTableIsInPlace) {
    GameHarness game;
    FakeNetworks nets;
    Old::addAdapter("mint", &registerAlwaysReady);
    Old::InitSdk();
    // Stops the adapter from reaching later tests. What it registered during InitSdk stays in
    // place, as the readiness checks at the end need it.
    Old::removeAdapter("mint");
    const std::pair<const char*, bool (*)()> ready[] = {
        {"reward video", &Old::rewardVideoReady},
        {"fullscreen video", &Old::fullscreenVideoReady},
        {"banner", &Old::bannerReady},
        {"feed 1", &Old::feed1Ready},
        {"feed 2", &Old::feed2Ready},
        {"feed 3", &Old::feed3Ready},
    };
    // InitSdk has already set this flag, so it is cleared by hand. The networks stay registered
    // and ready, which leaves the flag as the only thing holding them back.
    Old::adProbInitDone = false; // as before the first table
    for (const auto& [what, isReady] : ready) EXPECT_FALSE(isReady()) << what;
    bool paid = false;
    Old::showRewardVideo([&paid] { paid = true; });
    game.frames(1);
    EXPECT_TRUE(nets.shows().empty());
    EXPECT_FALSE(paid);
    EXPECT_TRUE(game.find("Canvas_ui/Root/NoAdsPanel(Clone)"));

    // Loading the table sets the flag again. Banner and feeds become ready although the local
    // table has no row for them: readiness does not depend on a weight.
    Old::InitLocalProb();
    for (const auto& [what, isReady] : ready) EXPECT_TRUE(isReady()) << what;
}

// Among equal scores the network met first among the ready ones wins, whatever the table's order.
TEST(Mediator, ATieGoesToTheFirstReadyNetwork) {
    struct Case {
        const char* what;
        std::string table;
    };
    // With a weight of zero the bonus is zero too: 0 + 0 x 2^1.5 x 0.1 is still 0 in the third
    // round, so waiting never helps BUAD. BUAD is listed first to show that table order does not
    // decide.
    const Case cases[] = {
        {"both weigh nothing", R"({"RewardVideo":{"BUAD":0,"ADMOB":0}})"},
        {"neither is in the table", R"({"RewardVideo":{"MINT":5}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case so that the table and counters left by one do not carry into
        // the next.
        GameHarness game;
        FakeNetworks nets;
        Old::InitSdk();
        Old::onProbReply(reply(1, c.table));
        for (int i = 0; i < 3; ++i) Old::showRewardVideo(nullptr);
        EXPECT_EQ(nets.shows(), std::vector<std::string>(3, "ADMOB"));
    }
}

// The standard video reward: the gold, the analytics report and the message.
TEST(Mediator, RewardPaysTheVideoGoldReportsItAndSaysSo) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    const int gold = gm.getGoldCount();
    // Emptied so that the single reward event expected below can only come from this call.
    game.analytics().clear();
    Old::Reward();
    game.advance(0.5);
    EXPECT_EQ(gm.getGoldCount(), gold + GameManager::reward);
    const auto rewards = game.analytics().of("game", "reward");
    // An assertion, not an expectation, because the next lines index the first element.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["amount"], GameManager::reward);
    EXPECT_EQ(rewards[0]["reason"], "看视频奖励");
    const std::string box = "Canvas_ui/Root/messageBox(Clone)/root/";
    ASSERT_TRUE(game.find(box + "message"));
    EXPECT_EQ(game.get(box + "message1").getComponent<eng::Text>()->getText(), "提示");
    EXPECT_EQ(game.get(box + "message").getComponent<eng::Text>()->getText(),
              "已获得" + std::to_string(GameManager::reward) + "个法郎！");
}

// The nine ids come from the "mediator" group of the settings; the shipped file holds the defaults.
TEST(Mediator, ConstHolderTakesItsNineIdsFromTheSettings) {
    GameHarness game;
    // Each row ties a settings key to its accessor and its member, so the three are checked
    // against each other.
    const struct {
        const char* key;
        std::string (*id)();
        std::string eng::Settings::*member;
    } ids[] = {
        {"buadFullscreenVideoId", &ConstHolder::BUAD_FullscreenVideoId, &eng::Settings::mediatorBuadFullscreenVideoId},
        {"buadRewardVideoId", &ConstHolder::BUAD_RewardVideoId, &eng::Settings::mediatorBuadRewardVideoId},
        {"mintFullscreenVideoId", &ConstHolder::MINT_FullscreenVideoId, &eng::Settings::mediatorMintFullscreenVideoId},
        {"mintRewardVideoId", &ConstHolder::MINT_RewardVideoId, &eng::Settings::mediatorMintRewardVideoId},
        {"unityAppId", &ConstHolder::UNITY_AppId, &eng::Settings::mediatorUnityAppId},
        {"admobAppId", &ConstHolder::ADMOB_AppId, &eng::Settings::mediatorAdmobAppId},
        {"admobBannerId", &ConstHolder::ADMOB_BannerId, &eng::Settings::mediatorAdmobBannerId},
        {"admobFullscreenVideoId", &ConstHolder::ADMOB_FullscreenVideoId, &eng::Settings::mediatorAdmobFullscreenVideoId},
        {"admobRewardVideoId", &ConstHolder::ADMOB_RewardVideoId, &eng::Settings::mediatorAdmobRewardVideoId},
    };
    const eng::Settings defaults;
    std::set<std::string> distinct;
    for (const auto& i : ids) {
        EXPECT_FALSE(i.id().empty()) << i.key;
        EXPECT_EQ(i.id(), defaults.*i.member) << i.key << ": the shipped value is the default";
        distinct.insert(i.id());
    }
    // Since the ids all differ, an accessor wired to another id's setting would show up here or in
    // the comparison above.
    EXPECT_EQ(distinct.size(), std::size(ids));

    nlohmann::json file;
    for (const auto& i : ids) file["mediator"][i.key] = std::string("set_") + i.key;
    file["mediator"]["admobBannerId"] = 7; // not a text: the default stays
    game.allowContentWarnings();
    const auto path = game.dataDir() / "mediator_settings.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << file.dump();
    eng::Services::setSettings(eng::Settings::load(path));
    // The accessors follow the settings now in force, with no new start-up. One value of the wrong
    // type costs only its own key: the other eight still come from the file.
    for (const auto& i : ids)
        EXPECT_EQ(i.id(), std::string(i.key) == "admobBannerId" ? defaults.*i.member : std::string("set_") + i.key) << i.key;
}
