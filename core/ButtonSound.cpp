/*
 * Plays the click clip as a one-shot on a shared audio source. The source is created on first use
 * and again whenever the stored reference has become null, for example after a reset.
 */
#include "core/ButtonSound.h"

#include "engine/audio/audio_source.h"
#include "engine/base/statics.h"
#include "engine/time/engine.h"

namespace {
eng::Ref<eng::AudioSource> source;
ENG_ON_RESET([] { source.reset(); });

eng::AudioSource& effectSource() {
    if (eng::AudioSource* s = source.get()) return *s;
    auto* o = eng::Engine::current().world().create("ButtonSound");
    o->dontDestroyOnLoad();
    auto* s = o->addComponent<eng::AudioSource>();
    s->volume = ButtonSound::kVolume;
    source = s;
    return *s;
}
} // namespace

void ButtonSound::play() { effectSource().playOneShot(kClip); }
