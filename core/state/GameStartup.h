#pragma once

namespace eng {
class Engine;
}

// The game's start-up hooks on an engine, installed once before the first scene is requested.
namespace GameStartup {

// After the first scene has loaded: the ad facade sets up the ad service.
void install(eng::Engine& engine);

} // namespace GameStartup
