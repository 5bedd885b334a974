#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"

namespace eng {

// The SDL_mixer backend (built only with SDL): plays the clip files on mixer channels. When the
// audio device cannot open it reports so and plays nothing. Select it with
//   engine.ext<AudioSystem>().setBackend(makeMixerBackend());
std::unique_ptr<AudioBackend> makeMixerBackend();

} // namespace eng
