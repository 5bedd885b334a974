/*
 * Fills one page of the task book from the saved task states. start() collects the tick nodes and
 * draws the page, and later enablings draw it again so that states raised in between appear. The
 * lists run in parallel by index and saveKey sets the number of rows; where another list is
 * shorter, at() gives null and that part of the row is skipped.
 */
#include "scenes/tasks/taskManager.h"

#include "core/texts/otherInfo.h"
#include "core/util/DesignerFault.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "scenes/tasks/taskKeys.h"

ENG_REGISTER(taskManager);

namespace {
void setChildShown(eng::GameObject* parent, const char* child, bool on) {
    if (eng::GameObject* c = parent ? parent->findChild(child) : nullptr) c->setActive(on);
}
void setChildText(eng::GameObject* parent, const char* child, const std::string& text) {
    eng::GameObject* c = parent ? parent->findChild(child) : nullptr;
    if (auto* t = c ? c->getComponent<eng::Text>() : nullptr) t->setText(text);
}
template <class T>
const T* at(const std::vector<T>& list, size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}
} // namespace

void taskManager::reflect(eng::Reflect<taskManager>& r) {
    r.field("imagerRoot", &taskManager::imagerRoot);
    r.field("TextRoot", &taskManager::TextRoot);
    r.field("saveKey", &taskManager::saveKey);
    r.field("tatils", &taskManager::tatils);
    r.field("infos", &taskManager::infos);
}

void taskManager::start() {
    okRoot.clear();
    // Children are taken in order, so child 0 of "ok" is the tick for saveKey[0].
    if (eng::GameObject* ok = gameObject().findChild("ok"))
        for (int i = 0; i < ok->childCount(); ++i) okRoot.emplace_back(ok->child(i));
    isInit = true;
    initTaskShow();
}

void taskManager::onEnable() {
    // Before start() okRoot is still empty, and a finished task would be reported as having no
    // tick.
    if (isInit) initTaskShow();
}

void taskManager::initTaskShow() {
    for (size_t i = 0; i < saveKey.size(); ++i) {
        eng::GameObject* stamps = at(imagerRoot, i) ? at(imagerRoot, i)->get() : nullptr;
        eng::GameObject* texts = at(TextRoot, i) ? at(TextRoot, i)->get() : nullptr;
        // Blanked first, because a task with an empty state leaves the loop body early and must
        // show neither stamp nor text.
        setChildShown(stamps, "ing", false);
        setChildShown(stamps, "end", false);
        setChildText(texts, "1", "");
        setChildText(texts, "2", "");
        const std::string state = taskKeys::state(saveKey[i]);
        if (state.empty()) continue;
        setChildText(texts, "1", at(tatils, i) ? otherInfo::getInfo(*at(tatils, i)) : "");
        setChildText(texts, "2", at(infos, i) ? otherInfo::getInfo(*at(infos, i)) : "");
        // "1" shows the "ing" stamp, "2" the tick and the "end" stamp; other non-empty states show
        // the texts alone.
        if (state == "1") setChildShown(stamps, "ing", true);
        if (state != "2") continue;
        if (const auto* tick = at(okRoot, i); tick && tick->get()) tick->get()->setActive(true);
        else designerFault(*this, "taskManager: no done tick for task " + std::to_string(i + 1) + " (" + saveKey[i] + ")");
        setChildShown(stamps, "end", true);
    }
}

void taskManager::regestKey() {
    for (const auto& key : saveKey) taskKeys::registerKey(key);
}
