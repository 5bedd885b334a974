/*
 * One tap on click_btn carries out the whole operation: it checks the selected item and GetCanOp,
 * uses the item up unless 不销毁道具 is set, tells CallObj, records the put and completes. isOver then
 * blocks further taps, but start does not restore it from a record.
 */
#include "scenes/items/putItem_op_new.h"

#include "core/store/GameInfoDataManager.h"
#include "core/input/NewEventInterface.h"
#include "core/audio/audioManager.h"
#include "core/util/DesignerFault.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/scenePanel_common.h"

ENG_REGISTER(putItem_op_new);

void putItem_op_new::reflect(eng::Reflect<putItem_op_new>& r) {
    r.base<putItemOpBase>();
    r.field("itemCount", &putItem_op_new::itemCount);
    r.message("Click", &putItem_op_new::Click);
}

void putItem_op_new::start() {
    click_btn = gameObject().findChild("click");
    if (auto* b = click_btn.get())
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
}

void putItem_op_new::Click(eng::GameObject* tr) {
    if (isOver || !tr || tr != click_btn.get()) return;
    auto* gsm = gameSceneManager::instance.get();
    eng::GameObject* sel = gsm ? gsm->GetSelectOBJ() : nullptr;
    if (!sel) return;
    const std::string name = sel->name();
    if (name.find(useItems) == std::string::npos) return;
    if (!GetCanOp()) return cantOPEvent.invoke();
    audioManager::PlayEffect("music/btnCommon");
    // gsm cannot be null here because sel came from it, and from this point on only the copied
    // name is used, not sel.
    if (!不销毁道具) gsm->useItem(name, true);
    eng::GameObject* call = CallObj.get();
    tellPut(name);
    auto* room = call ? call->getComponent<scenePanel_common>() : nullptr;
    if (room) {
        GameInfoDataManager::GetInstance().ChangePutItemState(name, room->Cur_scene, true,
                                                              GameInfoDataManager::kCurrentLevel);
    } else {
        // The missing record does not hold back completion; onOpen still runs below.
        designerFault(*this, "putItem_op_new: CallObj is not a room view; the put is not recorded");
    }
    onOpen();
    isOver = true;
}
