#pragma once

namespace eng {
class Engine;
}

// The game's start-up hooks on an engine, installed once before the first scene is requested.
namespace GameStartup {

// After the first scene has loaded: the ad facade sets up the ad service and the dormant mediator
// its local weights. Then runs every added hook.
void install(eng::Engine& engine);

// A start-up hook of an optional module linked into the game (the debug tools). Added once at
// static-initialisation time, like a component registration; never reset.
using Hook = void (*)(eng::Engine&);
bool addHook(Hook hook);

} // namespace GameStartup
