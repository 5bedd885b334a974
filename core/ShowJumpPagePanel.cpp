/*
 * Registers the ShowJumpPagePanel component with the engine through ENG_REGISTER.
 */
#include "core/ShowJumpPagePanel.h"

ENG_REGISTER(ShowJumpPagePanel);
