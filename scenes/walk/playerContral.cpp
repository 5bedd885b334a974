#include "scenes/walk/playerContral.h"

#include <cmath>

#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/time/time.h"
#include "engine/ui/pointer.h"

ENG_REGISTER(playerContral);
ENG_REGISTER(playerContral2);
ENG_REGISTER(playerContral3);
ENG_REGISTER(playerContral4);
ENG_REGISTER(playerContral5);

namespace {
constexpr float kDoubleTap = 2.0f;

} // namespace

float playerContralBase::getTownPos() const { return eng::Prefs::getFloat(street_.townKey, 0); }
void playerContralBase::setTownPos(float value) const { eng::Prefs::setFloat(street_.townKey, value); }
float playerContralBase::getPlayerPos() const { return eng::Prefs::getFloat(street_.playerKey, 0); }
void playerContralBase::setPlayerPos(float value) const { eng::Prefs::setFloat(street_.playerKey, value); }

float playerContralBase::playerX(float streetPos) const {
    // With the rule on, the character stands still from -450 upwards. The formula below would give
    // 460 at -450, and it gives 5105 at -5095.
    if (street_.leftEndRule && streetPos >= -450) return 466;
    return 10 - streetPos;
}

void playerContralBase::setUp() {
    eng::World& world = eng::Engine::current().world();
    if (eng::GameObject* ui = world.find("Canvas_ui")) {
        root = ui;
        canvas = ui->getComponent<eng::Canvas>();
    }
    scene = gameObject().parent();
    town = scene ? scene->findChild("obj") : nullptr;
    player = town ? town->find("colider/player") : nullptr;
    const float saved = getTownPos();
    // Zero is also what getTownPos returns when nothing is saved, so a saved 0 counts as unsaved
    // and the street opens at startPosX.
    const float p = saved != 0 ? saved : startPosX;
    if (eng::GameObject* t = town.get()) t->transform().setLocalX(p);
    dot1.kill();
    if (eng::GameObject* c = player.get()) {
        c->transform().setLocalX(playerX(p));
        dot1 = eng::Tweens::delay(*c, 0);
    }
}

bool playerContralBase::walkTo(float speed, eng::Ease playerEase) {
    if (PanelManager::isUiShow) return false;
    eng::GameObject* t = town.get();
    if (!t) return false;
    // The tap in canvas units: the interface canvas is centred on the origin.
    const float b = eng::Engine::current().ext<eng::PointerInput>().position().x;
    dot.kill();
    dot1.kill();
    const float p = t->transform().localPosition().x;
    const double duration = std::fabs(b) / speed;
    dot = eng::Tweens::moveLocalX(*t, p - b, duration).onKill(eng::owned(this, [this] { onWalkEnd(); }));
    setTownPos(p - b);
    if (eng::GameObject* c = player.get()) {
        dot1 = eng::Tweens::moveLocalX(*c, playerX(p - b), duration).ease(playerEase);
        c->transform().setLocalScale({b < 0 ? -100.0f : 100.0f, 100, 0});
    }
    isMove = true;
    return true;
}

void playerContral::awake() {
    setUp();
    if (eng::GameObject* c = player.get()) playerAni = c->getComponent<eng::Animator>();
    if (eng::Animator* ani = playerAni.get()) {
        ani->setInteger("type", playerType);
        ani->setTrigger("idel");
    }
}

void playerContral::onEnable() {
    if (!player) setUp();
    if (SQLManager::GetInstance().GetOverGuiZi(1, 27, 1) > 0) playerType = 2;
    if (eng::Animator* ani = playerAni.get()) ani->setInteger("type", playerType);
}

void playerContral::update() {
    if (!isClick) return;
    oneClick_to_twoClick_time += eng::Time::deltaTime();
    if (oneClick_to_twoClick_time < kDoubleTap) return;
    isClick = false;
    oneClick_to_twoClick_time = 0;
}

void playerContral::onMouseUpAsButton() {
    // A panel over the street takes the tap: nothing moves and no walk starts.
    if (PanelManager::isUiShow) return;
    // The time must be above 0, so an update has to pass between the taps. A second tap after 0.5
    // seconds runs; at 2 seconds update has dropped the first one, and the tap walks.
    const bool doubleTap = isClick && oneClick_to_twoClick_time > 0 && oneClick_to_twoClick_time < kDoubleTap;
    float speed = 100;
    if (doubleTap) {
        isClick = false;
        oneClick_to_twoClick_time = 0;
        speed = 200;
    } else {
        isClick = true;
    }
    // The old walk ends without its idle: a new one starts at once.
    dot.onKill(nullptr);
    if (eng::Animator* ani = playerAni.get()) ani->setTrigger(doubleTap ? "run" : "walk");
    walkTo(speed, eng::Ease::Linear);
}

void playerContral::onWalkEnd() {
    if (eng::Animator* ani = playerAni.get()) ani->setTrigger("idel");
}
