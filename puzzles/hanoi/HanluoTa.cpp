/*
 * Sets the scattered start and tests the middle peg after each move.
 */
#include "puzzles/hanoi/HanluoTa.h"

#include "core/store/SQLManager.h"
#include "core/util/Util.h"

ENG_REGISTER(HanluoTa);

void HanluoTa::startStacks() {
    child1 = {4, 3};
    child2 = {6, 5};
    child3 = {2, 1};
}

void HanluoTa::check() {
    // A finished tower returns here even when GetCanOp refuses, so finishing does not close
    // baicuoCloseOP.
    if (checkOK(1)) {
        if (GetCanOp()) onOpen();
        return;
    }
    eng::GameObject* closing = baicuoCloseOP.get();
    if (!closing) return;
    if (auto* g = closing->getComponent<baseGuizi>(); g && !g->saveOpenInfoKey.empty())
        SQLManager::GetInstance().ChangeOPState(g->saveOpenInfoKey, LevelInGame, sceneInGame, false);
    Util::SetActive(closing, false);
}
