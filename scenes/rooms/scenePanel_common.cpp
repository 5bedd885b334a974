/*
 * Runs a room view against the object-state store. On enabling, the room becomes the current scene
 * and fades in; start then finds the named children, binds the hotspot taps and calls initData,
 * which later enables repeat. Taps go through Click to gameSceneManager, which opens the view
 * named in str. Puzzle steps come in by method name through ChangeValueToTrue, and Over saves the
 * flag, sets it in memory and informs the listeners. Store entries are addressed by level and
 * scene number, so Cur_scene must be right before the room is enabled.
 */
#include "scenes/rooms/scenePanel_common.h"

#include <sstream>

#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "core/audio/audioManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(scenePanel_common);

namespace {

SQLManager& sql() { return SQLManager::GetInstance(); }

} // namespace

void scenePanel_common::reflect(eng::Reflect<scenePanel_common>& r) {
    r.field("Cur_scene", &scenePanel_common::Cur_scene);
    r.field("root", &scenePanel_common::root);
    r.field("noEventList", &scenePanel_common::noEventList);
    r.field("nextLevel", &scenePanel_common::nextLevel);
    // Slot 0 stays unused, so the field number equals the array index: "str4" is str[4].
    for (int i = 1; i <= kHotspots; ++i) r.field("str" + std::to_string(i), &scenePanel_common::str, static_cast<size_t>(i));
    for (int i = 1; i <= 22; ++i)
        if (i < 7 || i > 9)
            r.field("valueChange" + std::to_string(i), &scenePanel_common::valueChange, static_cast<size_t>(i));
    // The room's methods by name: the whitelist of ChangeValueToTrue.
    r.message("Over1", &scenePanel_common::Over1);
    r.message("Over2", &scenePanel_common::Over2);
    r.message("Over3", &scenePanel_common::Over3);
    r.message("Over4", &scenePanel_common::Over4);
    r.message("Over5", &scenePanel_common::Over5);
    r.message("Over6", &scenePanel_common::Over6);
    r.message("Over10", &scenePanel_common::Over10);
    r.message("Over11", &scenePanel_common::Over11);
    r.message("Over12", &scenePanel_common::Over12);
    r.message("Over13", &scenePanel_common::Over13);
    r.message("Over14", &scenePanel_common::Over14);
    r.message("Over15", &scenePanel_common::Over15);
    r.message("Over16", &scenePanel_common::Over16);
    r.message("Over17", &scenePanel_common::Over17);
    r.message("Over18", &scenePanel_common::Over18);
    r.message("Over19", &scenePanel_common::Over19);
    r.message("Over20", &scenePanel_common::Over20);
    r.message("Over21", &scenePanel_common::Over21);
    r.message("OverEvent1", &scenePanel_common::OverEvent1);
    r.message("OverEvent2", &scenePanel_common::OverEvent2);
    r.message("OverEvent3", &scenePanel_common::OverEvent3);
    r.message("OverEvent4", &scenePanel_common::OverEvent4);
    r.message("OverEvent5", &scenePanel_common::OverEvent5);
    r.message("openDoor", &scenePanel_common::openDoor);
    r.message("openMask", &scenePanel_common::openMask);
    r.message("heidShowOBJ", &scenePanel_common::heidShowOBJ);
}

void scenePanel_common::awake() {
    // A room with no root assigned searches its own children instead.
    if (!root) root = &gameObject();
    std::string name = gameObject().name();
    // Instantiated copies are registered under the plain name: "scene7(Clone)" becomes "scene7",
    // the key that lookups by room name use.
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at);
    if (auto* gsm = gameSceneManager::instance.get()) gsm->registerGlobalOBJ(name, &gameObject());
}

void scenePanel_common::onEnable() {
    // Views opened over this room read GameManager::cur_scene to find their saved states, so it
    // has to follow the room that was enabled last.
    GameManager::cur_scene = Cur_scene;
    GameManager::GetInstance().SetCurScene(Cur_scene);
    fadeIn();
    // On the first enable the hotspots and item groups are not looked up yet; start makes that
    // first initData call itself.
    if (isInit) initData();
}

void scenePanel_common::start() {
    eng::GameObject* r = rootNode();
    for (int i = 1; i <= kHotspots; ++i) btn[static_cast<size_t>(i)] = r->findChild("btn_" + std::to_string(i));
    showOBJ = r->findChild("showOBJ");
    maskObj = gameObject().findChild("mask");
    // A mask drawn as a UI image covers the room, so it must not catch the taps meant for the
    // hotspots below it.
    if (auto* m = maskObj.get(); m && !m->getComponent<eng::SpriteRenderer>())
        if (auto* image = m->getComponent<eng::Image>()) image->raycastTarget = false;
    // The item groups must be found before initData, which walks through them.
    init();
    initStr();
    for (int i = 1; i <= kHotspots; ++i)
        if (auto* b = btn[static_cast<size_t>(i)].get())
            NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    initData();
    // The listed hotspots stay visible but lose their tap receiver. This has to follow the binding
    // loop above, since that loop binds every hotspot it finds.
    for (const auto& n : Util::Split(noEventList)) {
        eng::GameObject* b = r->findChild("btn_" + n);
        if (!b) continue;
        if (auto* receiver = b->getComponent<NewEventInterface>()) eng::Engine::current().world().destroyImmediate(receiver);
    }
    isInit = true;
}

