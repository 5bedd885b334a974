/*
 * Simulates an ad network with countdowns that move only in update. Requests change the state of a
 * slot, kept by placement id, or start the single running play, and queue their callbacks instead
 * of calling the listener directly. Each update advances the init, load and play countdowns in
 * turn and then delivers what is queued. A video must be loaded before it is shown, and showing it
 * uses up the load.
 */
#include "engine/services/simulated_ad_service.h"

#include "engine/base/log.h"

namespace eng {
namespace {
// Repeated subtraction rarely lands on zero: 1.0 less ten steps of 0.1 leaves about 1.4e-16, which
// would otherwise cost one more update.
constexpr double kEpsilon = 1e-9;

bool isVideo(AdKind k) { return k == AdKind::Rewarded || k == AdKind::Interstitial; }
} // namespace

SimulatedAdService::SimulatedAdService(SimulatedAdOptions options) : options_(options) {}

void SimulatedAdService::init(const std::string&, const std::string&, std::shared_ptr<AdInitListener> listener) {
    callbacks_.setInitListener(std::move(listener));
    initLeft_ = options_.initDelay;
}

void SimulatedAdService::showConsentDialog() {
    // The simulated player agrees at once.
    consentShown_ = true;
    options_.consent = AdConsent::Personalised;
}

void SimulatedAdService::setListener(const AdPlacement& p, std::shared_ptr<AdListener> listener) {
    slot(p);
    callbacks_.setListener(p.id, std::move(listener));
}

SimulatedAdService::Slot& SimulatedAdService::slot(const AdPlacement& p) {
    // Creates the slot on first use; later calls refresh the kind but keep ready and loadLeft.
    Slot& s = slots_[p.id];
    s.kind = p.kind;
    return s;
}

const SimulatedAdService::Slot* SimulatedAdService::findSlot(const std::string& id) const {
    auto it = slots_.find(id);
    return it == slots_.end() ? nullptr : &it->second;
}

std::optional<AdPlacement> SimulatedAdService::playingPlacement() const {
    if (!play_) return std::nullopt;
    return play_->placement;
}

// Drops only a finished load; a countdown still in loadLeft runs on.
void SimulatedAdService::clearCached(const AdPlacement& p) { slot(p).ready = false; }

void SimulatedAdService::load(const AdPlacement& p, const AdExtras&) {
    if (p.id.empty()) {
        callbacks_.queue(p.id, [](AdListener& l) { l.onLoadFailed("", {"-1", "empty placement id"}); });
        return;
    }
    Slot& s = slot(p);
    if (s.ready) {
        callbacks_.queue(p.id, [id = p.id](AdListener& l) { l.onLoaded(id); });
        return;
    }
    // A repeated load during the countdown does not restart it, and both requests share one
    // onLoaded.
    if (!s.loadLeft) s.loadLeft = options_.loadDelay;
}

bool SimulatedAdService::isReady(const AdPlacement& p) const {
    const Slot* s = findSlot(p.id);
    return s && s->ready;
}

void SimulatedAdService::showFailed(const AdPlacement& p, const std::string& code, const std::string& message) {
    AdError e{code, message};
    // Rewarded placements hear of a failure through onPlayFailed, the other kinds through
    // onShowFailed.
    if (p.kind == AdKind::Rewarded) callbacks_.queue(p.id, [id = p.id, e](AdListener& l) { l.onPlayFailed(id, e); });
    else callbacks_.queue(p.id, [id = p.id, e](AdListener& l) { l.onShowFailed(id, e); });
}

void SimulatedAdService::show(const AdPlacement& p, const AdExtras&) {
    if (!isVideo(p.kind)) return showFailed(p, "-2", "not a video placement");
    if (play_) return showFailed(p, "-3", "another ad is playing");
    Slot& s = slot(p);
    if (!s.ready) return showFailed(p, "-4", "no ad ready");
    // The ad is used up here, so the next show needs a new load.
    s.ready = false;
    play_ = Play{p, p.kind == AdKind::Rewarded ? options_.videoSeconds : options_.interstitialSeconds};
    callbacks_.queue(p.id, [id = p.id](AdListener& l) {
        l.onShown(id);
        l.onPlayStarted(id);
    });
}

void SimulatedAdService::showBanner(const AdPlacement& p, std::optional<BannerPosition> position) {
    // Unlike a video or native ad, a banner stays ready and can be shown again without loading.
    // With no position given, the last one is kept.
    if (!slot(p).ready) return showFailed(p, "-4", "no banner loaded");
    if (position) bannerPosition_ = *position;
    bannerVisible_ = true;
    callbacks_.queue(p.id, [id = p.id](AdListener& l) { l.onShown(id); });
}

void SimulatedAdService::showNative(const AdPlacement& p, const NativeAdLayout& layout) {
    Slot& s = slot(p);
    if (!s.ready) return showFailed(p, "-4", "no native ad loaded");
    s.ready = false;
    native_ = layout;
    callbacks_.queue(p.id, [id = p.id](AdListener& l) { l.onShown(id); });
}

void SimulatedAdService::hide(const AdPlacement& p) {
    if (p.kind == AdKind::Banner) bannerVisible_ = false;
    if (p.kind == AdKind::Native) native_.reset();
}

void SimulatedAdService::advanceLoads(double dt) {
    for (auto& [id, s] : slots_) {
        if (!s.loadLeft) continue;
        *s.loadLeft -= dt;
        if (*s.loadLeft > kEpsilon) continue;
        s.loadLeft.reset();
        s.ready = true;
        callbacks_.queue(id, [id = id](AdListener& l) { l.onLoaded(id); });
    }
}

void SimulatedAdService::advancePlay(double dt) {
    if (!play_) return;
    play_->remaining -= dt;
    if (play_->remaining > kEpsilon) return;
    // Copied, because the reset destroys the placement. Clearing play_ before the callbacks run
    // lets a listener start the next ad from them.
    AdPlacement p = play_->placement;
    play_.reset();
    bool rewarded = p.kind == AdKind::Rewarded;
    callbacks_.queue(p.id, [id = p.id, rewarded](AdListener& l) {
        l.onPlayEnded(id);
        if (rewarded) l.onRewarded(id);
    });
    // Separate entries: a reward action may replace the listener; the close goes to the current one.
    callbacks_.queue(p.id, [id = p.id, rewarded](AdListener& l) { l.onClosed(id, rewarded); });
}

void SimulatedAdService::update(double dt) {
    // A negative step would lengthen the countdowns, so it counts as zero.
    if (dt < 0) dt = 0;
    if (initLeft_) {
        *initLeft_ -= dt;
        if (*initLeft_ <= kEpsilon) {
            initLeft_.reset();
            callbacks_.queueInit([](AdInitListener& l) { l.onInitSuccess(); });
        }
    }
    advanceLoads(dt);
    advancePlay(dt);
    // Comes last, so that callbacks queued by this step go out in the same update.
    callbacks_.deliver();
}

} // namespace eng
