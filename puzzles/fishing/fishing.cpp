/*
 * Carries a fishing trip from the cast to the catch. FishController and diaoyu demand the rod,
 * playani1 runs the wait and lets bait change what opens after it, and diaoyuOver draws the result
 * and loads a messageFashShow box for it. The box stores the catch in Prefs when a button is
 * tapped, then hands its picture to flyToTong through the static instance. fashdaojishi is a
 * separate countdown that reveals a button. Timers are guarded by a timeID that is 0 when none
 * runs.
 */
#include "puzzles/fishing/fishing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

#include "core/util/DesignerFault.h"
#include "core/ads/AdvertisementManager.h"
#include "core/analytics/TDGManager.h"
#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/texts/otherInfo.h"
#include "core/timers/timerManager.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/statics.h"
#include "engine/object/world.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "scenes/hud/uiManager.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(FishController);
ENG_REGISTER(diaoyu);
ENG_REGISTER(playani1);
ENG_REGISTER(diaoyuOver);
ENG_REGISTER(messageFashShow);
ENG_REGISTER(flyToTong);
ENG_REGISTER(fashdaojishi);

eng::Ref<flyToTong> flyToTong::instance;
ENG_ON_RESET([] { flyToTong::instance = {}; });

namespace {
eng::GameObject* uiRoot() { return eng::Engine::current().world().find("Canvas_ui/Root"); }

template <class T>
T* childPart(eng::GameObject& o, const std::string& path) {
    eng::GameObject* c = o.find(path);
    return c ? c->getComponent<T>() : nullptr;
}
} // namespace

// --- FishController ---

void FishController::onEnable() {
    eng::Log::debug("查看钓鱼界面一共拥有的道具");
    uiManager* hud = uiManager::instance.get();
    if (!hud) return eng::Log::debug("FishController: no HUD");
    // Only an empty bar is filled from the inventory; filling it again on a later enable would add
    // the same items twice.
    if (hud->itemListName.empty())
        for (const auto& name : SQLManager::GetInstance().GetInventory())
            if (!name.empty()) hud->initAddItem(name);
    bool rod = false;
    for (const auto& name : hud->itemListName) {
        eng::Log::debug("拥有的道具" + name);
        rod = rod || name == fishing::kRod;
    }
    Util::SetActive(btn_fish.get(), rod);
}

// --- diaoyu ---

void diaoyu::awake() {
    baseGuizi::awake();
    if (eng::GameObject* click = gameObject().findChild("click"))
        NewEventInterface::AddOnEvent(click, eng::owned(this, [this](eng::GameObject* n) { Click(n); }), "onClick");
}

// The cast needs the rod in the bar, whatever shows the button.
void diaoyu::Click(eng::GameObject*) {
    uiManager* hud = uiManager::instance.get();
    const bool rod =
        hud && std::find(hud->itemListName.begin(), hud->itemListName.end(), fishing::kRod) != hud->itemListName.end();
    if (!rod) return eng::Log::debug("diaoyu: no fishing rod in the bar");
    if (GetCanOp()) onOpen();
}

// --- playani1 ---

void playani1::reflect(eng::Reflect<playani1>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, useQY, "放蚯蚓");
    r.delayField("time", &playani1::time);
    r.field("hasVoide", &playani1::hasVoide);
    r.field("voideName", &playani1::voideName);
    r.field("useQYTr1", &playani1::useQYTr1);
    r.field("useQYTr2", &playani1::useQYTr2);
}

void playani1::awake() {
    baseGuizi::awake();
    if (eng::GameObject* worm = useQY.get())
        NewEventInterface::AddOnEvent(worm, eng::owned(this, [this](eng::GameObject* n) { Click(n); }), "onClick");
    if (hasBaitSlots()) {
        // The first two entries are what opens without bait. They are kept here because Click()
        // overwrites them in the list and dody() has to put them back.
        olduseQYTr1 = 完成后要打开的物体列表[0];
        olduseQYTr2 = 完成后要打开的物体列表[1];
    } else {
        designerFault(*this, "playani1: " + gameObject().path() + " opens fewer than two objects; no bait");
    }
    // onEnable() may come before the two entries are saved; without this flag its dody() would
    // write the unsaved values over the list.
    isinit = true;
    dody();
}

