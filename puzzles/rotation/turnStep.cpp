/*
 * Counts a piece's steps and draws them as angles; a turn still running is killed first, so it
 * cannot pull the piece away from its new angle.
 */
#include "puzzles/rotation/turnStep.h"

#include "engine/tween/tween.h"

int nextTurnStep(int step, float angle) {
    const int next = step + 1;
    const float degrees = static_cast<float>(next) * angle;
    // At 90 degrees step 2 gives 3, and step 3 gives 0.
    return degrees >= 360.f || degrees <= -360.f ? 0 : next;
}

void turnPiece(eng::GameObject& piece, int step, float angle, double seconds) {
    const float degrees = static_cast<float>(step) * angle;
    eng::Tweens::kill(piece);
    if (seconds <= 0) return piece.transform().setLocalRotationZ(degrees);
    eng::Tweens::rotateZ(piece, degrees, seconds);
}
