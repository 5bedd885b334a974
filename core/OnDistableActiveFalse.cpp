/*
 * Registers the OnDistableActiveFalse component with the engine through ENG_REGISTER.
 */
#include "core/OnDistableActiveFalse.h"

ENG_REGISTER(OnDistableActiveFalse);