void scenePanel_common::onDisable() {
    eng::GameObject* m = maskObj.get();
    if (!m) return;
    if (auto* sr = m->getComponent<eng::SpriteRenderer>()) {
        // The running fade is stopped first, otherwise it could go on changing the alpha after it
        // is put back to opaque.
        eng::Tweens::kill(*m);
        sr->color.a = 1;
    } else if (auto* image = m->getComponent<eng::Image>()) {
        eng::Tweens::kill(*m);
        image->setAlpha(1);
    }
}

void scenePanel_common::fadeIn() {
    if (!maskObj) maskObj = gameObject().findChild("mask"); // the first enable comes before the set-up
    eng::GameObject* m = maskObj.get();
    if (!m) return;
    Util::SetActive(m, true);
    // The callback keeps a Ref to the mask and not the room itself, so it does not depend on this
    // component when the fade ends.
    eng::Ref<eng::GameObject> mask(m);
    auto hide = [mask] { Util::SetActive(mask.get(), false); };
    if (auto* sr = m->getComponent<eng::SpriteRenderer>()) {
        // Each entry starts from opaque black and clears over one second, after which the mask is
        // switched off.
        sr->color = {0, 0, 0, 1};
        eng::Tweens::fade(*sr, 0, 1.0).onComplete(hide);
    } else if (auto* image = m->getComponent<eng::Image>()) {
        image->color = {0, 0, 0, 1};
        eng::Tweens::fade(*image, 0, 1.0).onComplete(hide);
    }
}

void scenePanel_common::init() {
    for (int i = 1; i <= 8; ++i) sceneOBJ[static_cast<size_t>(i)] = rootNode()->findChild("sceneOBJ" + std::to_string(i));
}

void scenePanel_common::initStr() {
    for (int i = 1; i <= kHotspots; ++i) {
        // 7, 8 and 9 get no default name. Click relies on this for 9, where an empty name means
        // going back.
        if (i == 7 || i == 8 || i == 9) continue;
        auto& s = str[static_cast<size_t>(i)];
        // Names set in the data win; otherwise hotspot 4 of scene 3 opens "s3_guizi4".
        if (s.empty()) s = "s" + std::to_string(Cur_scene) + "_guizi" + std::to_string(i);
    }
}

void scenePanel_common::Click(eng::GameObject* tr) {
    NewClickBtn = tr;
    if (!tr) return;
    const std::string& name = tr->name();
    int n = 0;
    // A tap counts by identity or by name, so another object called "btn_5" also acts as hotspot
    // 5. Anything else leaves n at 0 and is ignored.
    for (int i = 1; i <= kHotspots; ++i)
        if (btn[static_cast<size_t>(i)].get() == tr || name == "btn_" + std::to_string(i)) n = i;
    auto* gsm = gameSceneManager::instance.get();
    if (n == 0) return;
    // Hotspot 21 is the way out of the level. It is handled before the check on gsm because it
    // does not need the scene service.
    if (n == 21) return GameManager::passLevel(nextLevel);
    if (!gsm) {
        eng::Log::debug("no level scene service: hotspot " + name + " does nothing");
        return;
    }
    const std::string& view = str[static_cast<size_t>(n)];
    if (n == 9 && view.empty()) return gsm->lastPanel(true, false);
    // Only the views behind hotspots 7 and 8 are opened with aotodestory set.
    gsm->showPanel(view, true, n == 7 || n == 8);
}

void scenePanel_common::ChangeValueToTrue(const std::string& OverMethod) {
    const auto* hs = typeInfo().handlers(OverMethod);
    if (hs)
        for (const auto& h : *hs)
            if (h.kind == eng::ArgKind::None) return h.call(*this, {});
    designerFault(*this, "the room has no step method \"" + OverMethod + "\"");
}

void scenePanel_common::ChangeValueToFlase(int index) {
    sql().SaveOverGuiZi(GameManager::cur_level, Cur_scene, index, 0);
    // The store takes any index, but the member and the event exist only for numbers that pass
    // hasFlag; changeValueEvent repeats that check itself.
    if (hasFlag(index)) isOver[static_cast<size_t>(index)] = false;
    changeValueEvent(index, false);
}

void scenePanel_common::Over(int n) {
    sql().SaveOverGuiZi(GameManager::cur_level, Cur_scene, n, 1);
    // The flag is set before the listeners run, so one that asks GetOver already gets true. The
    // number is not checked here: the OverN wrappers pass only valid ones.
    isOver[static_cast<size_t>(n)] = true;
    valueChange[static_cast<size_t>(n)].invoke(true);
}

