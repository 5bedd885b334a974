// The game state's openers of the shared popups.
#include <memory>

#include "core/state/GameManager.h"
#include "core/panels/PanelManager.h"
#include "core/seams/PopupSeams.h"
#include "core/messages/messageBoxHaveCB.h"
#include "core/messages/messageShow.h"
#include "core/messages/showTipPanel.h"
#include "core/timers/timerManager.h"
#include "engine/base/statics.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"

eng::Ref<eng::GameObject> GameManager::messageShowObj;
eng::Ref<eng::GameObject> GameManager::messageHaveCBObj;
eng::Ref<eng::GameObject> GameManager::tipPanelOBJ;
eng::Ref<eng::GameObject> GameManager::tipPanelNewOBJ;
eng::Ref<eng::GameObject> GameManager::talkPanelOBJ;
eng::Ref<eng::GameObject> GameManager::SelePanelOBJ;
eng::Ref<eng::GameObject> GameManager::helpPanelOBJ;
eng::Ref<eng::GameObject> GameManager::NoNetPanelOBJ;

// These references are static members, so no GameManager instance takes them along when it goes;
// the reset empties all eight. A new static popup reference needs its own line here.
ENG_ON_RESET([] {
    GameManager::messageShowObj.reset();
    GameManager::messageHaveCBObj.reset();
    GameManager::tipPanelOBJ.reset();
    GameManager::tipPanelNewOBJ.reset();
    GameManager::talkPanelOBJ.reset();
    GameManager::SelePanelOBJ.reset();
    GameManager::helpPanelOBJ.reset();
    GameManager::NoNetPanelOBJ.reset();
});

namespace {

// Looked up by path on each call instead of being cached, so a scene change can't leave an old
// pointer behind.
eng::GameObject* uiRoot() { return eng::Engine::current().world().find("Canvas_ui/Root"); }
eng::GameObject* panelRoot() { return eng::Engine::current().world().find("Canvas_scene/PanelRoot"); }
// The HUD node, or the UI root outside a level.
eng::GameObject* hudOrRoot() {
    eng::GameObject* hud = PopupSeams::hudNode();
    return hud ? hud : uiRoot();
}
// Gives a popup the HUD's own parent, which makes it a sibling of the HUD and not a child as
// hudOrRoot does. It falls back to the UI root when there is no HUD or the HUD has no parent.
eng::GameObject* hudParentOrRoot() {
    eng::GameObject* hud = PopupSeams::hudNode();
    return hud && hud->parent() ? hud->parent() : uiRoot();
}

// The one way the openers here load a prefab. The result can be null, so callers that go on to use
// the popup test it first.
eng::GameObject* open(const char* path, eng::GameObject* parent) {
    return PanelManager::GetInstance().LoadOther(path, parent);
}

} // namespace

// ---- message boxes ----------------------------------------------------------------------------

void GameManager::showMessageFirst() {
    if (messageShowObj) return;
    eng::GameObject* box = open("Prefabs/public/messageBox", uiRoot());
    if (!box) return;
    messageShowObj = box;
    // Loaded ahead of need and hidden; the next showMessage finds the reference set and takes its
    // reuse path.
    box->setActive(false);
}

void GameManager::showMessage(const std::string& tatil, const std::string& message, int messageType) {
    eng::GameObject* box = messageShowObj.get();
    if (!box) {
        box = open("Prefabs/public/messageBox", uiRoot());
        if (!box) return;
        messageShowObj = box;
        if (auto* m = box->getComponent<messageShow>()) m->showMessage(tatil, message, messageType);
        return;
    }
    // Reuse path: the box may be hidden, so it is activated before it is filled. It also still has
    // its old place among its siblings, so popups opened since would cover it without the last
    // step.
    box->setActive(true);
    if (auto* m = box->getComponent<messageShow>()) m->showMessage(tatil, message, messageType);
    box->setParent(box->parent(), false); // in front of its siblings
}

void GameManager::showMessageHaveCB(const std::string& tatil, const std::string& message, const std::string& btnText,
                                    std::function<void()> cb) {
    if (messageHaveCBObj) return;
    eng::GameObject* box = open("Prefabs/public/messageBoxHaveCB", uiRoot());
    if (!box) return;
    // Set before the box is filled, because this reference is what turns away a second call while
    // the box lives.
    messageHaveCBObj = box;
    if (auto* m = box->getComponent<messageBoxHaveCB>()) m->showMessage(tatil, message, btnText, std::move(cb));
}

// ---- toasts -----------------------------------------------------------------------------------

void GameManager::showTip(int id) {
    // Loads the toast only when none is alive; otherwise the same one gets the new id. The load
    // can fail and store null, hence the second test.
    if (!tipPanelOBJ) tipPanelOBJ = open("Prefabs/public/tipPanel", uiRoot());
    if (eng::GameObject* toast = tipPanelOBJ.get())
        if (auto* t = toast->getComponent<showTipPanel>()) t->showTalk(id);
}

// Uses its own prefab, component and reference, so it neither reuses nor replaces the toast of the
// other overload. If the toast or its component is missing, cb is dropped without running.
void GameManager::showTip(int id, float showTime, std::function<void()> cb) {
    if (!tipPanelNewOBJ) tipPanelNewOBJ = open("Prefabs/public/tipPanel_new", uiRoot());
    if (eng::GameObject* toast = tipPanelNewOBJ.get())
        if (auto* t = toast->getComponent<showTipPanel_new>()) t->showTalk(id, showTime, std::move(cb));
}

