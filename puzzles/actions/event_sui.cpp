/*
 * Collects pieces into one item. Each show reveals the picture named like the selected object and
 * hands over to check, which finishes once no picture under "root" is hidden. The pictures' active
 * flags are the only record of progress, while the pieces used up come from the name stem and
 * count, so the two sets have to match.
 */
#include "puzzles/actions/event_sui.h"

#include <algorithm>

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(event_sui);

void event_sui::reflect(eng::Reflect<event_sui>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, btn_return, "return11");
    r.field("ContainsName", &event_sui::ContainsName);
    r.field("GetItemName", &event_sui::GetItemName);
    r.field("useItemCount", &event_sui::useItemCount);
    r.message("show", &event_sui::show);
}

void event_sui::awake() {
    baseGuizi::awake();
    if (auto* b = btn_return.get())
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click11(tr); }), "onClick");
    warnOnMismatch();
}

// The first check waits for the first frame: by then the view is on the panel stack, so going
// back leaves this view and not the one below it.
void event_sui::start() { show(); }

// A stem of "p" with a count of 3 gives p1, p2 and p3; a count of 0 gives an empty list.
std::vector<std::string> event_sui::pieceNames() const {
    std::vector<std::string> names;
    for (int i = 1; i <= useItemCount; ++i) names.push_back(ContainsName + std::to_string(i));
    return names;
}

// Both lists are sorted so that the order of the children does not matter, while a missing, extra
// or doubled name does. It only logs; the view works on regardless.
void event_sui::warnOnMismatch() const {
    std::vector<std::string> pictures;
    if (eng::GameObject* root = gameObject().findChild("root"))
        for (int i = 0; i < root->childCount(); ++i) pictures.push_back(root->child(i)->name());
    auto pieces = pieceNames();
    std::sort(pictures.begin(), pictures.end());
    std::sort(pieces.begin(), pieces.end());
    if (pictures == pieces) return;
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& n : v) s += (s.empty() ? "" : ",") + n;
        return s;
    };
    eng::Log::warning("\"" + gameObject().name() + "\": the pieces " + join(pieces) +
                      " differ from the pictures under root: " + join(pictures));
}

void event_sui::show() {
    if (completed_) return;
    auto* gsm = gameSceneManager::instance.get();
    eng::GameObject* sel = gsm ? gsm->GetSelectOBJ() : nullptr;
    eng::GameObject* root = gameObject().findChild("root");
    // The stem may sit anywhere in the selected name, but the picture is looked up by the full
    // name. The piece stays in the inventory until the set is complete.
    if (sel && root && !ContainsName.empty() && sel->name().find(ContainsName) != std::string::npos)
        Util::SetActive(root->findChild(sel->name()), true);
    check();
}

void event_sui::check() {
    eng::GameObject* root = gameObject().findChild("root");
    // Without the child count test, an empty root would pass the loop below and complete at once.
    if (completed_ || !root || root->childCount() == 0) return;
    for (int i = 0; i < root->childCount(); ++i)
        if (!root->child(i)->activeSelf()) return;
    auto* gsm = gameSceneManager::instance.get();
    if (!gsm) return eng::Log::debug("no level scene service: the pieces of \"" + gameObject().name() + "\" stay apart");
    // Set before the calls below, so that a show or check arriving during them does nothing.
    // Without the scene service it stays false, and a later show can still complete.
    completed_ = true;
    eng::Ref<event_sui> self(this);
    for (const auto& name : pieceNames()) gsm->useItem(name, true);
    Util::SetActive(root, false);
    gsm->getItem(gameObject().findChild("key"), GetItemName, false, 1);
    // Giving the item may end this view's life, so no member is touched before this test.
    if (!self) return;
    onOpen();
    // Fetched anew because onOpen has run since the first lookup.
    if (auto* g = gameSceneManager::instance.get()) g->lastPanel(false, false);
}

void event_sui::Click11(eng::GameObject*) {
    audioManager::PlayEffect("music/btnCommon");
    if (auto* gsm = gameSceneManager::instance.get()) gsm->lastPanel(false, false);
}
