/*
 * Places two parallax layers from the scroll position and, for variants with a key, restores that
 * position on the next visit. awake() loads it and applies it through OnValueChange(), which is
 * also registered as a message; savePosition() writes the content's current x under the same key.
 */
#include "scenes/walk/MoveMap.h"

#include "engine/storage/prefs.h"

ENG_REGISTER(MoveMap);
ENG_REGISTER(MoveMap_s16);
ENG_REGISTER(MoveMap_s5);
ENG_REGISTER(MoveMap_s6);

void MoveMap::reflect(eng::Reflect<MoveMap>& r) {
    r.field("Content", &MoveMap::Content);
    r.field("layer1_width", &MoveMap::layer1_width);
    r.field("layer2_width", &MoveMap::layer2_width);
    r.field("layer3_width", &MoveMap::layer3_width);
    r.field("layer4_width", &MoveMap::layer4_width);
    r.field("layer5_width", &MoveMap::layer5_width);
    r.field("layer6_width", &MoveMap::layer6_width);
    r.field("store1", &MoveMap::store1);
    r.field("store2", &MoveMap::store2);
    r.field("store3", &MoveMap::store3);
    r.field("store4", &MoveMap::store4);
    r.field("store5", &MoveMap::store5);
    r.field("store6", &MoveMap::store6);
    r.field("startPosX", &MoveMap::startPosX);
    r.message("OnValueChange", &MoveMap::OnValueChange);
}

void MoveMap::awake() {
    if (const char* key = positionKey()) {
        const float saved = eng::Prefs::getFloat(key, 0);
        // 0 doubles as "nothing stored", leaving startPosX as the scene set it.
        if (saved != 0) startPosX = saved;
    }
    if (startPosX == 0 || !Content) return;
    Content->transform().setLocalX(startPosX);
    OnValueChange();
}

void MoveMap::OnValueChange() {
    eng::GameObject* content = Content.get();
    if (!content) return;
    NowPos = content->transform().localPosition().x;
    if (eng::GameObject* layer = store1.get()) layer->transform().setLocalX(NowPos + layer1_width);
    // The offset is doubled along with the scroll: with layer2_width 300, a NowPos of -100 gives
    // 400 and -200 gives 200.
    if (eng::GameObject* layer = store2.get()) layer->transform().setLocalX((layer2_width + NowPos) * 2);
}

void MoveMap::savePosition() {
    const char* key = positionKey();
    eng::GameObject* content = Content.get();
    if (key && content) eng::Prefs::setFloat(key, content->transform().localPosition().x);
}
