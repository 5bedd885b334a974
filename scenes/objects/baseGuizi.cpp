/*
 * Runs the completion that the operations derived from baseGuizi share. awake settles the level
 * and scene and binds the closing taps; later onOpen leads to OtherCheck, which works through the
 * designer fields in a fixed order, writing states through SQLManager and changing objects or live
 * rooms to match. GetCanOp and GetSaveData answer from saved steps whether an operation may run
 * yet. LevelInGame and sceneInGame are part of the key of many saved states, so setLevelInGame has
 * to come before those saves. Closing goes through Click_base, or through aotoClose when a delay
 * is set.
 */
#include "scenes/objects/baseGuizi.h"

#include <sstream>

#include "core/messages/goldShort.h"
#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "core/state/GameManager.h"
#include "core/seams/GameSeams.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/audio/audioManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "scenes/rooms/Event_guiziContl.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/guiziContl.h"
#include "scenes/rooms/scenePanel_common.h"
#include "scenes/seams/MenuSeams.h"

ENG_REGISTER(baseGuizi);

void baseGuizi::reflect(eng::Reflect<baseGuizi>& r) {
    r.field("OverChangeHelpPage", &baseGuizi::OverChangeHelpPage);
    r.field("isItemPanelShow", &baseGuizi::isItemPanelShow);
    r.field("OverEvent", &baseGuizi::OverEvent);
    r.field("CallObjName", &baseGuizi::CallObjName);
    r.field("CallOverMethod", &baseGuizi::CallOverMethod);
    r.field("CallOverMethodString", &baseGuizi::CallOverMethodString);
    r.field("CallOverChange_flase_value_index", &baseGuizi::CallOverChange_flase_value_index);
    r.field("CallObj", &baseGuizi::CallObj);
    r.field("完成后是否隐藏自己", &baseGuizi::完成后是否隐藏自己);
    r.field("完成后要打开的物体列表", &baseGuizi::完成后要打开的物体列表);
    r.field("完成后要关闭的物体列表", &baseGuizi::完成后要关闭的物体列表);
    r.field("关闭后页会关闭的物体列表", &baseGuizi::关闭后页会关闭的物体列表);
    r.field("playAudio", &baseGuizi::playAudio);
    r.field("openVoice", &baseGuizi::openVoice);
    r.field("isCheck", &baseGuizi::isCheck);
    r.field("checkStringList", &baseGuizi::checkStringList);
    r.field("overGetItemNameList", &baseGuizi::overGetItemNameList);
    r.field("overDesotryItemNameList", &baseGuizi::overDesotryItemNameList);
    r.field("GetItemDontDestory", &baseGuizi::GetItemDontDestory);
    r.field("GuiziName", &baseGuizi::GuiziName);
    r.field("guiziPath", &baseGuizi::guiziPath);
    r.field("Over_close_guiziPath", &baseGuizi::Over_close_guiziPath);
    r.field("saveOpenInfoKey", &baseGuizi::saveOpenInfoKey);
    r.field("DefaultValue", &baseGuizi::DefaultValue);
    r.field("Overed_Dont_Open_guizi", &baseGuizi::Overed_Dont_Open_guizi);
    r.field("Overed_Open_guizi", &baseGuizi::Overed_Open_guizi);
    r.field("Overed_Dont_Open_guizi_stringList", &baseGuizi::Overed_Dont_Open_guizi_stringList);
    r.field("Overed_Open_guizi_stringList", &baseGuizi::Overed_Open_guizi_stringList);
    r.field("over_Aoto_close", &baseGuizi::over_Aoto_close);
    r.delayField("over_Aoto_time", &baseGuizi::over_Aoto_time);
    r.field("isCanClose", &baseGuizi::isCanClose);
    r.field("closeBtnClose", &baseGuizi::closeBtnClose);
    r.field("sceneInGame", &baseGuizi::sceneInGame);
    r.field("LevelInGame", &baseGuizi::LevelInGame);
    r.field("overChangeValue_inOtherScene", &baseGuizi::overChangeValue_inOtherScene);
    r.field("closeBtn", &baseGuizi::closeBtn);
    r.field("passButton", &baseGuizi::passButton);
    // Found on creation; an object without a return or skip button is common.
    ENG_CHILD(r, closeBtn, "return", eng::kOptional);
    ENG_CHILD(r, passButton, "pass", eng::kOptional);
    r.field("OverOpenOtherGUiziChildList", &baseGuizi::OverOpenOtherGUiziChildList);
    r.field("OverCloseOtherGUiziChildList", &baseGuizi::OverCloseOtherGUiziChildList);
    r.field("xiaoGameIdKey", &baseGuizi::xiaoGameIdKey);
    r.field("isInited", &baseGuizi::isInited);
    r.field("xiaoyouxiTime", &baseGuizi::xiaoyouxiTime);
    r.field("xiaoyouxiJiShi", &baseGuizi::xiaoyouxiJiShi);
    r.message("onOpen", &baseGuizi::onOpen);
    r.message("OtherCheck", &baseGuizi::OtherCheck);
    r.message("passButton_click", &baseGuizi::passButton_click);
    r.message("Click_base", &baseGuizi::Click_base);
}

