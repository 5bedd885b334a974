/*
 * Only registers the marker component with the engine; no logic runs.
 */
#include "scenes/talk/avatarTalk.h"

ENG_REGISTER(avatarTalk);
