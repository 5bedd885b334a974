#include "engine/services/fake_ad_service.h"

namespace eng {

void FakeAdService::record(std::string name, std::string placement, AdExtras extras, std::string detail) {
    calls_.push_back({std::move(name), std::move(placement), std::move(extras), std::move(detail)});
}

// An empty placementId matches every placement, so count("load") totals the loads of all of them.
int FakeAdService::count(std::string_view name, std::string_view placementId) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.name == name && (placementId.empty() || c.placement == placementId)) ++n;
    return n;
}

std::vector<AdCall> FakeAdService::callsNamed(std::string_view name) const {
    std::vector<AdCall> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

// The pointer aims into the map, so a later setNetworkSettings() for the same placement changes
// what it shows. Null means none were set.
const AdNetworkSettings* FakeAdService::networkSettings(const std::string& placementId) const {
    auto it = networkSettings_.find(placementId);
    return it == networkSettings_.end() ? nullptr : &it->second;
}

void FakeAdService::setReady(const std::string& placementId, bool ready) { ready_[placementId] = ready; }

// Errors are appended, so calls add up: a count of 2 and then 1 makes the next three loads fail in
// that order. A count of zero or less adds nothing.
void FakeAdService::failNextLoads(const std::string& placementId, int count, AdError error) {
    for (int i = 0; i < count; ++i) failures_[placementId].push_back(error);
}

void FakeAdService::init(const std::string& appId, const std::string& appKey, std::shared_ptr<AdInitListener> listener) {
    record("init");
    appId_ = appId;
    appKey_ = appKey;
    callbacks_.setInitListener(std::move(listener));
    if (initFailure_) callbacks_.queueInit([m = *initFailure_](AdInitListener& l) { l.onInitFailed(m); });
    else callbacks_.queueInit([](AdInitListener& l) { l.onInitSuccess(); });
}

void FakeAdService::showConsentDialog() {
    record("showConsentDialog");
    consentShown_ = true;
}

void FakeAdService::setListener(const AdPlacement& p, std::shared_ptr<AdListener> listener) {
    record("setListener", p.id);
    callbacks_.setListener(p.id, std::move(listener));
}

void FakeAdService::setNetworkSettings(const AdPlacement& p, const AdNetworkSettings& settings) {
    record("setNetworkSettings", p.id);
    networkSettings_[p.id] = settings;
}

void FakeAdService::clearCached(const AdPlacement& p) {
    record("clearCached", p.id);
    ready_[p.id] = false;
}

void FakeAdService::load(const AdPlacement& p, const AdExtras& extras) {
    record("load", p.id, extras);
    // Held loads are counted, since one placement can be loaded again before its first answer.
    // Ending the hold does not release loads already counted; they still need finishLoad() or
    // failLoad().
    if (holdLoads_) {
        ++held_[p.id];
        return;
    }
    answerLoad(p.id);
}

void FakeAdService::answerLoad(const std::string& id) {
    auto& queue = failures_[id];
    if (!queue.empty()) {
        // Copied out because pop_front() destroys the element, while the queued answer runs later.
        AdError e = queue.front();
        queue.pop_front();
        callbacks_.queue(id, [id, e](AdListener& l) { l.onLoadFailed(id, e); });
        return;
    }
    // Readiness is set inside the queued answer, so load() alone does not make isReady() true. It
    // is set ahead of onLoaded, so a listener can call show() from there.
    callbacks_.queue(id, [this, id](AdListener& l) {
        ready_[id] = true;
        l.onLoaded(id);
    });
}

bool FakeAdService::isReady(const AdPlacement& p) const {
    auto it = ready_.find(p.id);
    return it != ready_.end() && it->second;
}

void FakeAdService::show(const AdPlacement& p, const AdExtras& extras) {
    record("show", p.id, extras);
    if (!isReady(p)) {
        AdError e{"-4", "no ad ready"};
        if (p.kind == AdKind::Rewarded) callbacks_.queue(p.id, [id = p.id, e](AdListener& l) { l.onPlayFailed(id, e); });
        else callbacks_.queue(p.id, [id = p.id, e](AdListener& l) { l.onShowFailed(id, e); });
        return;
    }
    ready_[p.id] = false;
    callbacks_.queue(p.id, [id = p.id](AdListener& l) {
        l.onShown(id);
        l.onPlayStarted(id);
    });
}

// Readiness plays no part for banners. One visible flag serves all banner placements, so hiding
// any of them clears it.
void FakeAdService::showBanner(const AdPlacement& p, std::optional<BannerPosition> position) {
    std::string where = !position ? "" : *position == BannerPosition::Top ? "top" : "bottom";
    record("showBanner", p.id, {}, where);
    bannerVisible_ = true;
    callbacks_.queue(p.id, [id = p.id](AdListener& l) { l.onShown(id); });
}

void FakeAdService::showNative(const AdPlacement& p, const NativeAdLayout& layout) {
    record("showNative", p.id);
    native_ = layout;
    ready_[p.id] = false;
}

void FakeAdService::hide(const AdPlacement& p) {
    record("hide", p.id);
    if (p.kind == AdKind::Banner) bannerVisible_ = false;
    if (p.kind == AdKind::Native) native_.reset();
}

void FakeAdService::update(double) { callbacks_.deliver(); }

// Settles one held load. With two held, the first call leaves a count of 1 and pendingLoad() stays
// true. Without a held load it still reports success; the zero entry that held_[] creates is
// erased at once, because pendingLoad() tests for the key and not the count.
void FakeAdService::finishLoad(const std::string& placementId) {
    if (held_[placementId] > 0) --held_[placementId];
    if (held_[placementId] == 0) held_.erase(placementId);
    ready_[placementId] = true;
    callbacks_.callNow(placementId, [&](AdListener& l) { l.onLoaded(placementId); });
}

// Counts down like finishLoad() but leaves ready_ alone, so an ad that was already ready stays
// ready.
void FakeAdService::failLoad(const std::string& placementId, AdError error) {
    if (held_[placementId] > 0) --held_[placementId];
    if (held_[placementId] == 0) held_.erase(placementId);
    callbacks_.callNow(placementId, [&](AdListener& l) { l.onLoadFailed(placementId, error); });
}

void FakeAdService::grantReward(const std::string& placementId) {
    callbacks_.callNow(placementId, [&](AdListener& l) { l.onRewarded(placementId); });
}

void FakeAdService::click(const std::string& placementId) {
    callbacks_.callNow(placementId, [&](AdListener& l) { l.onClicked(placementId); });
}

void FakeAdService::failPlay(const std::string& placementId, AdError error) {
    callbacks_.callNow(placementId, [&](AdListener& l) { l.onPlayFailed(placementId, error); });
}

void FakeAdService::close(const std::string& placementId, bool rewarded) {
    callbacks_.callNow(placementId, [&](AdListener& l) { l.onClosed(placementId, rewarded); });
}

void FakeAdService::finishVideo(const std::string& placementId) {
    callbacks_.callNow(placementId, [&](AdListener& l) { l.onPlayEnded(placementId); });
    grantReward(placementId);
    close(placementId, true);
}

} // namespace eng
