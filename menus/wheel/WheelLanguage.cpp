/*
 * Folds the device's three Chinese settings into one and sends every language but Japanese to
 * Other, asking the device anew on each call.
 */
#include "menus/wheel/WheelLanguage.h"

#include "engine/services/services.h"

WheelLanguage wheelLanguage() {
    switch (eng::Services::device().language().language) {
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified:
    case eng::SystemLanguage::ChineseTraditional: return WheelLanguage::Chinese;
    case eng::SystemLanguage::Japanese: return WheelLanguage::Japanese;
    default: return WheelLanguage::Other;
    }
}
