#pragma once
#include "engine/object/game_object.h"

// One tap on a turning piece: the step grows by one and is brought back to 0 once
// step × angle reaches 360 or more, or -360 or less.
int nextTurnStep(int step, float angle);
// Turns a piece to step × angle degrees about the screen axis: over `seconds`, or at once for 0.
void turnPiece(eng::GameObject& piece, int step, float angle, double seconds);
