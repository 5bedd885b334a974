/*
 * Records tutorial steps as integers in the preference store and reads them back, through two
 * helpers that fix what counts as passed. The order of the steps is not checked here: each setter
 * writes its own flag whatever the others hold.
 */
#include "core/tutorial/GuideManager.h"

#include "engine/storage/prefs.h"

GuideManager& GuideManager::Instance() {
    static GuideManager g; // stateless: its state is in the preference store
    return g;
}

namespace {
void pass(const char* key) { eng::Prefs::setInt(key, 1); }
// A key not yet stored reads 0, so a new player has passed nothing.
bool passed(const char* key) { return eng::Prefs::getInt(key, 0) == 1; }
} // namespace

void GuideManager::PassGuideAunt() { pass(kGuideAunt); }
void GuideManager::PassGuideKohlTalk() { pass(kGuideKohlTalk); }
void GuideManager::PassGuideKohlSelect() { pass(kGuideKohlSelect); }
void GuideManager::PassGuideAuntGetFishingRod() { pass(kGuideAuntGetFishingRod); }
void GuideManager::PassGuideAuntGetFishingRodTalkFinish() { pass(kGuideFinish); }

bool GuideManager::IsPassGuideAunt() const { return passed(kGuideAunt); }
bool GuideManager::IsPassGuideKohlTalk() const { return passed(kGuideKohlTalk); }
bool GuideManager::IsPassGuideKohlSelect() const { return passed(kGuideKohlSelect); }
bool GuideManager::IsPassGuideAuntGetFishingRod() const { return passed(kGuideAuntGetFishingRod); }
bool GuideManager::IsPassGuideAuntGetFishingRodTalkFinish() const { return passed(kGuideFinish); }