namespace {

SQLManager& sql() { return SQLManager::GetInstance(); }
void playSound(const std::string& path) { audioManager::PlayEffect(path); }

// The live room registered as "scene" + number, when it belongs to the saved level.
scenePanel_common* liveRoom(int level, int scene) {
    // The name "scene5" carries no level, so the level is compared first; otherwise a step meant
    // for scene 5 of another level would change the room now loaded. Callers treat null as "save
    // only".
    auto* gsm = gameSceneManager::instance.get();
    if (!gsm || level != GameManager::GetInstance().GetCurLevel()) return nullptr;
    eng::GameObject* o = gsm->FindGlobalOBJ("scene" + std::to_string(scene));
    return o ? o->getComponent<scenePanel_common>() : nullptr;
}

} // namespace

// Gives all the numbers or none: "2,5,3" fills out with 2, 5 and 3, while one bad part empties it,
// reports the text and returns false. A text that splits into no parts also returns false, without
// a report. Callers still have to check how many numbers came back.
bool baseGuizi::parseInts(const eng::Component& who, const std::string& text, std::vector<int>& out, const char* what) {
    out.clear();
    for (const auto& part : Util::Split(text)) {
        try {
            size_t used = 0;
            const int v = std::stoi(part, &used);
            // stoi stops at the first character that is not a digit, so "3a" would pass as 3; used
            // is 1 and the size 2, which rejects it. The throw lands in the catch below, as does a
            // number too large for int.
            if (used != part.size()) throw std::invalid_argument(part);
            out.push_back(v);
        } catch (const std::exception&) {
            designerFault(who, std::string("bad number list in ") + what + ": \"" + text + "\"");
            out.clear();
            return false;
        }
    }
    return !out.empty();
}

// Zero stands for "not set", so values from the scene data are kept and a repeated call changes
// nothing once they are filled. With isItemPanelShow an unset scene stays 0.
void baseGuizi::setLevelInGame() {
    if (LevelInGame == 0) LevelInGame = GameManager::cur_level;
    if (sceneInGame == 0 && !isItemPanelShow) sceneInGame = GameManager::cur_scene;
}

void baseGuizi::awake() {
    // Comes first so that later saves and the default "scene" name in GetOBJ have their numbers.
    setLevelInGame();
    if (closeBtn)
        NewEventInterface::AddOnEvent(closeBtn.get(), eng::owned(this, [this](eng::GameObject* tr) { returnBtnClose(tr); }),
                                      "onClick");
    if (isCanClose) {
        auto close = eng::owned(this, [this](eng::GameObject* tr) { Click_base(tr); });
        NewEventInterface::AddOnEvent(&gameObject(), close, "onClick");
        if (auto* bg = gameObject().findChild("bg")) NewEventInterface::AddOnEvent(bg, close, "onClick");
    }
    isInited = true;
    initXiaoYouxiByOnEnable();
}

void baseGuizi::onEnable() {
    // While isInited is false this does nothing, as awake makes the same call itself once it has
    // set the flag.
    if (isInited) initXiaoYouxiByOnEnable();
}

// Closes the listed objects along with this one and saves them as closed, so they are not recorded
// as open once their opener is gone.
void baseGuizi::onDisable() {
    for (auto& ref : 关闭后页会关闭的物体列表) {
        eng::GameObject* o = ref.get();
        if (!o) continue;
        if (auto* other = o->getComponent<baseGuizi>(); other && !other->saveOpenInfoKey.empty())
            saveOpenState(*other, false);
        Util::SetActive(o, false);
    }
}

void baseGuizi::initXiaoYouxiByOnEnable() { showPassBtn(); }

void baseGuizi::showPassBtn() {
    // Without isCheck the skip button is shown at once; with it, only when the required steps are
    // saved as done.
    if (auto* p = passButton.get()) Util::SetActive(p, !isCheck || GetSaveData());
}

