/*
 * Walks the player along a street by sliding the backdrop, town, the opposite way. The arrow
 * buttons and the stick only set isMove, isLift and isRun; move() reads them each frame and
 * walkStep() shifts the town between RightMax and LiftMax, calling showTip() at an end. The
 * position is stored under seaveDataKey, and unsaved_ marks a change that flushPosition() has yet
 * to write. scene4Playercontl derives its limits from the barriers already cleared and answers at
 * them with talks or a change of scene.
 */
#include "scenes/walk/NewplayerContl.h"

#include <cmath>

#include "core/input/NewEventInterface.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(NewplayerContl);
ENG_REGISTER(scene4Playercontl);

namespace {
constexpr const char* kAllTownKey = "allTownKey";
constexpr float kWalkSpeed = 150;

void fadeFirstChild(eng::GameObject* button) {
    eng::GameObject* first = button && button->childCount() > 0 ? button->child(0) : nullptr;
    if (auto* image = first ? first->getComponent<eng::Image>() : nullptr) image->setAlpha(0.4f);
}
} // namespace

void NewplayerContl::reflect(eng::Reflect<NewplayerContl>& r) {
    ENG_FIELD(r, town);
    ENG_FIELD(r, player);
    ENG_FIELD(r, seaveDataKey);
    ENG_FIELD(r, startPosX);
    ENG_FIELD(r, LiftMax);
    ENG_FIELD(r, RightMax);
    ENG_CHILD(r, liftBtn, "Lift");
    ENG_CHILD(r, rightBtn, "right");
    ENG_CHILD(r, runBtn, "run");
    ENG_CHILD(r, walkBtn, "walk");
}

// Collects the position keys in one comma-separated preference: with "a" stored, key "b" gives
// "a,b". A key already found in the text is not added again.
void NewplayerContl::addKey(const std::string& key) {
    const std::string all = eng::Prefs::getString(kAllTownKey);
    if (all.empty()) return eng::Prefs::setString(kAllTownKey, key);
    if (all.find(key) == std::string::npos) eng::Prefs::setString(kAllTownKey, all + "," + key);
}

void NewplayerContl::awake() {
    addKey(seaveDataKey);
    const std::pair<eng::Ref<eng::GameObject>*, eng::Vec3> places[] = {{&liftBtn, {-474.8f, -235.8f, 0}},
                                                                       {&rightBtn, {-344.43f, -235.8f, 0}},
                                                                       {&runBtn, {359, -235.8f, 0}},
                                                                       {&walkBtn, {359, -235.8f, 0}}};
    for (auto& [ref, at] : places) {
        eng::GameObject* button = ref->get();
        if (!button) continue;
        button->setActive(false);
        button->transform().setLocalPosition(at);
        fadeFirstChild(button);
    }
    // Places the town and the player before isInit lets move() run.
    initData();
    for (eng::GameObject* b : {liftBtn.get(), rightBtn.get()}) {
        if (!b) continue;
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* n) { onDown(n); }), "onDown");
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* n) { onUp(n); }), "onUp");
    }
    for (eng::GameObject* b : {runBtn.get(), walkBtn.get()})
        if (b) NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* n) { Click(n); }), "onClick");
    isInit = true;
}

void NewplayerContl::updatePlayerType() {
    // A positive result selects type 2; otherwise the present type stays, so this call does not
    // take type 2 away again.
    playerType = SQLManager::GetInstance().GetOverGuiZi(1, 27, 1) > 0 ? 2 : playerType;
    if (eng::Animator* ani = playerAni.get()) {
        // Set before the trigger, so the idle transition already sees the new type.
        ani->setInteger("type", playerType);
        ani->setTrigger("idle");
    }
}

void NewplayerContl::initData() {
    if (eng::GameObject* p = player.get()) playerAni = p->getComponent<eng::Animator>();
    const float saved = getTownPos();
    // 0 stands for nothing saved, so a street without a key or a stored position opens at
    // startPosX.
    setTownX(saved != 0 ? saved : startPosX);
    if (eng::GameObject* p = player.get()) p->transform().setLocalX(10);
    updatePlayerType();
}

void NewplayerContl::onEnable() {
    // Picks up a type gained while the street was hidden.
    if (isInit) updatePlayerType();
}

void NewplayerContl::update() { move(); }

// A walk keeps its position in the backdrop while it goes on and saves it every few seconds, when it
// stops, when the street is left and when the game quits or leaves the screen: not one committed
// write per frame, and a game killed mid-walk loses at most the last few seconds.
void NewplayerContl::onDisable() {
    // Without this the street would walk on by itself when shown again.
    isMove = false;
    flushPosition();
}
void NewplayerContl::onDestroy() { flushPosition(); }
void NewplayerContl::onApplicationQuit() { flushPosition(); }
void NewplayerContl::onApplicationFocus(bool focused) {
    if (!focused) flushPosition();
}
void NewplayerContl::onApplicationPause(bool paused) {
    if (paused) flushPosition();
}
void NewplayerContl::flushPosition() {
    sinceSave_ = 0;
    // Makes repeated calls cheap: when onDestroy() follows onDisable(), the second finds nothing
    // left to write.
    if (!unsaved_) return;
    unsaved_ = false;
    setTownPos(townX());
}

void NewplayerContl::onDown(eng::GameObject* node) {
    // While a walk is going on, pressing the other arrow does not turn it; releasing either arrow
    // stops it.
    if (isMove || !node) return;
    isMove = true;
    isLift = node->name() == "Lift";
}

void NewplayerContl::onUp(eng::GameObject*) { MoveOver(); }
void NewplayerContl::MoveOver() {
    isMove = false;
    flushPosition();
}

