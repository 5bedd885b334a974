/*
 * Asks a question when the object is enabled and completes the object with the answer. onEnable
 * empties the completion list and asks GameManager to show the choice; the answer comes back to
 * openGuizi as a number from 1 to 4. openGuizi stores the preference and puts the chosen object in
 * the list before it calls onOpen.
 */
#include "scenes/talk/seleAction.h"

#include <algorithm>

#include "core/state/GameManager.h"
#include "core/util/DesignerFault.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"

ENG_REGISTER(seleAction);

void seleAction::reflect(eng::Reflect<seleAction>& r) {
    r.base<baseGuizi>();
    r.field("seleA_int", &seleAction::seleA_int);
    r.field("seleB_int", &seleAction::seleB_int);
    r.field("seleC_int", &seleAction::seleC_int);
    r.field("seleD_int", &seleAction::seleD_int);
    r.field("SeleID", &seleAction::SeleID);
    r.field("seleA", &seleAction::seleA);
    r.field("seleB", &seleAction::seleB);
    r.field("seleC", &seleAction::seleC);
    r.field("seleD", &seleAction::seleD);
    r.field("seleNumb", &seleAction::seleNumb);
    r.message("openGuizi", &seleAction::openGuizi);
}

void seleAction::onEnable() {
    baseGuizi::onEnable();
    // One empty slot replaces the list on every enabling, so an object chosen earlier is not
    // carried over.
    完成后要打开的物体列表 = {eng::Ref<eng::GameObject>()};
    if (seleNumb < 1 || seleNumb > 4)
        designerFault(*this,
                      "seleNumb " + std::to_string(seleNumb) + " is outside 1 to 4; " +
                          std::to_string(std::clamp(seleNumb, 1, 4)) + " options are offered");
    GameManager::GetInstance().showSele(SeleID, eng::owned(this, [this](int index) { openGuizi(index); }), seleNumb);
}

void seleAction::openGuizi(int index) {
    eng::Log::debug("sele --" + std::to_string(index));
    const int values[] = {seleA_int, seleB_int, seleC_int, seleD_int};
    const eng::Ref<eng::GameObject>* objects[] = {&seleA, &seleB, &seleC, &seleD};
    // Option 2 reads index 1: with seleB_int 7 it sets "valueKey7" to 1 and puts seleB in slot 0.
    // A value of 0 stores nothing, and an index outside 1 to 4 skips this block but still reaches
    // the GetCanOp check.
    if (index >= 1 && index <= 4) {
        const int value = values[index - 1];
        if (value != 0) eng::Prefs::setInt("valueKey" + std::to_string(value), 1);
        if (完成后要打开的物体列表.empty()) 完成后要打开的物体列表.emplace_back();
        完成后要打开的物体列表[0] = *objects[index - 1];
    }
    if (GetCanOp()) onOpen();
}
