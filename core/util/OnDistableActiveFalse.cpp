/*
 * Registers the component, whose only behaviour is inline in its header.
 */
#include "core/util/OnDistableActiveFalse.h"

ENG_REGISTER(OnDistableActiveFalse);
