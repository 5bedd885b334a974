/*
 * Registers two components that add no behaviour of their own.
 */
#include "menus/panels/InertPanels.h"

ENG_REGISTER(showADTip);
ENG_REGISTER(StartShowPJPanel);
