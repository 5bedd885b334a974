/*
 * Registers the probe components, so that they can be created by type name.
 */
#include "probe.h"

namespace probe {
ENG_REGISTER(HookProbe);
ENG_REGISTER(Receiver);
ENG_REGISTER(DerivedReceiver);
ENG_REGISTER(Fields);
ENG_REGISTER(Children);
} // namespace probe