void scenePanel_common::changeValueEvent(int index, bool value) {
    if (hasFlag(index)) valueChange[static_cast<size_t>(index)].invoke(value);
}

void scenePanel_common::openDoor() {
    if (auto* gsm = gameSceneManager::instance.get()) gsm->lastPanel(false, true);
    audioManager::PlayEffect("music/openDoor");
    // Opening the door swaps hotspot 20 for 21, the one whose tap passes the level.
    Util::SetActive(btn[20].get(), false);
    Util::SetActive(btn[21].get(), true);
}

void scenePanel_common::openMask() {
    Util::SetActive(maskObj.get(), true);
    // The mask blinks on for 0.3 seconds; heidMask has the timer's callback signature and ignores
    // both arguments.
    timerManager::GetInstance().addTimer(0.3f,
                                         eng::owned(this, [this](int id, eng::GameObject* obj) { heidMask(id, obj); }));
}

void scenePanel_common::heidMask(int, eng::GameObject*) { Util::SetActive(maskObj.get(), false); }

void scenePanel_common::heidShowOBJ(const std::string& names) {
    if (names.empty() || !showOBJ) return;
    // The named children of showOBJ are only ever switched on here.
    for (const auto& n : Util::Split(names)) Util::SetActive(showOBJ->findChild(n), true);
}

void scenePanel_common::showHotspots(const std::string& list, bool show) {
    // "-1" and the empty string both stand for no hotspots. Other entries are bare numbers, so 12
    // means "btn_12".
    if (list == "-1" || list.empty()) return;
    for (const auto& n : Util::Split(list)) Util::SetActive(rootNode()->findChild("btn_" + n), show);
}

void scenePanel_common::changeOpenGuizi(const std::string& list) { showHotspots(list, true); }
void scenePanel_common::changeDontOpenGuizi(const std::string& list) { showHotspots(list, false); }

std::string scenePanel_common::GetItemIndex(const std::string& s) {
    const auto first = s.find('_');
    // Returns the part between the first two underscores: "a_12_b" gives "12", "s3_guizi4" gives
    // "guizi4", and text without an underscore comes back whole.
    if (first == std::string::npos) return s;
    const auto second = s.find('_', first + 1);
    return s.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void scenePanel_common::initData() {
    const int level = GameManager::cur_level;
    const int scene = Cur_scene;
    // 1. Done flags.
    for (int i = 1; i <= kHotspots; ++i) {
        // Only a stored 1 counts as done; the numbers 7 to 9 have no flag to fill.
        const int v = sql().GetOverGuiZi(level, scene, i);
        if (hasFlag(i)) isOver[static_cast<size_t>(i)] = v == 1;
    }
    eng::GameObject* r = rootNode();
    // 2. Cabinets and what lies in them.
    if (auto* cabinets = r->findChild("openGuiziRoot")) {
        for (int c = 0; c < cabinets->childCount(); ++c) {
            eng::GameObject* cab = cabinets->child(c);
            Util::SetActive(cab, sql().GetGuiZiState(cab->name(), level, scene) > 0);
            for (int k = 0; k < cab->childCount(); ++k) {
                eng::GameObject* item = cab->child(k);
                // Items inside cabinets are keyed with scene and level: "key" in scene 2 of level
                // 1 is looked up as "key_2_1". A collected item is hidden.
                const std::string key = item->name() + "_" + std::to_string(scene) + "_" + std::to_string(level);
                Util::SetActive(item, !sql().GetGetItemState(key, level));
            }
        }
    }
    // 3. Event flags.
    for (int i = 1; i <= 4; ++i) eventOver[static_cast<size_t>(i)] = sql().GetOverEvent(level, scene, i) == 1;
    // 4. Items put into place.
    for (int g = 1; g <= 8; ++g) {
        eng::GameObject* group = sceneOBJ[static_cast<size_t>(g)].get();
        if (!group) continue;
        for (int k = 0; k < group->childCount(); ++k) {
            eng::GameObject* item = group->child(k);
            // Placed items are only switched on; one with no saved placement keeps the state it
            // has in the scene.
            if (sql().GetPutItemState(item->name(), level, scene)) Util::SetActive(item, true);
        }
    }
    // 5. Loose items.
    if (auto* loose = r->findChild("getItemRoot"))
        for (int k = 0; k < loose->childCount(); ++k) {
            eng::GameObject* item = loose->child(k);
            // Loose items are looked up by their bare name, unlike those in cabinets.
            Util::SetActive(item, !sql().GetGetItemState(item->name(), level));
        }
    // 6. Hotspots that may and may not open.
    changeOpenGuizi(sql().GetAllCanOpenName(level, scene));
    // Applied last, so a hotspot on both lists ends up hidden.
    changeDontOpenGuizi(sql().GetAllDontCanOpenName(level, scene));
}
