/*
 * Registers hasqiuying with the engine; nothing else is defined here.
 */
#include "puzzles/hasqiuying.h"

ENG_REGISTER(hasqiuying);