void playani1::onEnable() {
    baseGuizi::onEnable();
    if (isinit) dody();
}

void playani1::onDestroy() {
    // The manager may already be gone at teardown, so its instance is tested before GetInstance()
    // is used. Cancelling keeps callbc() from being due on a destroyed object.
    if (timeID != 0 && timerManager::instance) timerManager::GetInstance().cancelTimer(timeID);
    timeID = 0;
}

// Begins a wait, or joins the one still running. The saved entries go back first, so bait used in
// one wait does not carry into the next.
void playani1::dody() {
    if (hasBaitSlots()) {
        完成后要打开的物体列表[0] = olduseQYTr1;
        完成后要打开的物体列表[1] = olduseQYTr2;
    }
    // awake() and the enable around it can both get here, and the view may be enabled again in
    // mid-wait; the running timer then goes on, with no second timer or sound.
    if (timeID == 0) {
        timeID =
            timerManager::GetInstance().addTimer(time,
                                                 eng::owned(this, [this](int id, eng::GameObject* o) { callbc(id, o); }));
        if (hasVoide) audioManager::PlayEffect("music/" + voideName);
    }
    Util::SetActive(useQY.get(), hasBaitSlots() && SQLManager::GetInstance().GetItemCount(fishing::kWorm) != 0);
}

void playani1::Click(eng::GameObject*) {
    // Hidden at once, so that repeated taps do not spend more worms.
    Util::SetActive(useQY.get(), false);
    if (!hasBaitSlots()) return;
    if (auto* scenes = gameSceneManager::instance.get()) scenes->useItem(fishing::kWorm, true);
    // The swap is made while the wait runs, ahead of the OtherCheck() call in callbc() that ends
    // it.
    完成后要打开的物体列表[0] = useQYTr1;
    完成后要打开的物体列表[1] = useQYTr2;
}

void playani1::callbc(int, eng::GameObject*) {
    // Cleared before anything opens: the timer has fired, so a later enable must be able to start
    // a new one and onDestroy() has nothing to cancel.
    timeID = 0;
    Util::SetActive(useQY.get(), false); // the bait is for the wait that has just ended
    // A standard exception from the opening is logged here and does not travel on into the timer
    // code that called.
    try {
        if (GetCanOp()) OtherCheck();
    } catch (const std::exception& e) {
        eng::Log::debug(std::string("playani1: the wait's end failed: ") + e.what());
    }
}

// --- diaoyuOver ---

void diaoyuOver::reflect(eng::Reflect<diaoyuOver>& r) {
    r.base<baseGuizi>();
    r.field("itemNameList", &diaoyuOver::itemNameList);
    r.field("itemImageList", &diaoyuOver::itemImageList);
    r.field("掉落概率", &diaoyuOver::掉落概率);
    r.check(&diaoyuOver::checkData);
}

namespace {
// Above the highest draw every weight catches alike, so the draw takes any larger one as this.
constexpr float kMaxWeight = 100;

std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A weight as the draw counts it: 0 for a negative one, at most kMaxWeight.
double drawWeight(float w) {
    // Written as !(w > 0) so that a NaN counts as 0 too; a test for w <= 0 would let it through.
    if (!(w > 0)) return 0;
    return std::min(w, kMaxWeight);
}
} // namespace