bool baseGuizi::GetCanOp() const { return isCheck ? GetSaveData() : true; }

// Every entry has to be done, and an empty list counts as done. An entry is "scene,index" in the
// current level or "level,scene,index": at level 2, "5,3" asks for level 2, scene 5, index 3,
// while "1,5,3" asks for level 1. A malformed entry counts as not done, which keeps the operation
// locked.
bool baseGuizi::GetSaveData() const {
    for (const auto& entry : checkStringList) {
        std::vector<int> v;
        if (!parseInts(*this, entry, v, "checkStringList") || (v.size() != 2 && v.size() != 3)) return false;
        const int level = v.size() == 2 ? GameManager::cur_level : v[0];
        const int scene = v.size() == 2 ? v[0] : v[1];
        const int index = v.back();
        if (sql().GetOverGuiZi(level, scene, index) <= 0) return false;
    }
    return true;
}

void baseGuizi::onOpen() { OtherCheck(); }
void baseGuizi::open_(int, eng::GameObject*) { OtherCheck(); }

// The key belongs to the other object, but level and scene are this object's own, so both are
// taken to be in the same room.
void baseGuizi::saveOpenState(baseGuizi& other, bool open) {
    sql().ChangeOPState(other.saveOpenInfoKey, LevelInGame, sceneInGame, open);
}

void baseGuizi::popIn(eng::GameObject& target) {
    auto* image = target.getComponent<eng::Image>();
    // Starts from nothing so that the tween has a size to grow from; this also recovers an object
    // that Click_base left at scale 0. The image ends at alpha 0.6, not fully opaque.
    target.transform().setLocalScale({0, 0, 1});
    if (image) {
        image->setAlpha(0);
        eng::Tweens::fade(*image, 0.6f, 0.4f);
    }
    eng::Tweens::scale(target, {1, 1, 1}, 0.5f).ease(eng::Ease::OutBack);
}

