/*
 * Wipes the player's progress while keeping the tips and gold, and runs the confirmation popup
 * that starts it. A wipe raises a flag in the preferences, clears the preferences, deletes the
 * object-state store and lowers the flag. The popup grows in on start, accepts one tap, wipes if
 * that was the yes button, then shrinks and destroys itself.
 */
#include "core/store/reData.h"

#include <algorithm>
#include <mutex>
#include <sstream>

#include "core/audio/audioManager.h"
#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "core/util/DesignerFault.h"
#include "engine/base/log.h"
#include "engine/storage/database.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"

using eng::Prefs;

ENG_REGISTER(reData);

// Both numbers must be read before deleteAll removes them; one that was absent comes back as a
// stored 0.
void reData::clearPreferenceData() {
    const int tips = Prefs::getInt("TipsCount", 0);
    const int gold = Prefs::getInt("goldCount", 0);
    Prefs::deleteAll();
    Prefs::setInt("TipsCount", tips);
    Prefs::setInt("goldCount", gold);
}

namespace {
// The preference step in one transaction: a kill inside it can neither lose the gold and tips nor
// drop the wipe flag while the store still holds progress.
void preferenceStep() {
    std::lock_guard lock(eng::Database::mutex());
    auto db = eng::Database::shared();
    eng::Transaction tx(*db);
    if (!tx.ok()) eng::Log::warning("reData: the preference step runs without a transaction");
    reData::clearPreferenceData();
    // The clearing has just removed the flag with everything else, so it is set again inside the
    // same transaction.
    Prefs::setInt(reData::kFlag, 1);
    if (tx.ok() && !tx.commit()) eng::Log::error("reData: the preference step could not be committed");
}

// Steps run by their numeric value, so reordering WipeStep reorders the wipe.
void wipe(int storePasses) {
    for (int i = 0; i < reData::kWipeSteps; ++i) reData::runWipeStep(static_cast<reData::WipeStep>(i), storePasses);
}
} // namespace

void reData::runWipeStep(WipeStep step, int storePasses) {
    switch (step) {
    case WipeStep::RaiseFlag: Prefs::setInt(kFlag, 1); break;
    case WipeStep::Preferences: preferenceStep(); break;
    case WipeStep::Store:
        for (int i = 0; i < std::max(1, storePasses); ++i) SQLManager::GetInstance().DeleAll();
        break;
    case WipeStep::LowerFlag: Prefs::deleteKey(kFlag); break;
    }
}

void reData::ClearAllDataReal() { wipe(1); }

void reData::clearAllData() { wipe(std::max(1, GameManager::Max_level)); }

// The preference named by data holds a comma list of other keys. With "a,b" in it, a and b are
// deleted first and the list itself last, so it still names the keys if the work stops midway.
void reData::deleKeysData(const std::string& data) {
    const std::string keys = Prefs::getString(data, "");
    if (!keys.empty()) {
        std::stringstream ss(keys);
        std::string k;
        while (std::getline(ss, k, ',')) Prefs::deleteKey(k);
    }
    Prefs::deleteKey(data);
}

// ---- the confirmation popup ------------------------------------------------------------------

void reData::start() {
    root = gameObject().find("root");
    close_btn = gameObject().find("root/close");
    cancel_btn = gameObject().find("root/quxiao");
    YES_btn = gameObject().find("root/yes");
    if (!root || !close_btn || !cancel_btn || !YES_btn)
        designerFault(*this, "reData: the popup misses root/close, root/quxiao or root/yes");
    if (eng::GameObject* r = root.get()) {
        r->transform().setLocalScale({0, 0, 0});
        eng::Tweens::scale(*r, 1.f, kAnimTime).ease(eng::Ease::OutBack);
    }
    for (eng::GameObject* b : {close_btn.get(), cancel_btn.get(), YES_btn.get()})
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tapped) { Click(tapped); }), "onClick");
}

void reData::Click(eng::GameObject* tr) {
    if (closing_ || !tr) return; // one answer per popup
    closing_ = true;
    // Runs at the tap, before the closing animation; the other two buttons just close the popup.
    if (tr == YES_btn.get()) clearAllData();
    audioManager::PlayEffect("music/btnCommon");
    eng::GameObject* r = root.get();
    if (!r) {
        eng::Engine::current().world().destroy(&gameObject());
        return;
    }
    // A tap during the opening animation would otherwise leave two tweens driving the same scale.
    eng::Tweens::kill(*r);
    eng::Tweens::scale(*r, 0.f, kAnimTime).ease(eng::Ease::InBack).onComplete(eng::owned(gameObject(), [p = &gameObject()] {
        eng::Engine::current().world().destroy(p);
    }));
}