void GameManager::showSelep(int id, float time) {
    open("Prefabs/public/sleepPanel", uiRoot());
    // The callback has to be built before addTimer returns the timer's id, so the id travels in a
    // shared cell filled in afterwards. Capturing a plain int by value would hand on 0.
    auto timer = std::make_shared<int>(0);
    *timer = timerManager::GetInstance().addTimer(time, eng::owned(this, [timer, id](int, eng::GameObject*) {
                                                      // The game state is fetched again when the timer
                                                      // fires, and nothing happens if it is gone. For
                                                      // showSelep(5, t) this calls showTipOBJ(timer id,
                                                      // 5), which ends in showTip(5).
                                                      if (GameManager* g = instance.get()) g->showTipOBJ(*timer, id);
                                                  }));
}

void GameManager::showTipOBJ(int, int tipId) { showTip(tipId); }

// ---- dialogue ---------------------------------------------------------------------------------

void GameManager::showTalk(int id, std::function<void()> CB, const std::string& root) {
    if (talkPanelOBJ) return;
    // root is an object path looked up in the current world, so the caller chooses where the talk
    // panel hangs.
    eng::GameObject* panel = open("Prefabs/public/talkPanel", eng::Engine::current().world().find(root));
    if (!panel) return;
    talkPanelOBJ = panel;
    PopupSeams::talkPanelShow(*panel, id, std::move(CB));
}

// Has no guard like showTalk's: each call opens another panel, and SelePanelOBJ names the latest
// one that loaded.
void GameManager::showSele(int id, std::function<void(int)> CB, int seleNumb) {
    eng::GameObject* panel = open("Prefabs/public/selePanel", uiRoot());
    if (!panel) return;
    SelePanelOBJ = panel;
    PopupSeams::selePanelShow(*panel, id, std::move(CB), seleNumb);
}

// ---- other panels -----------------------------------------------------------------------------

void GameManager::showStore() { open("Prefabs/public/storePanel", uiRoot()); }

// Opens a panel on every call and overwrites the reference, under the HUD if there is one.
// reqHelp12 differs twice: it does nothing while a help panel lives, and it always uses the UI
// root.
void GameManager::reqHelp() { helpPanelOBJ = open("help/helpPanel", hudOrRoot()); }

void GameManager::reqHelp12() {
    if (helpPanelOBJ) return;
    helpPanelOBJ = open("help/helpPanel", uiRoot());
}

void GameManager::showDead(int toscreen, int talkId, const std::string& st1, float flo) {
    if (eng::GameObject* screen = open("Prefabs/public/BlackScreen", panelRoot()))
        PopupSeams::blackScreenShow(*screen, toscreen, talkId, st1, flo);
}

void GameManager::showGetCoinPanel(int coinCount, int getNum, std::function<void()> onPaid) {
    // The counts don't go to a panel instance, so they can be set before one exists. onPaid does
    // need the instance and is dropped if the load fails.
    PopupSeams::setGetCoinPanelCounts(coinCount, getNum);
    if (eng::GameObject* panel = open("Prefabs/public/getCoinPanel", uiRoot()))
        PopupSeams::getCoinPanelOnPaid(*panel, std::move(onPaid));
}

void GameManager::showSDPanel() { open("Prefabs/public/ADPanel", uiRoot()); }
void GameManager::showNoAdsPanel() { open("Prefabs/public/NoAdsPanel", uiRoot()); }
void GameManager::showVoicePanel() { open("Prefabs/public/voicePanel", uiRoot()); }
void GameManager::showPJPanel() { open("Prefabs/public/PJPanel", hudOrRoot()); }
void GameManager::showMailPanel() { open("Prefabs/public/MailPanel", hudParentOrRoot()); }
void GameManager::ShowWhellSurfPanel() { open("Prefabs/public/WhellSurfPanel", hudParentOrRoot()); }

void GameManager::showUpdataSJ() {
    if (UpdataSJ) return;
    UpdataSJ = open("Prefabs/public/UpdataSJ", uiRoot());
}

void GameManager::showNoNetPanel(int id, eng::GameObject*) {
    // The id must equal NetTimeId, so a call from a superseded timer is ignored: with NetTimeId 7,
    // a call with id 6 does nothing. A reachable network or a panel that is still open also ends
    // it here.
    if (id != NetTimeId || eng::Services::device().reachable() || NoNetPanelOBJ) return;
    NoNetPanelOBJ = open("Prefabs/public/NoNetPanel", uiRoot());
}

bool GameManager::checkInChina() const {
    return eng::Prefs::getInt("hasInit", 0) == 0 && Language() == GameLanguage::Chinese;
}

void GameManager::showInChina() { open("Prefabs/public/gotoChina", uiRoot()); }

// Records the answer in "isInChina" either way, 0 or 1, and opens the panel only for 1. Both
// parameters are ignored.
void GameManager::showChinaPanel(int, eng::GameObject*) {
    if (!checkInChina()) {
        eng::Prefs::setInt("isInChina", 0);
        return;
    }
    eng::Prefs::setInt("isInChina", 1);
    showInChina();
}
