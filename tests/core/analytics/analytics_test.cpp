/*
 * Drives the game through a harness and checks which analytics calls reach two recorded services,
 * "eventlog" and "game", with which parameters and in which order. Most tests raise an event on
 * the event centre, where the game state's listeners turn it into a report, and then read the
 * recorded calls back. Milestones sent once and the reading counter keep their state in Prefs, so
 * what a restart yields depends on whether the tutorial was passed before it. Other tests call
 * TDGManager directly, destroy it, or install a service that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "core/events/EventCenterManager.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/analytics/TDGManager.h"
#include "engine/services/json_analytics.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/services/device_service.h"

using eng::Prefs;
using Names = std::vector<std::string>;

namespace {

void raise(EventName e) { EventCenterManager::Instance().TriggerEvent(e); }

// The game past its tutorial, so that quitting keeps the progress.
struct Analytics : GameHarness {
    Analytics() {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
        GameManager::GetInstance(); // as the home menu does
        // Tracking starts on a frame, not on creation, so these frames put the start and account
        // calls ahead of whatever a test reports.
        frames(2);
    }
    Names eventLog() { return analytics().eventNames("eventlog"); }
    Names gameEvents() { return analytics().eventNames("game"); }
    // The parameters each service got with the last event of `name`.
    std::pair<nlohmann::ordered_json, nlohmann::ordered_json> paramsOf(const std::string& name) {
        // An event that was not recorded leaves a null json here, and empty() is true for null
        // too. A test of empty parameters therefore has to check the event's name as well.
        nlohmann::ordered_json log, game;
        for (const auto& l : analytics().of("eventlog", "event"))
            if (l["name"] == name) log = l["params"];
        for (const auto& l : analytics().of("game", "event"))
            if (l["name"] == name) game = l["params"];
        return {log, game};
    }
};

} // namespace

TEST(Analytics, TrackingStartsOnTheFirstFramesWithTheAccountAndNoSecretReachesTheLog) {
    Analytics game;
    auto starts = game.analytics().of("game", "start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["channel"], GameManager::AnalyticsChannel);
    EXPECT_EQ(GameManager::AnalyticsChannel, eng::Services::settings().applicationId);
    auto accounts = game.analytics().of("game", "account");
    ASSERT_EQ(accounts.size(), 1u);
    const std::string id = game.device().uniqueId();
    ASSERT_TRUE(TDGManager::instance);
    EXPECT_EQ(TDGManager::instance->account, accounts[0]["account"]);
    // The account is a digest of the prefix and the device id, which lets the loops below demand
    // that the raw id is absent from the log.
    EXPECT_EQ(accounts[0]["account"], eng::JsonAnalytics::digest("detective_" + id));
    EXPECT_TRUE(game.log().contains("start...!!!!!!!!!!"));

    // The pointer is compared across the scene load because a manager made again under the same
    // name would also pass a search by name.
    const eng::GameObject* manager = game.find("TDGManager");
    game.enterLevel(1);
    EXPECT_EQ(game.find("TDGManager"), manager) << "kept across scene loads";
    EXPECT_EQ(game.analytics().of("game", "start").size(), 1u);
    for (const auto& line : game.log().lines()) {
        EXPECT_EQ(line.text.find(GameManager::AnalyticsAppID), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
    }
    // The recorded calls are searched for the application id alone; the game log above is searched
    // for the device id too.
    for (const auto& line : game.analytics().lines())
        EXPECT_EQ(line.dump().find(GameManager::AnalyticsAppID), std::string::npos);
}

TEST(Analytics, DestroyingTheManagerEndsTrackingAndAReportMakesANewOne) {
    Analytics game;
    // The end call and the cleared instance are expected without a frame in between, so both must
    // happen inside the destruction itself.
    game.world().destroyImmediate(game.find("TDGManager"));
    EXPECT_EQ(game.analytics().of("game", "end").size(), 1u);
    EXPECT_TRUE(game.log().contains("onDestroy"));
    EXPECT_FALSE(TDGManager::instance);
    TDGManager::GetInstance().OnReward(3, "看视频奖励");
    game.frames(1);
    EXPECT_NE(game.find("TDGManager"), nullptr);
    // Two starts: the record still holds the first manager's, and the new one adds its own on the
    // frame just run.
    EXPECT_EQ(game.analytics().of("game", "start").size(), 2u);
}

TEST(Analytics, EnteringTheLevelReportsTheFirstVisitOncePerInstallation) {
    Analytics game;
    game.enterLevel(1);
    EXPECT_EQ(game.eventLog(), Names{"zq_in_scene01"});
    EXPECT_EQ(game.gameEvents(), Names{"zq_in_scene01"});
    auto [log, params] = game.paramsOf("zq_in_scene01");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(params.empty());
    EXPECT_TRUE(game.log().contains("------PX--------\nLogEvent:zq_in_scene01"));
    // The stored flag reads 1 while the event is unsent and 0 once it is sent. With 1 as the
    // default for a missing key, a result of 0 proves that the flag was written.
    EXPECT_EQ(Prefs::getInt("zq_in_scene01", 1), 0);

    game.enterLevel(1);
    raise(EventName::Dot_第一次进入横版主场景);
    EXPECT_EQ(game.eventLog().size(), 1u) << "same run";
    game.restartGame();
    game.enterLevel(1);
    // The record itself is new after a restart, so an empty list means that the stored flag held
    // the event back, not that the old entry was filtered out.
    EXPECT_TRUE(game.eventLog().empty()) << "next run";
}

TEST(Analytics, QuittingDuringTheTutorialWipesAndReArmsTheOnceOnlyEvents) {
    GameHarness game; // tutorial not finished: quitting wipes the progress
    game.enterLevel(1);
    raise(EventName::Dot_查看任务书一次的人数);
    raise(EventName::Dot_查看任务书一次的人数);
    EXPECT_EQ(Prefs::getInt("zq_Reading_book"), 2);
    game.restartGame();
    game.enterLevel(1);
    // One name in the new run's record is a second sending: the wipe removed the flag that the
    // first run had stored.
    EXPECT_EQ(game.analytics().eventNames("eventlog"), Names{"zq_in_scene01"});
    raise(EventName::Dot_查看任务书一次的人数);
    auto params = game.analytics().of("eventlog", "event").back()["params"];
    EXPECT_EQ(params["number"], 1) << "the count starts again";
}

TEST(Analytics, OnceOnlyMilestonesAreSentOnceEachInOrder) {
    Analytics game;
    const EventName once[] = {EventName::Dot_第一次和波尼太太对话完, EventName::Dot_第一次和科尔对话完,
                              EventName::Dot_拿到钓鱼竿, EventName::Dot_第一次到达甲板的};
    // The second round must add nothing, which leaves four names in the order of the array.
    for (int round = 0; round < 2; ++round)
        for (EventName e : once) raise(e);
    const Names expected{"zq_talk_boni_01", "zq_talk_keer_01", "zq_game_Fishingrod", "zq_in_scene_jiaban"};
    EXPECT_EQ(game.eventLog(), expected);
    EXPECT_EQ(game.gameEvents(), expected);
    Prefs::setInt("zq_talk_keer_01", 5); // any value but 1 counts as sent
    Prefs::setInt("zq_talk_boni_01", 1);
    // Here 5 blocks the first event and 1 lets the second through, so the total is 4 + 1 = 5 and
    // the last name is the re-armed one.
    raise(EventName::Dot_第一次和科尔对话完);
    raise(EventName::Dot_第一次和波尼太太对话完);
    EXPECT_EQ(game.eventLog().back(), "zq_talk_boni_01");
    EXPECT_EQ(game.eventLog().size(), 5u);
}

TEST(Analytics, TheTaskBookReadingIsCountedAcrossRuns) {
    Analytics game;
    for (int i = 0; i < 3; ++i) raise(EventName::Dot_查看任务书一次的人数);
    std::vector<int> sent;
    for (const auto& l : game.analytics().of("eventlog", "event")) sent.push_back(l["params"]["number"]);
    EXPECT_EQ(sent, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(game.paramsOf("zq_Reading_book").second, nlohmann::ordered_json({{"number", 3}}));
    EXPECT_EQ(Prefs::getInt("zq_Reading_book"), 3);
    EXPECT_TRUE(game.log().contains("LogEvent:zq_Reading_book\nparameterName:number\nparameterValue3"));

    game.restartGame();
    GameManager::GetInstance();
    raise(EventName::Dot_查看任务书一次的人数);
    // The three readings of the first run survive in Prefs because the fixture passed the
    // tutorial, so the next one is 3 + 1 = 4.
    EXPECT_EQ(game.paramsOf("zq_Reading_book").first["number"], 4);
}

TEST(Analytics, FishingTimeIsMeasuredFromTheLastEntryInWholeSeconds) {
    Analytics game;
    raise(EventName::Dot_每次进入钓鱼系统);
    game.advance(95.7);
    raise(EventName::Dot_每次进入钓鱼系统时常);
    game.advance(10);
    raise(EventName::Dot_每次进入钓鱼系统时常);
    EXPECT_EQ(game.eventLog(), (Names{"zq_game_fish_in", "zq_game_fish_in_time", "zq_game_fish_in_time"}));
    std::vector<int> durations;
    for (const auto& l : game.analytics().of("game", "event"))
        if (l["name"] == "zq_game_fish_in_time") durations.push_back(l["params"]["duration"]);
    // The first report covers 95.7 s and gives 95, the second 95.7 + 10 = 105.7 s and gives 105.
    // Reporting a time does not clear the entry.
    EXPECT_EQ(durations, (std::vector<int>{95, 105})) << "both from the same entry";

    raise(EventName::Dot_每次进入钓鱼系统); // a new visit restarts the clock
    game.advance(2);
    raise(EventName::Dot_每次进入钓鱼系统时常);
    EXPECT_EQ(game.paramsOf("zq_game_fish_in_time").first["duration"], 2);

    game.restartGame();
    GameManager::GetInstance();
    raise(EventName::Dot_每次进入钓鱼系统时常);
    // The entry time is not kept across a restart. Without one the duration falls back to 0 and a
    // message goes to the log, but the event is still sent.
    EXPECT_EQ(game.paramsOf("zq_game_fish_in_time").first["duration"], 0) << "no entry in this run";
    EXPECT_TRUE(game.log().contains("fishing time reported without a start"));
}

TEST(Analytics, FishingTimeIsCutToWholeSecondsOnlyAfterTheDifference) {
    Analytics game;
    game.advance(0.5); // the visit starts half-way through a second
    raise(EventName::Dot_每次进入钓鱼系统);
    game.advance(95.7);
    raise(EventName::Dot_每次进入钓鱼系统时常);
    // The visit runs from about 0.5 s to about 96.2 s. Cutting both times first would give 96 - 0
    // = 96; cutting the difference of 95.7 gives 95.
    EXPECT_EQ(game.paramsOf("zq_game_fish_in_time").first["duration"], 95);
}

TEST(Analytics, AMilestoneBeforeTheGameStatesFirstFrameIsReportedBeforeTheStart) {
    eng::testing::Harness game;
    GameManager::GetInstance(); // created: its listeners are registered, its first frame is still to come
    raise(EventName::Dot_第一次进入横版主场景);
    EXPECT_NE(game.find("TDGManager"), nullptr) << "made by the report";
    game.frames(2);
    std::vector<std::string> calls;
    for (const auto& l : game.analytics().of("game")) calls.push_back(l["call"]);
    // The report creates the manager and is recorded at once, while the manager's own start and
    // account calls wait for its first frame.
    EXPECT_EQ(calls, (Names{"event", "start", "account"}));
    EXPECT_EQ(game.analytics().eventNames("eventlog"), Names{"zq_in_scene01"});
}

TEST(Analytics, CustomEventsAndCurrencyReportsPassTheirArgumentsThrough) {
    Analytics game;
    // Dropping the start and account calls lets the checks below address the six reports by index,
    // one line for each call.
    game.analytics().clear();
    auto& tdg = TDGManager::GetInstance();
    tdg.OnEvent("酒馆房间-汉诺塔", std::map<std::string, std::string>{{"移到左边", "使用法郎跳过"}, {"a", "b"}});
    tdg.OnEvent("钓鱼", std::map<std::string, int>{{"次数", 4}});
    tdg.OnEvent("plain");
    tdg.OnReward(3, "看视频奖励");
    tdg.OnPurchase("tips", 2, 40.5);
    tdg.OnUse("tips", 1);
    const auto& l = game.analytics().lines();
    ASSERT_EQ(l.size(), 6u);
    // The std::map sorts its keys by bytes, so "a" comes out first although it was given second.
    // Comparing ordered_json takes that order into account.
    EXPECT_EQ(l[0]["params"], nlohmann::ordered_json::parse(R"({"a":"b","移到左边":"使用法郎跳过"})"));
    EXPECT_EQ(l[1]["params"]["次数"], 4);
    EXPECT_TRUE(l[2]["params"].empty());
    EXPECT_EQ(l[3]["amount"], 3);
    EXPECT_EQ(l[3]["reason"], "看视频奖励");
    EXPECT_EQ(l[4]["price"], 40.5);
    EXPECT_EQ(l[4]["number"], 2);
    EXPECT_EQ(l[5]["call"], "use");
    EXPECT_TRUE(game.analytics().of("eventlog").empty()) << "custom events go to the game service only";
}

namespace {
// A service whose every call fails.
class BrokenAnalytics : public eng::JsonAnalytics {
protected:
    // The text of this exception is what the test below looks for at the end of each failure line
    // in the log.
    void emit(nlohmann::ordered_json) override { throw std::runtime_error("disk full"); }
};
} // namespace

TEST(Analytics, AFailingServiceNeverReachesTheGame) {
    Analytics game;
    // The swap comes after the fixture's frames, so tracking has already started on the working
    // service and only later reports fail.
    eng::Services::install(std::make_shared<BrokenAnalytics>());
    raise(EventName::Dot_查看任务书一次的人数);
    TDGManager::GetInstance().OnReward(3, "看视频奖励");
    EXPECT_EQ(Prefs::getInt("zq_Reading_book"), 1) << "the count still goes on";
    EXPECT_TRUE(game.log().contains("analytics: event log failed: disk full"));
    EXPECT_TRUE(game.log().contains("analytics: reward failed: disk full"));
    // Entering the level raises the first-visit report, which fails as well; the scene must load
    // all the same.
    game.enterLevel(1);
    EXPECT_EQ(game.scene(), "gameScene");
}
