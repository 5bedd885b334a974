/*
 * Chooses one ad network among those that are ready and keeps the tables the choice rests on.
 * InitSdk lets each adapter fill the operation and readiness lists, installs the local weights and
 * then runs the init operations. InitProb asks the server for other weights and falls back to the
 * local ones. showRewardVideo scores the ready networks, updates their waiting counters, runs the
 * winner's show and raises the event. All state is static and apart from the events has no lock,
 * so calls must not overlap across threads.
 */
#include "core/ads/AdvertisementManagerOld.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/analytics/TDGManager.h"
#include "core/state/GameManager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/statics.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "serverlink/ClientController.h"

using Old = AdvertisementManagerOld;
using MT = AdMethodAttribute::MethodType;
using PT = AdPropertyAttribute::MethodType;

std::vector<Old::AdMethod> Old::adMethodsDic;
std::vector<Old::AdProperty> Old::adPropertiesDic;
Old::Table<float> Old::idealProbDic;
Old::Table<int> Old::adCounterDic;
bool Old::adProbInitDone = false;
bool Old::bannerShowing = false;
std::function<void()> Old::onRewardAction;
AdShowEvent Old::OnFullscreenVideoShow, Old::OnRewardVideoShow, Old::OnBannerShow, Old::OnFeedShow;

// Clearing an event drops its handlers but lets its id counter run on, so an id kept from before
// the reset cannot remove a handler added after it.
ENG_ON_RESET([] {
    Old::adMethodsDic.clear();
    Old::adPropertiesDic.clear();
    Old::idealProbDic.clear();
    Old::adCounterDic.clear();
    Old::adProbInitDone = false;
    Old::bannerShowing = false;
    Old::onRewardAction = nullptr;
    for (AdShowEvent* e : {&Old::OnFullscreenVideoShow, &Old::OnRewardVideoShow, &Old::OnBannerShow, &Old::OnFeedShow})
        e->clear();
});

namespace {

// Built on first use, so an adapter may register from a static initialiser in another source file
// whatever the initialisation order. The map sorts by name, which fixes the order of registration.
std::map<std::string, Old::RegisterFn>& adapters() {
    static std::map<std::string, Old::RegisterFn> list;
    return list;
}

// Gives the shortest text that reads back as the same float, independent of the locale.
std::string number(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Compares the whole tag, so one network may register the same kind for feed slots 0 and 1, but
// not twice for slot 0.
template <class List, class Tag>
bool known(const List& list, const Tag& tag) {
    for (const auto& m : list)
        if (m.tag == tag) return true;
    return false;
}

void duplicate(const std::string& brand) {
    eng::Log::debug("ad mediator: a second member with the same tag of \"" + brand + "\" is ignored");
}

constexpr Old::AdType kTypes[] = {Old::AdType::Banner, Old::AdType::Feed, Old::AdType::FullscreenVideo,
                                  Old::AdType::Interstitial, Old::AdType::RewardVideo};

// Exact, case-sensitive inverse of nameOf: "Banner" is found, "banner" gives nullopt.
std::optional<Old::AdType> typeNamed(const std::string& name) {
    for (Old::AdType t : kTypes)
        if (name == Old::nameOf(t)) return t;
    return std::nullopt;
}

} // namespace

// ---- registration ----------------------------------------------------------------------------

void AdRegistrar::method(const AdMethodAttribute& tag, Operation op) {
    if (known(Old::adMethodsDic, tag)) return duplicate(tag.Brand());
    // An entry fills either op or rewardShow and leaves the other null, so whoever runs entries
    // must test the member before calling it.
    Old::adMethodsDic.push_back({tag, std::move(op), nullptr});
}

void AdRegistrar::rewardShow(const AdMethodAttribute& tag, RewardShow op) {
    if (known(Old::adMethodsDic, tag)) return duplicate(tag.Brand());
    Old::adMethodsDic.push_back({tag, nullptr, std::move(op)});
}

void AdRegistrar::property(const AdPropertyAttribute& tag, ReadyFlag flag) {
    if (known(Old::adPropertiesDic, tag)) return duplicate(tag.Brand());
    Old::adPropertiesDic.push_back({tag, std::move(flag)});
}

// Returns false when the name is taken, and the function registered first stays.
bool Old::addAdapter(const std::string& name, RegisterFn fn) { return adapters().emplace(name, fn).second; }
void Old::removeAdapter(const std::string& name) { adapters().erase(name); }

const char* Old::nameOf(AdType type) {
    switch (type) {
    case AdType::Banner: return "Banner";
    case AdType::Feed: return "Feed";
    case AdType::FullscreenVideo: return "FullscreenVideo";
    case AdType::Interstitial: return "Interstitial";
    case AdType::RewardVideo: return "RewardVideo";
    }
    return "";
}

// ---- start-up and weights --------------------------------------------------------------------

void Old::InitSdk() {
    // Emptied first so that a repeated start registers afresh; otherwise old entries would win and
    // the new ones be ignored as duplicates.
    adMethodsDic.clear();
    adPropertiesDic.clear();
    try {
        AdRegistrar registrar;
        for (const auto& [name, fn] : adapters()) fn(registrar);
        // The weights come before the init operations because anyReady answers false until a table
        // is installed.
        InitLocalProb();
        runAll(MT::AdInit);
        // Runs after every AdInit operation, over a copy, so an operation that changes the
        // registry does not invalidate the loop. An exception ends the remaining steps and is
        // logged, not passed to the caller.
        for (const AdMethod& m : std::vector<AdMethod>(adMethodsDic))
            if ((m.tag.Type() == MT::FullscreenVideoInit || m.tag.Type() == MT::RewardVideoInit) && m.op) m.op();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("ad mediator: an adapter failed at start-up: ") + e.what());
    } catch (...) {
        eng::Log::error("ad mediator: an adapter failed at start-up");
    }
}