bool diaoyuOver::checkData(eng::DataCheck& c) {
    // The three lists are read side by side, so the shortest sets how many entries exist; pick()
    // makes the same cut.
    const size_t n = std::min({itemNameList.size(), itemImageList.size(), 掉落概率.size()});
    if (itemNameList.size() != n || itemImageList.size() != n || 掉落概率.size() != n)
        c.warn("掉落概率",
               std::to_string(itemNameList.size()) + " names, " + std::to_string(itemImageList.size()) + " pictures and " +
                   std::to_string(掉落概率.size()) + " weights; only the first " + std::to_string(n) +
                   " entries can be caught");
    bool catchable = false;
    // Weights beyond the first n are corrected as well, but only those within n can make the data
    // catchable.
    for (size_t i = 0; i < 掉落概率.size(); ++i) {
        float& w = 掉落概率[i];
        const std::string entry = "entry " + std::to_string(i) + " weighs ";
        if (w < 0) {
            c.warn("掉落概率", entry + number(w) + ", below 0; taken as 0");
            w = 0;
        } else if (w > kMaxWeight) {
            c.warn("掉落概率",
                   entry + number(w) + ", above " + std::to_string(static_cast<int>(kMaxWeight)) +
                       " (it catches every draw that reaches it); taken as " + std::to_string(static_cast<int>(kMaxWeight)));
            w = kMaxWeight;
        }
        if (i < n && w > 0) catchable = true;
    }
    if (!catchable) return c.refuse("掉落概率", "no entry has a weight above 0; nothing could ever be caught");
    return true;
}

// Returns the entry a draw falls on, or -1 when the draw lies beyond the weights. With weights 30
// and 20, r = 29 gives entry 0; r = 30 leaves 0 after the first, and 20 > 0 gives entry 1; r = 50
// leaves 20, then 20 > 20 fails and nothing is caught.
int diaoyuOver::pick(int r) const {
    const size_t n = std::min({itemNameList.size(), itemImageList.size(), 掉落概率.size()});
    double left = r;
    for (size_t i = 0; i < n; ++i) {
        const double w = drawWeight(掉落概率[i]);
        if (w > left) return static_cast<int>(i);
        // Just the whole part is taken off, so the remainder stays a whole number: with weight
        // 2.5, r = 2 is caught, and r = 3 moves on with 1 left.
        left -= std::trunc(w);
    }
    return -1;
}

void diaoyuOver::onEnable() {
    baseGuizi::onEnable();
    const int caught = pick(eng::Random::range(1, 100));
    if (caught < 0) {
        // The empty sprite is what tells the box that nothing was caught, so a catchable entry
        // needs a picture name.
        showMessage(otherInfo::getInfo(524), otherInfo::getInfo(525), "", "", false);
    } else {
        const auto i = static_cast<size_t>(caught);
        // The first kFishKinds entries count as fish and get the double button; reordering the
        // lists changes which ones do.
        showMessage(otherInfo::getInfo(517), otherInfo::getInfo(526), itemImageList[i], itemNameList[i],
                    caught < fishing::kFishKinds);
    }
    // Draws are counted whether or not they catch, and the event carries the same new total that
    // is stored.
    const int count = eng::Prefs::getInt("fishingCount", 0);
    TDGManager::GetInstance().OnEvent("钓鱼", std::map<std::string, int>{{"次数", count + 1}});
    eng::Prefs::setInt("fishingCount", count + 1);
    onOpen();
}

void diaoyuOver::showMessage(const std::string& title, const std::string& message, const std::string& sprite,
                             const std::string& itemName, bool isFish) {
    // One box at a time: while an earlier one still exists, a further result is not shown.
    if (messageShowObj) return;
    messageShowObj = PanelManager::GetInstance().LoadOther("Prefabs/public/messageFashBox", uiRoot());
    eng::GameObject* box = messageShowObj.get();
    auto* show = box ? box->getComponent<messageFashShow>() : nullptr;
    if (!show) return designerFault(*this, "diaoyuOver: the result box template is missing");
    show->showMessage(title, message, sprite, itemName, isFish);
}

// --- messageFashShow ---

void messageFashShow::reflect(eng::Reflect<messageFashShow>& r) {
    r.field("getBtn", &messageFashShow::getBtn);
    r.field("doubleGetBtn", &messageFashShow::doubleGetBtn);
    r.field("closeBtn", &messageFashShow::closeBtn);
    r.field("root", &messageFashShow::root);
    r.field("haveToot", &messageFashShow::haveToot);
    r.field("noRoot", &messageFashShow::noRoot);
    r.message("onClick", &messageFashShow::onClick);
}