// Nothing here stops a second run, so an operation that must complete only once needs its own
// guard, such as isOver. Steps whose field is empty or 0 are skipped.
void baseGuizi::OtherCheck() {
    // Lets step 15 tell whether something run before it, such as an OverEvent subscriber, has
    // destroyed this object.
    eng::Ref<baseGuizi> self(this);
    // 1. The walkthrough page.
    if (OverChangeHelpPage != 0 && !MenuSeams::changeHelpPage(OverChangeHelpPage))
        designerFault(*this,
                      "攻略页超出范围: OverChangeHelpPage " + std::to_string(OverChangeHelpPage) +
                          " is not a walkthrough page of level " + std::to_string(GameManager::cur_level));
    // 2. A room step of another room, saved only.
    if (!overChangeValue_inOtherScene.empty()) {
        std::vector<int> v;
        if (parseInts(*this, overChangeValue_inOtherScene, v, "overChangeValue_inOtherScene") && v.size() == 3)
            sql().SaveOverGuiZi(v[0], v[1], v[2], 1);
    }
    // 3. Objects to open.
    for (auto& ref : 完成后要打开的物体列表) {
        eng::GameObject* o = ref.get();
        if (!o) continue;
        Util::SetActive(o, true);
        auto* other = o->getComponent<baseGuizi>();
        if (!other) continue;
        // Only an object the player can close again gets the animation; others appear at their own
        // scale.
        if (other->isCanClose || other->closeBtnClose) popIn(*o);
        // An empty openVoice plays "music/guizi"; "door" would play "music/door".
        if (other->playAudio) playSound(other->openVoice.empty() ? "music/guizi" : "music/" + other->openVoice);
        if (!other->saveOpenInfoKey.empty()) saveOpenState(*other, true);
    }
    // 4. Objects to close.
    for (auto& ref : 完成后要关闭的物体列表) {
        eng::GameObject* o = ref.get();
        if (!o) continue;
        if (auto* other = o->getComponent<baseGuizi>(); other && !other->saveOpenInfoKey.empty())
            saveOpenState(*other, false);
        Util::SetActive(o, false);
    }
    // 5. The view to notify.
    if (!CallObjName.empty() && !CallObj) GetOBJ();
    // 6. A room step by "level,scene,index", saved and raised in the live room.
    if (!CallOverMethodString.empty()) {
        std::vector<int> v;
        if (parseInts(*this, CallOverMethodString, v, "CallOverMethodString") && v.size() == 3) {
            // With "2,5,3" index 3 of scene 5 in level 2 is saved as 1, then the room is told
            // "Over3" if it is live. The save does not depend on the room, so the step holds for a
            // room that is not loaded.
            sql().SaveOverGuiZi(v[0], v[1], v[2], 1);
            if (auto* room = liveRoom(v[0], v[1])) room->ChangeValueToTrue("Over" + std::to_string(v[2]));
        }
    }
    // 7, 8. The notified room's steps.
    if (auto* call = CallObj.get()) {
        auto* room = call->getComponent<scenePanel_common>();
        if (room && !CallOverMethod.empty()) room->ChangeValueToTrue(CallOverMethod);
        // Index 0 means there is no step to reset.
        if (room && CallOverChange_flase_value_index != 0) room->ChangeValueToFlase(CallOverChange_flase_value_index);
        if (!room && (!CallOverMethod.empty() || CallOverChange_flase_value_index != 0))
            designerFault(*this, "CallObj \"" + call->name() + "\" is not a room; its step is not changed");
    }
    // 9, 10. Items given and consumed.
    if (auto* gsm = gameSceneManager::instance.get()) {
        // No scene object stands behind these items, hence the null first argument; they are given
        // before the others are used up.
        for (const auto& name : overGetItemNameList) gsm->getItem(nullptr, name, GetItemDontDestory, 1);
        for (const auto& name : overDesotryItemNameList) gsm->useItem(name, true);
    } else if (!overGetItemNameList.empty() || !overDesotryItemNameList.empty()) {
        eng::Log::debug("no level scene service: items not given or taken");
    }
    // 11, 12. Hotspots that may or may not open.
    applyHotspotList(Overed_Dont_Open_guizi_stringList, false);
    // Runs after the closing list, so a hotspot named in both ends with its button shown.
    applyHotspotList(Overed_Open_guizi_stringList, true);
    // 13. Closing the close-up after a delay.
    if (over_Aoto_close) {
        // Zero means no delay was chosen; the default is written to the field and stays for later
        // runs.
        if (over_Aoto_time == 0) over_Aoto_time = 0.3f;
        timerManager::GetInstance().addTimer(over_Aoto_time,
                                             eng::owned(this, [this](int id, eng::GameObject* obj) { aotoClose(id, obj); }),
                                             eng::Ref<eng::GameObject>(&gameObject()));
    }
    // 14. Subscribers.
    OverEvent.invoke();
    // 15. Hiding itself.
    if (完成后是否隐藏自己) {
        if (self) {
            Util::SetActive(&gameObject(), false);
        } else {
            eng::Log::warning("the completed object has been destroyed; it is not hidden");
        }
        if (!saveOpenInfoKey.empty()) sql().ChangeOPState(saveOpenInfoKey, LevelInGame, sceneInGame, false);
    }
    // 16, 17. Open states of other operations.
    saveOtherOpStates(OverOpenOtherGUiziChildList, true);
    // An operation named in both lists ends saved as closed, because this call comes second.
    saveOtherOpStates(OverCloseOtherGUiziChildList, false);
    // 18, 19. The cabinet of the notified view.
    cabinetStep(guiziPath, true);
    // When both paths are set, the state saved under GuiziName ends as closed, since both calls
    // write the same key.
    cabinetStep(Over_close_guiziPath, false);
}

// An entry such as "door,5,2" names the hotspot, then scene 5, then level 2, the reverse of the
// level-first order in the step fields. A bad entry is reported and skipped while the rest still
// apply.
void baseGuizi::applyHotspotList(const std::vector<std::string>& list, bool open) {
    for (const auto& entry : list) {
        const auto parts = Util::Split(entry);
        std::vector<int> sl;
        if (parts.size() != 3 || !parseInts(*this, parts[1] + "," + parts[2], sl, "a hotspot list")) {
            designerFault(*this, "bad hotspot entry \"" + entry + "\"; expected name,scene,level");
            continue;
        }
        const std::string& name = parts[0];
        if (open) {
            sql().addCanOpenName(name, sl[0], sl[1]);
        } else {
            sql().addDontCanOpenName(name, sl[0], sl[1]);
        }
        // The saved lists cover rooms that are not loaded; in a live room the button "btn_door" is
        // switched as well, so the change shows at once.
        if (auto* room = liveRoom(sl[1], sl[0]))
            if (auto* root = room->root.get()) Util::SetActive(root->findChild("btn_" + name), open);
    }
}

