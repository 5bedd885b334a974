#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace eng {

// The SDL_mixer backend (built only with SDL): plays the clip files on mixer channels. Null, with
// the reason in `whyNot`, when no audio device opens (the sound libraries' own complaints are
// kept off stderr). Select it with
//   if (auto mixer = makeMixerBackend(why)) engine.ext<AudioSystem>().setBackend(std::move(mixer));
std::unique_ptr<AudioBackend> makeMixerBackend(std::string& whyNot);

} // namespace eng