void messageFashShow::awake() {
    eng::GameObject* have = haveToot.get();
    itemImage = have ? childPart<eng::Image>(*have, "image") : nullptr;
    Tatilmessage = childPart<eng::Text>(gameObject(), "root/message1");
    if (eng::GameObject* none = noRoot.get()) noText = none->getComponent<eng::Text>();
    if (have) haveText = have->getComponent<eng::Text>();
    if (eng::GameObject* r = root.get()) {
        // Starts at zero size so the tween to 1 makes the box pop up.
        r->transform().setLocalScale({0, 0, 1});
        eng::Tweens::scale(*r, 1, 0.4).ease(eng::Ease::OutBack);
    }
    // The buttons share one onClick() on this object, which tells them apart by comparing the
    // tapped object.
    for (eng::GameObject* b : {getBtn.get(), doubleGetBtn.get(), closeBtn.get()})
        if (b) EventInterface::AddOnEvent(b, &gameObject(), "onClick", "onClick");
}

void messageFashShow::showMessage(const std::string& title, const std::string& message, const std::string& sprite,
                                  const std::string& itemName, bool isFish) {
    if (eng::Text* t = Tatilmessage.get()) t->setText(title);
    const bool caught = !sprite.empty();
    Util::SetActive(haveToot.get(), caught);
    Util::SetActive(noRoot.get(), !caught);
    if (caught) {
        if (eng::Text* t = haveText.get()) t->setText(message);
        if (eng::Image* im = itemImage.get()) {
            im->setSprite(sprite);
            im->setNativeSize();
        }
        hasFash = true;
        // Kept as the Prefs key under which addCatch() stores the catch.
        ItemName = itemName;
    } else if (eng::Text* t = noText.get()) {
        t->setText(message);
    }
    Util::SetActive(getBtn.get(), caught);
    Util::SetActive(closeBtn.get(), !caught);
    Util::SetActive(doubleGetBtn.get(), isFish);
    // With the double button shown the plain one moves to -80 to make room; alone it sits at 0.
    if (eng::GameObject* get = getBtn.get()) get->transform().setLocalX(isFish ? -80.0f : 0.0f);
}

void messageFashShow::addCatch(const std::string& name, int pieces) {
    // -1 stands for a key not stored yet. Adding 2 to an absent key must give 2, not 1; with 3
    // held it gives 5.
    const int held = eng::Prefs::getInt(name, -1);
    eng::Prefs::setInt(name, held == -1 ? pieces : held + pieces);
}

void messageFashShow::onClick(eng::GameObject* button) {
    audioManager::PlayEffect("music/btnCommon");
    // Once the box has begun to close, a second tap pays nothing and closes nothing again.
    if (closing_ || !button) return;
    if (button == getBtn.get()) {
        addCatch(ItemName, 1);
        return close();
    }
    if (button == closeBtn.get()) return close();
    if (button != doubleGetBtn.get()) return;
    eng::Ref<messageFashShow> me(this);
    const std::string name = ItemName;
    // The callback is not bound to the box's life, so it carries its own copy of the name and a
    // flag shared by repeated calls. Reading ItemName through the box would fail once the box is
    // gone.
    auto paid = std::make_shared<bool>(false);
    // The reward counts once, even when the box went away while the video played.
    AdvertisementManager::ShowRewardVideo(eng::unowned([me, name, paid] {
        if (*paid || (me && me->closing_)) return;
        *paid = true;
        addCatch(name, 2);
        if (me) me->close();
    }));
}

void messageFashShow::close() {
    // Set before the closing tween, as the buttons can still be tapped during its 0.3 seconds.
    closing_ = true;
    auto finish = eng::owned(this, [this] {
        flyToTong* bucket = flyToTong::instance.get();
        // The picture is passed on before the destroy, because itemImage belongs to this box. With
        // no catch or no bucket the box simply goes.
        if (bucket && hasFash && itemImage) bucket->show(itemImage->sprite);
        gameObject().world()->destroy(&gameObject());
    });
    eng::GameObject* r = root.get();
    // Without a root there is no tween to wait for, so the end runs directly.
    if (!r) return finish();
    eng::Tweens::scale(*r, 0, 0.3).ease(eng::Ease::InBack).onComplete(finish);
}