// Replaces weights and counters together: each listed code gets a counter at 0, so a new table
// forgets how long networks have waited.
void Old::useTable(Table<float> table) {
    idealProbDic = std::move(table);
    adCounterDic.clear();
    for (const auto& [type, weights] : idealProbDic)
        for (const auto& w : weights) adCounterDic[type].emplace_back(w.first, 0);
    adProbInitDone = true;
}

// Weights are only compared with each other and need not add up to 100; the Chinese set totals
// 125.
void Old::InitLocalProb() {
    const std::vector<std::pair<std::string, float>> weights = GameManager::Language() == GameLanguage::Chinese
        ? std::vector<std::pair<std::string, float>>{{"ADMOB", 80}, {"BUAD", 30}, {"MINT", 10}, {"UNITY", 5}}
        : std::vector<std::pair<std::string, float>>{{"ADMOB", 80}, {"MINT", 30}, {"UNITY", 10}};
    useTable({{AdType::FullscreenVideo, weights}, {AdType::RewardVideo, weights}});
}

std::string MessageRequestFormat::toJson() const {
    // The ordered variant keeps insertion order; the plain json type would sort the keys and put
    // REQUEST_ID last.
    nlohmann::ordered_json j;
    auto text = [](const std::optional<std::string>& t) {
        return t ? nlohmann::ordered_json(*t) : nlohmann::ordered_json();
    };
    j["REQUEST_ID"] = REQUEST_ID;
    j["REQUEST_CODE"] = text(REQUEST_CODE);
    j["REQUEST_CONTENT"] = text(REQUEST_CONTENT);
    j["REQUEST_CONTENT2"] = text(REQUEST_CONTENT2);
    return j.dump();
}

// The inner record travels as JSON text inside the outer request. Both callbacks without a
// response install the local table, so those outcomes also leave usable weights.
void Old::InitProb() {
    MessageRequestFormat format;
    format.REQUEST_CONTENT = "TQRB_ADPROB_IOS";
    MySocketRequest request;
    request.REQUEST_ID = 8;
    request.REQUEST_CONTENT = format.toJson();
    ClientController::SendRequest(
        request, [] { InitLocalProb(); }, [](const MySocketResponse& r) { onProbReply(r); }, [] { InitLocalProb(); });
}

// All or nothing: one bad entry rejects the whole text. An empty object passes, and then every
// network scores equally low and the first ready one is shown.
std::optional<Old::Table<float>> Old::parseProbTable(const std::string& text) {
    if (text.size() > kMaxProbText) return std::nullopt;
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    Table<float> table;
    for (const auto& [kind, networks] : doc.items()) {
        const auto type = typeNamed(kind);
        if (!type || table.count(*type) || !networks.is_object() || networks.size() > kMaxNetworks) return std::nullopt;
        auto& weights = table[*type];
        for (const auto& [code, weight] : networks.items()) {
            if (code.empty() || code.size() > kMaxCodeLength || !weight.is_number()) return std::nullopt;
            const double w = weight.get<double>();
            // Checked as a double before narrowing, since 1e39 does not fit a float. A negative
            // weight would sink further the longer its network waited.
            if (!std::isfinite(w) || w < 0 || w > std::numeric_limits<float>::max()) return std::nullopt;
            weights.emplace_back(code, static_cast<float>(w));
        }
    }
    return table;
}

void Old::onProbReply(const MySocketResponse& response) {
    std::optional<Table<float>> table;
    // Any other id leaves the table empty and takes the same fallback as unusable text.
    if (response.RESPONSE_ID == 1) table = parseProbTable(response.RESPONSE_CONTENT);
    if (!table) {
        eng::Log::debug("ad mediator: the server's weight table is unusable; the local table is used");
        return InitLocalProb();
    }
    useTable(std::move(*table));
    // Stored only after the text has parsed, so a rejected reply never overwrites the saved one.
    eng::Prefs::setString("AdProb", response.RESPONSE_CONTENT);
}

// ---- readiness -------------------------------------------------------------------------------

bool Old::anyReady(PT kind, std::optional<int> index) {
    if (!adProbInitDone) return false;
    for (const AdProperty& p : adPropertiesDic)
        if (p.tag.Type() == kind && (!index || p.tag.Index() == *index) && p.flag && p.flag()) return true;
    return false;
}