void baseGuizi::saveOtherOpStates(const std::vector<std::string>& list, bool open) {
    for (const auto& entry : list) {
        const auto parts = Util::Split(entry);
        if (parts.empty() || parts.size() > 3 || parts[0].empty()) {
            designerFault(*this, "bad open-state entry \"" + entry + "\"; expected op[,scene[,level]]");
            continue;
        }
        // Missing parts fall back to this object's own room: "op" uses its scene and level, "op,5"
        // scene 5 of its level, and "op,5,2" scene 5 of level 2.
        int scene = sceneInGame, level = LevelInGame;
        std::vector<int> v;
        if (parts.size() >= 2) {
            std::string rest = parts[1] + (parts.size() == 3 ? "," + parts[2] : "");
            if (!parseInts(*this, rest, v, "an open-state entry")) continue;
            scene = v[0];
            if (v.size() == 2) level = v[1];
        }
        sql().ChangeOPState(parts[0], level, scene, open);
    }
}

// An empty path skips the saving too, even with GuiziName set. Otherwise the state is saved before
// the object is looked up, so it is kept even when CallObj is unset or has nothing at that path.
void baseGuizi::cabinetStep(const std::string& path, bool open) {
    if (path.empty()) return;
    if (!GuiziName.empty()) sql().ChangeGuiZiState(GuiziName, LevelInGame, sceneInGame, open);
    eng::GameObject* call = CallObj.get();
    if (!call) return;
    if (eng::GameObject* target = call->find(path)) {
        Util::SetActive(target, open);
    } else {
        designerFault(*this, "请添加柜子物体--" + path);
    }
}

void baseGuizi::GetOBJ() {
    // The default is stored in the field: with sceneInGame 5 it becomes "scene5" and later calls
    // look up the same panel.
    if (CallObjName.empty()) CallObjName = "scene" + std::to_string(sceneInGame);
    // A CallObj that is already set survives a failed lookup; the fault is reported only when
    // there is none at all.
    if (eng::Transform* t = PanelManager::GetInstance().GetPanel(CallObjName)) CallObj = &t->gameObject();
    if (!CallObj) designerFault(*this, "没有找到需要调用的物体 " + CallObjName);
}

void baseGuizi::returnBtnClose(eng::GameObject*) {
    playSound("music/btnCommon");
    // Passes its own object, not the tapped button, because Click_base ignores anything else.
    Click_base(&gameObject());
}

void baseGuizi::Click_base(eng::GameObject* tr) {
    if (tr != &gameObject()) return;
    // The object stays active for the 0.3 seconds of shrinking and is switched off and saved as
    // closed only at the end. The fade below takes 0.25 seconds, so it finishes before that.
    eng::Tweens::scale(gameObject(), {0, 0, 1}, 0.3f).ease(eng::Ease::InBack).onComplete(eng::owned(this, [this] {
        gameObject().setActive(false);
        if (!saveOpenInfoKey.empty()) sql().ChangeOPState(saveOpenInfoKey, LevelInGame, sceneInGame, false);
    }));
    if (auto* image = gameObject().getComponent<eng::Image>()) eng::Tweens::fade(*image, 0, 0.25f);
}

void baseGuizi::passButton_click(eng::GameObject*) {
    const std::string key = "xiaoGamePass" + xiaoGameIdKey;
    // Once paid for, the skip completes again at no cost, ahead of the other checks. For
    // xiaoGameIdKey "7" the flag is "xiaoGamePass7".
    if (eng::Prefs::getInt(key, 0) == 1) return OtherCheck();
    if (xiaoGameIdKey.empty()) return;
    auto& gm = GameManager::GetInstance();
    // Checked before useGolds, so no gold is spent on a game whose required steps are still open.
    if (isCheck && !GetSaveData()) return gm.showTip(22);
    if (!gm.useGolds(10)) return offerVideoForGold();
    // Set before the completion runs, so the payment is already recorded when its steps take
    // effect.
    eng::Prefs::setInt(key, 1);
    OtherCheck();
}

// Closes by passing the container its own "return" child, as a tap on that button would. An active
// parent with a cabinet container is tried first and ends the search; otherwise an active
// grandparent with Event_guiziContl is used. If neither fits, nothing closes.
void baseGuizi::aotoClose(int, eng::GameObject* obj) {
    if (!obj) return;
    eng::GameObject* parent = obj->parent();
    if (parent && parent->activeInHierarchy()) {
        if (auto* c = cabinetContainerOf(*parent)) return c->Click(parent->findChild("return"));
    }
    eng::GameObject* grand = parent ? parent->parent() : nullptr;
    if (grand && grand->activeInHierarchy()) {
        if (auto* c = grand->getComponent<Event_guiziContl>()) c->Click(grand->findChild("return"));
    }
}
