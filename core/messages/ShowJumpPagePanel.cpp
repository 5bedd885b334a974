/*
 * Registers the component; its click handler is inline in the header.
 */
#include "core/messages/ShowJumpPagePanel.h"

ENG_REGISTER(ShowJumpPagePanel);
