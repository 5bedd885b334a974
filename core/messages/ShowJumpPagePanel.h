#pragma once
#include "core/state/GameManager.h"
#include "engine/object/game_object.h"
#include "engine/ui/pointer.h"

// A button for the walkthrough's jump-to-page panel; the game state's opener for that panel does
// nothing in this game.
class ShowJumpPagePanel : public eng::Component, public eng::IPointerClickHandler {
public:
    void onPointerClick(const eng::PointerEvent&) override { GameManager::GetInstance().showJumpPagePanel(); }
};
