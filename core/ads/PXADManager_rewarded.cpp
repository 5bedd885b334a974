// The rewarded video: its preload and retries, its shows and the hand-over of each granted reward.
#include "core/ads/PXADManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/ads/PXADManager_shared.h"

using namespace pxad;

void PXADManager::loadRewardAD() {
    // The flag is set before anything is sent to the service, so repeated calls during a load
    // neither clear the cache nor start a second load.
    if (getRewardID().empty() || isLoadRewardAD) return;
    isLoadRewardAD = true;
    // Clears what is cached for the placement before a new ad is requested, so this must not be
    // called while a ready ad is still wanted.
    cleanad();
    if (!callbackRewardListener) {
        callbackRewardListener = std::make_shared<RewardCallbackListener>();
        ads().setListener(reward(), callbackRewardListener);
        // Network settings are handed over once, together with the listener, while the custom data
        // goes along with every load.
        ads().setNetworkSettings(reward(), addsetting());
    }
    ads().setCustomData(reward(), {{"placement_custom_key", "placement_custom"}});
    ads().load(reward(), {});
}

void PXADManager::reloadRewardAD() {
    if (RewardFailLoadCount >= RewardFailLoadMaxCount) return;
    ++RewardFailLoadCount;
    loadRewardAD();
}

bool PXADManager::hasRewardADReady() {
    if (getRewardID().empty()) return false;
    const bool ready = ads().isReady(reward());
    say(std::string("Developer isReady video....") + yesNo(ready));
    return ready;
}

// True means the show was requested, not that a reward is due. On false the action is not kept,
// and the caller must pass it again.
bool PXADManager::showRewardAd(eng::Callback<void()> notiReward) {
    if (getRewardID().empty()) return false;
    if (!hasRewardADReady()) {
        RewardFailLoadCount = 0;
        loadRewardAD();
        return false;
    }
    say("Developer show video....");
    notiRewardResult = notiReward;
    // Queued before the show call, so a report that arrives during that call finds its entry. The
    // line above copies the action first, because this one moves it away.
    rewardShows.push_back({std::move(notiReward)});
    ads().show(reward(), {});
    return true;
}

namespace {
// A show is done once closed and either paid or closed without the reward.
void pruneRewardShows() {
    // Closed and paid goes, closed without reward goes; closed with a reward but unpaid stays
    // until its report comes.
    std::erase_if(PXADManager::rewardShows,
                  [](const PXADManager::RewardShow& s) { return s.closed && (s.paid || !s.closedRewarded); });
}
} // namespace

void PXADManager::notifiRewardResult() {
    // Picks the oldest unpaid show that is open or closed with a reward. If A closed rewarded but
    // unpaid and B is now playing, the report pays A, and B waits for the next one.
    auto due = std::find_if(rewardShows.begin(), rewardShows.end(),
                            [](const RewardShow& s) { return !s.paid && (!s.closed || s.closedRewarded); });
    if (due == rewardShows.end()) return say("Developer reward report with no show waiting; nothing paid");
    due->paid = true;
    // The copy must be taken before pruning, which may erase this entry and leaves the iterator
    // invalid.
    auto action = due->action; // the action may start the next show
    pruneRewardShows();
    action(); // nothing once its owner is gone
}

void PXADManager::rewardShowClosed(bool rewarded) {
    auto open = std::find_if(rewardShows.begin(), rewardShows.end(), [](const RewardShow& s) { return !s.closed; });
    // A close report with no open show is ignored.
    if (open == rewardShows.end()) return;
    open->closed = true;
    open->closedRewarded = rewarded;
    pruneRewardShows();
}

void PXADManager::cleanad() {
    say("Developer cleanad ....");
    ads().clearCached(reward());
}

eng::AdNetworkSettings PXADManager::addsetting() {
    using nlohmann::ordered_json;
    eng::AdNetworkSettings out;
    // These networks get an empty JSON object; the three below get options of their own,
    // serialized in the order they are set.
    for (const char* n : {"2", "6", "5", "4", "3", "7", "9", "10", "11", "12"}) out.emplace_back(n, "{}");
    ordered_json n13;
    n13["orientation"] = 1;
    n13["isSoundEnable"] = true;
    n13["isBackButtonImmediatelyEnable"] = false;
    out.emplace_back("13", n13.dump());
    ordered_json n14;
    n14["enableConfirmationDialog"] = false;
    n14["enableResultsDialog"] = false;
    out.emplace_back("14", n14.dump());
    ordered_json n15;
    n15["requirePermission"] = true;
    n15["orientation"] = 1;
    n15["supportDeepLink"] = true;
    n15["rewardName"] = "金币";
    n15["rewardCount"] = 1;
    out.emplace_back("15", n15.dump());
    return out;
}