bool Old::rewardVideoReady() { return anyReady(PT::RewardVideoReady); }
bool Old::fullscreenVideoReady() { return anyReady(PT::FullscreenVideoReady); }
bool Old::bannerReady() { return anyReady(PT::BannerReady); }
bool Old::feed1Ready() { return anyReady(PT::FeedReady, 0); }
bool Old::feed2Ready() { return anyReady(PT::FeedReady, 1); }
bool Old::feed3Ready() { return anyReady(PT::FeedReady, 2); }

// ---- choosing and showing --------------------------------------------------------------------

float Old::GetAdOrder(AdType type, const std::string& brand) {
    const auto weights = idealProbDic.find(type);
    // An unlisted type or network gets the lowest float, so it loses to any listed one yet can
    // still be chosen when no other is ready.
    if (weights == idealProbDic.end()) return std::numeric_limits<float>::lowest();
    const std::vector<std::pair<std::string, int>>* counters = nullptr;
    if (auto c = adCounterDic.find(type); c != adCounterDic.end()) counters = &c->second;
    for (const auto& [code, p] : weights->second) {
        if (code != brand) continue;
        int c = 0;
        if (counters)
            for (const auto& [name, count] : *counters)
                if (name == code) c = count;
        // The weight grows with the number of choices the network has missed: p = 80 and c = 4
        // give 80 + 80 * 8 * 0.1 = 144, while c = 0 leaves 80. The random factor then lets lighter
        // networks win at times.
        const float w = p + p * std::pow(static_cast<float>(c), 1.5f) * 0.1f;
        const float score = w * eng::Random::value();
        eng::Log::debug("\n====================" + brand + ":" + number(w) + "=>" + number(score));
        return score;
    }
    return std::numeric_limits<float>::lowest();
}

void Old::UpdateAdOrder(AdType type, const std::string& brand) {
    auto counters = adCounterDic.find(type);
    if (counters == adCounterDic.end()) return;
    auto& list = counters->second;
    // A network without a counter changes nothing, so the others do not age for it.
    if (std::none_of(list.begin(), list.end(), [&](const auto& e) { return e.first == brand; })) return;
    // Networks that were not ready age too: with ADMOB 2, MINT 0 and UNITY 5, choosing UNITY gives
    // 3, 1 and 0. Stopping at INT_MAX avoids signed overflow.
    for (auto& [name, count] : list) {
        if (name == brand) count = 0;
        else if (count < INT_MAX) ++count;
    }
}

void Old::showRewardVideo(std::function<void()> action) {
    if (!rewardVideoReady()) {
        eng::Log::debug("Rward video is not ready");
        GameManager::GetInstance().showNoAdsPanel();
        return;
    }
    eng::Log::debug("Show reward video");
    onRewardAction = std::move(action);

    std::vector<std::string> candidates;
    for (const AdProperty& p : adPropertiesDic)
        if (p.tag.Type() == PT::RewardVideoReady && p.flag && p.flag()) candidates.push_back(p.tag.Brand());
    if (candidates.empty()) return; // a flag fell back between the two reads
    std::string chosen = candidates.front();
    // Each candidate is scored exactly once, because every call draws a new random number. The
    // strict comparison below keeps the earlier candidate on a tie.
    float best = GetAdOrder(AdType::RewardVideo, chosen);
    for (size_t i = 1; i < candidates.size(); ++i) {
        const float score = GetAdOrder(AdType::RewardVideo, candidates[i]);
        if (score > best) {
            best = score;
            chosen = candidates[i];
        }
    }
    UpdateAdOrder(AdType::RewardVideo, chosen);
    for (const AdMethod& m : adMethodsDic) {
        if (m.tag.Type() != MT::RewardVideoShow || m.tag.Brand() != chosen || !m.rewardShow) continue;
        auto show = m.rewardShow; // the show may reach the registry
        show(onRewardAction);
        break;
    }
    OnRewardVideoShow.raise(chosen);
}

void Old::runAll(MT kind, std::optional<int> index) {
    // Works on a copy so an operation may register or clear members while the loop runs. Entries
    // made by rewardShow have no op and are skipped.
    const std::vector<AdMethod> list = adMethodsDic;
    for (const AdMethod& m : list)
        if (m.tag.Type() == kind && (!index || m.tag.Index() == *index) && m.op) m.op();
}

void Old::hideBanner() {
    if (!bannerShowing) return;
    runAll(MT::BannerHide);
    bannerShowing = false;
}

void Old::hideFeed(int index) { runAll(MT::FeedHide, index); }

void Old::Reward() {
    // Read once, so the analytics record, the gold call and the message all use the same amount.
    const int amount = GameManager::reward;
    TDGManager::GetInstance().OnReward(amount, "看视频奖励");
    GameManager::GetInstance().setGoldCount(amount);
    GameManager::GetInstance().showMessage("提示", "已获得" + std::to_string(amount) + "个法郎！", 0);
}
