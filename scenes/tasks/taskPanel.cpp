/*
 * Runs the task book from its pop-in to its closing. start() sends the three buttons to Click(),
 * counts the finished tasks over the keys of the pages and shows their share. Both ways out end in
 * closeBook(), whose closing_ flag makes Click() ignore what follows while the panel shrinks.
 * PanelManager::isUiShow is raised in start() and dropped in onDestroy(), so it also covers the
 * closing animation.
 */
#include "scenes/tasks/taskPanel.h"

#include "core/util/Util.h"
#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/events/EventCenterManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/panels/PopupAnim.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "scenes/tasks/taskKeys.h"
#include "scenes/tasks/taskManager.h"

ENG_REGISTER(taskPanel);

namespace {
constexpr const char* kFirstIn = "taskPanel_FirstIn";
} // namespace

void taskPanel::reflect(eng::Reflect<taskPanel>& r) {
    r.field("page", &taskPanel::page);
    r.field("text", &taskPanel::text);
    r.field("新手引导", &taskPanel::新手引导);
    r.field("引导1", &taskPanel::引导1);
    r.field("引导2", &taskPanel::引导2);
    r.field("知道了", &taskPanel::知道了);
    r.field("退出引导", &taskPanel::退出引导);
    r.message("Click", &taskPanel::Click);
}

int taskPanel::percent(int done, int total) {
    // Guards the division. The result is cut, not rounded: 2 of 3 gives 200 / 3 = 66, so 100 needs
    // every task done. long long keeps done * 100 from overflowing.
    if (total <= 0 || done < 0) return 0;
    return static_cast<int>(static_cast<long long>(done) * 100 / total);
}

void taskPanel::start() {
    close_btn = gameObject().find("root/close");
    root = gameObject().find("root");
    PanelManager::isUiShow = true;
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    for (const auto& b : {close_btn, 知道了, 退出引导})
        NewEventInterface::AddOnEvent(b.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
    int done = 0, total = 0;
    for (const auto& p : page) {
        taskManager* m = p.get();
        if (!m) continue;
        for (const auto& key : m->saveKey) {
            ++total;
            // Adds 1 for state "2" and 0 for others; a task merely under way counts in total
            // alone.
            done += taskKeys::state(key) == "2";
        }
    }
    eng::Log::debug(std::to_string(done) + "," + std::to_string(total));
    if (text) text->setText(std::to_string(percent(done, total)) + "%");
    // The default 1 shows the tutorial to a player with nothing stored.
    Util::SetActive(新手引导.get(), eng::Prefs::getInt(kFirstIn, 1) == 1);
}

void taskPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void taskPanel::onDisable() { AdvertisementManager::HideBanner(); }
void taskPanel::onDestroy() { PanelManager::isUiShow = false; }

void taskPanel::Click(eng::GameObject* node) {
    if (!node || closing_) return;
    if (node == close_btn.get()) {
        audioManager::PlayEffect("music/btnCommon");
        return closeBook();
    }
    if (node == 知道了.get()) {
        Util::SetActive(引导1.get(), false);
        Util::SetActive(引导2.get(), true);
        return;
    }
    if (node != 退出引导.get()) return;
    // Stored only by this button, so leaving through close_btn brings the tutorial back next time.
    eng::Prefs::setInt(kFirstIn, 0);
    audioManager::PlayEffect("music/btnCommon");
    EventCenterManager::Instance().TriggerEvent(EventName::Guide_TaskBoos_Close);
    closeBook();
}

void taskPanel::closeBook() {
    closing_ = true;
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), 0.4);
}