// --- flyToTong ---

void flyToTong::awake() {
    baseGuizi::awake();
    instance = this;
    myImage = childPart<eng::Image>(gameObject(), "im");
    // The resting place must be read before the first flight; init() returns the image there.
    if (eng::Image* im = myImage.get()) oldPos = im->gameObject().transform().localPosition();
    isInit = true;
}

// Grows the picture to 1.5 in 0.2 seconds, then moves and shrinks it to 0.3 in 0.5, hides it,
// resets it and calls onOpen(). The steps look the image up again, since it may vanish between
// them.
void flyToTong::show(const std::string& sprite) {
    eng::Image* im = myImage.get();
    if (!im) return designerFault(*this, "flyToTong: no image \"im\"");
    im->setSprite(sprite);
    im->setNativeSize();
    eng::GameObject& o = im->gameObject();
    o.setActive(true); // shown from the start: tweens of hidden objects do not run here
    eng::Tweens::scale(o, 1.5f, 0.2).onComplete(eng::owned(this, [this] {
        eng::Image* img = myImage.get();
        if (!img) return;
        eng::GameObject& g = img->gameObject();
        g.setActive(true);
        // This is a local position used in the image's own local space, so the target should share
        // the image's parent coordinates. With no target the picture shrinks in place.
        const eng::Vec3 to = target ? target->transform().localPosition() : oldPos;
        eng::Tweens::moveLocal(g, to, 0.5);
        // The end hangs on the shrink alone; the move takes the same 0.5 seconds, so keep the two
        // equal or init() will cut the move short.
        eng::Tweens::scale(g, 0.3f, 0.5).onComplete(eng::owned(this, [this] {
            // Hidden before init(), so the picture is not seen jumping back to its start.
            if (eng::Image* i = myImage.get()) i->gameObject().setActive(false);
            init();
            onOpen();
        }));
    }));
}

void flyToTong::init() {
    eng::Image* im = myImage.get();
    if (!im) return;
    im->gameObject().transform().setLocalScale({1, 1, 1});
    im->gameObject().transform().setLocalPosition(oldPos);
}

// --- fashdaojishi ---

void fashdaojishi::reflect(eng::Reflect<fashdaojishi>& r) {
    r.field("time", &fashdaojishi::time);
    r.field("btn_GetFish", &fashdaojishi::btn_GetFish);
}

void fashdaojishi::awake() {
    infoText = childPart<eng::Text>(gameObject(), "Text");
    // init() sets timeID to 0, so it has to run before showTime() stores a new one.
    init();
    showTime();
    isinit = true;
}

void fashdaojishi::onEnable() {
    // A timer started before awake() would have its id wiped by init(), and a second one would
    // then run beside it.
    if (isinit) showTime();
}

void fashdaojishi::onDestroy() {
    if (timeID != 0 && timerManager::instance) timerManager::GetInstance().cancelTimer(timeID);
    timeID = 0;
}

void fashdaojishi::init() {
    if (eng::Text* t = infoText.get()) t->setText("");
    curTime = 0;
    timeID = 0;
}

void fashdaojishi::showTime() {
    // Enabling the view in mid-count leaves the running countdown alone; after it has ended,
    // timeID is 0 and the count starts afresh.
    if (timeID != 0) return;
    timeID = timerManager::GetInstance().addTimer(0, 1, eng::owned(this, [this](int, eng::GameObject*) { tick(); }));
}

// With time = 3 the ticks write 3, 2 and 1; the fourth writes 0, but in the same call reveals the
// button and blanks the text through init().
void fashdaojishi::tick() {
    if (eng::Text* t = infoText.get()) t->setText(otherInfo::getInfo(528) + "(" + std::to_string(time - curTime) + ")");
    if (curTime < time) {
        ++curTime;
        return;
    }
    // The timer repeats until cancelled, and this must come before init() forgets its id.
    timerManager::GetInstance().cancelTimer(timeID);
    Util::SetActive(btn_GetFish.get(), true);
    init();
}