void NewplayerContl::StartMove(float value) {
    isMove = true;
    // The size of value only chooses between walk and run; walkStep() sets the distance. With
    // JoystickManager's default speed of 10, a frame of 0.02 s and a full sideways drag, value is
    // 0.2 and the player runs; at half power it is 0.1 and he walks. Since value contains the
    // frame time, the threshold shifts with the frame rate.
    isRun = std::fabs(value) > 0.15f;
    // Negative is left; 0 counts as right.
    isLift = value < 0;
}

void NewplayerContl::changeState(const std::string& name) {
    eng::Animator* ani = playerAni.get();
    // Called every frame, so the trigger is set only while the current state's name lacks the
    // wanted one; otherwise the animation would keep being triggered.
    if (!ani || ani->currentState().find(name) != std::string::npos) return;
    ani->setTrigger(name);
}

float NewplayerContl::getTownPos() const { return seaveDataKey.empty() ? 0 : eng::Prefs::getFloat(seaveDataKey, 0); }

void NewplayerContl::setTownPos(float value) {
    if (!seaveDataKey.empty()) eng::Prefs::setFloat(seaveDataKey, value);
}

float NewplayerContl::townX() const {
    const eng::GameObject* t = town.get();
    return t ? t->transform().localPosition().x : 0;
}

void NewplayerContl::setTownX(float x) {
    if (eng::GameObject* t = town.get()) t->transform().setLocalX(x);
}

void NewplayerContl::move() {
    if (!isInit || !town) return;
    // Standing still needs no save timer, because MoveOver() has already written the position.
    if (!isMove) return changeState("idle");
    walkStep();
    sinceSave_ += eng::Time::deltaTime();
    if (sinceSave_ >= kSaveEvery) flushPosition();
}

void NewplayerContl::walkStep() {
    changeState(isRun ? "run" : "walk");
    // Set before the limits, since a clamp below can move the town and return early.
    unsaved_ = true;
    const float a = isRun ? 2.0f : 1.0f;
    const float pos = townX();
    // Walking left raises the town's x, so LiftMax is the upper bound and RightMax the lower. A
    // limit stops only the direction that leads past it; turning round falls through to the step.
    // The check comes before the step, so a step may overshoot and the next walking frame pulls it
    // back.
    if (pos >= LiftMax) {
        setTownX(LiftMax);
        if (isLift) return showTip(LiftMax);
    }
    // Read again, as the clamp above may have moved the town.
    if (townX() <= RightMax) {
        setTownX(RightMax);
        if (!isLift) return showTip(RightMax);
    }
    const float s = isLift ? -kWalkSpeed : kWalkSpeed;
    // The negative x scale mirrors the player to face left.
    if (eng::GameObject* p = player.get()) p->transform().setLocalScale({isLift ? -100.0f : 100.0f, 100, 0});
    const float dt = eng::Time::deltaTime();
    const float current = townX();
    const float target = current - a * dt * s;
    // At 0.02 s a walking frame gives 1 * 0.02 * 150 = 3, capped to 1, so the full 3 units are
    // covered. Below 1/150 s the factor falls under 1: at 0.005 s the step is 0.75 and the factor
    // 0.75, which moves 0.5625. Running doubles a, so there the cap holds down to 1/300 s.
    const float factor = std::min(1.0f, a * dt * kWalkSpeed);
    setTownX(current + (target - current) * factor);
    unsaved_ = true;
}

void scene4Playercontl::reflect(eng::Reflect<scene4Playercontl>& r) {
    r.base<NewplayerContl>();
    r.field("time", &scene4Playercontl::time);
}

void scene4Playercontl::awake() {
    // Runs first to place the town; the limits are then set before the first step can test them.
    NewplayerContl::awake();
    changeCheck();
}

void scene4Playercontl::update() {
    // Replaces the base update(), so the walk has to be driven from here. The barriers are looked
    // at again about once a second, which lets the street open up while the player is in it.
    move();
    time += eng::Time::deltaTime();
    if (time < 1) return;
    time = 0;
    changeCheck();
}

// A missing barrier counts as still standing.
bool scene4Playercontl::isOK(const std::string& name) const {
    const eng::GameObject* t = town.get();
    const eng::GameObject* barrier = t ? t->find("scene/" + name) : nullptr;
    return barrier && !barrier->activeSelf();
}

void scene4Playercontl::changeCheck() {
    // "btn_6" alone decides the right end. On the left, "btn_5" counts only once "btn_2" is gone:
    // with just "btn_5" cleared the limit stays at -4603.
    RightMax = isOK("btn_6") ? -15058.0f : -5365.0f;
    if (isOK("btn_2") && isOK("btn_5")) LiftMax = -638;
    else if (isOK("btn_2")) LiftMax = -3665;
    else LiftMax = -4603;
}

void scene4Playercontl::showTip(float limit) {
    // The limit itself tells which end was reached, so these cases must match the numbers in
    // changeCheck(). -15058 has no case and the player simply stops there.
    switch (static_cast<int>(limit)) {
    case -5365: return GameManager::GetInstance().showTalk(115, nullptr, "Canvas_ui/Root");
    case -4603:
    case -3665: return GameManager::GetInstance().showTalk(114, nullptr, "Canvas_ui/Root");
    case -638: {
        // Steps 2 units inside the limit, and MoveOver() saves that before the scene changes.
        // Saved at -638, the player would come back standing on the limit, and the first step left
        // would lead straight out again.
        setTownX(-640);
        unsaved_ = true;
        MoveOver();
        if (auto* scenes = gameSceneManager::instance.get()) scenes->showPanel("scene23", true, true);
        return;
    }
    default: return;
    }
}
