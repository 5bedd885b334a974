/*
 * Each showing tests the prerequisites and completes the step if they are met.
 */
#include "scenes/steps/OverScene.h"

ENG_REGISTER(OverScene);

void OverScene::reflect(eng::Reflect<OverScene>& r) { r.base<baseGuizi>(); }

void OverScene::onEnable() {
    baseGuizi::onEnable();
    if (GetCanOp()) onOpen();
}
