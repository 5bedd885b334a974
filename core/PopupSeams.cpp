/*
 * Gives popups sound effects, cancellable timers and a way to quit. Sounds and timers each run on
 * a persistent object created on first use, and a reset drops both references along with the
 * pending timer ids.
 */
#include "core/PopupSeams.h"

#include <unordered_set>

#include "engine/audio/audio_source.h"
#include "engine/base/statics.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"

namespace PopupSeams {
namespace {

eng::Ref<eng::AudioSource> effects;
std::unordered_set<int> pendingTimers;
int nextTimer = 1;

ENG_ON_RESET([] {
    effects.reset();
    pendingTimers.clear();
    nextTimer = 1;
});

// Runs fn after a delay through the engine's delayed calls, bound to the owner's life.
class TimerHost : public eng::Component {};

eng::AudioSource& effectSource() {
    if (eng::AudioSource* s = effects.get()) return *s;
    eng::GameObject* o = eng::Engine::current().world().create("popupSound");
    o->dontDestroyOnLoad();
    auto* s = o->addComponent<eng::AudioSource>();
    s->volume = 0.6f;
    effects = s;
    return *s;
}

eng::Ref<TimerHost> timerHost;
ENG_ON_RESET([] { timerHost.reset(); });

TimerHost& host() {
    if (TimerHost* h = timerHost.get()) return *h;
    eng::GameObject* o = eng::Engine::current().world().create("popupTimers");
    o->dontDestroyOnLoad();
    timerHost = o->addComponent<TimerHost>();
    return *timerHost.get();
}

} // namespace

void PlaySoundEffect(const std::string& path) { effectSource().playOneShot(path); }

// The timer runs on the shared host, not on the owner, so the callback holds a weak reference to
// the owner's life and skips fn once the owner is gone. Ids count up from 1 after a reset.
int addTimer(const eng::Object& owner, float seconds, std::function<void()> fn) {
    const int id = nextTimer++;
    pendingTimers.insert(id);
    std::weak_ptr<eng::Life> life = owner.life();
    host().after(seconds, [id, life, fn = std::move(fn)] {
        // Erasing the id both tests for cancellation and marks the timer as done, before fn can
        // add or cancel timers itself.
        if (!pendingTimers.erase(id)) return;
        auto alive = life.lock();
        if (alive && alive->alive && fn) fn();
    });
    return id;
}

// The delayed call stays scheduled; it finds its id missing and returns. Unknown or finished ids
// have no effect.
void cancelTimer(int id) { pendingTimers.erase(id); }

eng::GameObject* hudNode() { return nullptr; }
void showBanner() {}
void hideBanner() {}
void quitGame() { eng::Services::device().requestQuit(); }

void talkPanelShow(eng::GameObject&, int, talkOverCallback) {}
void selePanelShow(eng::GameObject&, int, seleOverCallback, int) {}
void blackScreenShow(eng::GameObject&, int, int, const std::string&, float) {}
void setGetCoinPanelCounts(int, int) {}

} // namespace PopupSeams
