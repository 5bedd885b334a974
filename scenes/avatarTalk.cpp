/*
 * Registers the avatarTalk type with the engine and defines nothing more.
 */
#include "scenes/avatarTalk.h"

ENG_REGISTER(avatarTalk);
