/*
 * Counts frame time and about once a second matches a button to the state of the rewarded video.
 */
#include "menus/store/showADMoveImage.h"

#include "core/ads/AdvertisementManager.h"
#include "core/state/GameManager.h"
#include "engine/time/time.h"

ENG_REGISTER(showADMoveImage);

void showADMoveImage::update() {
    tick += static_cast<float>(eng::Time::deltaTime());
    if (tick < 1) return;
    check();
    // Starts again from zero, so time beyond the second is dropped.
    tick = 0;
}

void showADMoveImage::check() {
    // At level 0 the button keeps its current state.
    if (GameManager::cur_level == 0) return;
    if (eng::GameObject* button = gameObject().findChild("Button"))
        button->setActive(AdvertisementManager::RewardVideoReady());
}
