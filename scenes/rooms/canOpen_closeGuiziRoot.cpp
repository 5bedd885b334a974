/*
 * Small room components: a container switched by its open and close buttons, an opener that acts
 * on being enabled, a filter of children by story event, and a view with a return button. The
 * container restores its own visibility in start, then that of the objects inside, and applies the
 * completion wiring last; later taps change and store the state.
 */
#include "scenes/rooms/canOpen_closeGuiziRoot.h"

#include "core/util/Util.h"
#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/audio/audioManager.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/guiziContl.h"

ENG_REGISTER(canOpen_closeGuiziRoot);
ENG_REGISTER(enterTX);
ENG_REGISTER(initEventno);
ENG_REGISTER(returnOnly);

void canOpen_closeGuiziRoot::reflect(eng::Reflect<canOpen_closeGuiziRoot>& r) {
    r.base<baseGuizi>();
    r.field("saveRootInfo", &canOpen_closeGuiziRoot::saveRootInfo);
    r.field("ContrlGuiziName", &canOpen_closeGuiziRoot::ContrlGuiziName);
    r.field("openOrCloseVoice", &canOpen_closeGuiziRoot::openOrCloseVoice);
    r.field("VoiceName", &canOpen_closeGuiziRoot::VoiceName);
}

namespace {} // namespace

// root and the close button appear together and the open button takes their place, so one button
// at a time is offered.
void canOpen_closeGuiziRoot::show(bool open) {
    Util::SetActive(root.get(), open);
    Util::SetActive(close_btn.get(), open);
    Util::SetActive(open_btn.get(), !open);
}

void canOpen_closeGuiziRoot::start() {
    close_btn = gameObject().findChild("close_btn");
    open_btn = gameObject().findChild("open_btn");
    root = gameObject().findChild("root");
    auto click = eng::owned(this, [this](eng::GameObject* tr) { Click(tr); });
    if (close_btn) NewEventInterface::AddOnEvent(close_btn.get(), click, "onClick");
    if (open_btn) NewEventInterface::AddOnEvent(open_btn.get(), click, "onClick");
    show(SQLManager::GetInstance().GetOPState(saveRootInfo, LevelInGame, sceneInGame, true));
    initChildRoot();
    OtherCheck();
}

void canOpen_closeGuiziRoot::Click(eng::GameObject* tr) {
    // Null is ruled out first, since a button that was not found is null as well and would
    // otherwise match.
    if (!tr || (tr != close_btn.get() && tr != open_btn.get())) return;
    const bool open = tr == open_btn.get();
    if (!saveOpenInfoKey.empty()) SQLManager::GetInstance().ChangeOPState(saveRootInfo, LevelInGame, sceneInGame, open);
    show(open);
    // A second object, if named, has its stored state follow this one's.
    if (!ContrlGuiziName.empty())
        SQLManager::GetInstance().ChangeGuiZiState(ContrlGuiziName, LevelInGame, sceneInGame, open);
    // A VoiceName of "door" plays music/door, an empty one music/guizi.
    if (openOrCloseVoice) audioManager::PlayEffect(VoiceName.empty() ? "music/guizi" : "music/" + VoiceName);
}

void canOpen_closeGuiziRoot::initChildRoot() {
    if (auto* r = root.get()) showChildrenByOpenState(*r, LevelInGame, sceneInGame, false);
}

void enterTX::onEnable() {
    if (auto* gsm = gameSceneManager::instance.get()) gsm->showPanel(str, true, false);
    // Switching itself off means the next activation runs onEnable again and opens the view once
    // more.
    gameObject().setActive(false);
}

void initEventno::onEnable() {
    auto& gm = GameManager::GetInstance();
    for (int i = 0; i < gameObject().childCount(); ++i) {
        eng::GameObject* c = gameObject().child(i);
        // Worked out anew on each enable, so an event finished in the meantime counts at the next
        // showing.
        Util::SetActive(c, gm.GetEventIsOk(c->name()));
    }
}

void returnOnly::start() {
    return_btn = gameObject().findChild("return");
    if (return_btn)
        NewEventInterface::AddOnEvent(return_btn.get(), eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }),
                                      "onClick");
}

void returnOnly::Click(eng::GameObject* tr) {
    if (!tr || tr != return_btn.get()) return;
    audioManager::PlayEffect("music/btnCommon");
    PanelManager::GetInstance().lastPanel(true, false);
}
