/*
 * Registers an operation whose whole behaviour is the base object's.
 */
#include "puzzles/frame/hasqiuying.h"

ENG_REGISTER(hasqiuying);
