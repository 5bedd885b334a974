/*
 * Supplies a few fixed texts and switches language-specific child objects, both by asking
 * GameManager for the language at the moment of the call. The children are set once in awake, so a
 * later language change does not reach them.
 */
#include "core/texts/langue_change.h"

#include "core/state/GameManager.h"

ENG_REGISTER(langue_change);

namespace {
std::string pick(const char* cn, const char* en) { return GameManager::Language() == GameLanguage::Chinese ? cn : en; }
} // namespace

std::string langChange::text1() { return pick("必须先打通上一关", "You have to get through the last level"); }
std::string langChange::PJToGetCoins() { return pick("评论游戏", "Review game"); }
std::string langChange::GetFreeGoldPJText() { return pick("给个好评", "Give a good opinion"); }

void langue_change::awake() {
    eng::GameObject& self = gameObject();
    eng::GameObject* cn = self.findChild("cn");
    if (cn) cn->setActive(GameManager::Language() == GameLanguage::Chinese);
    if (eng::GameObject* jp = self.findChild("jp")) jp->setActive(false);
    // Runs after cn has been switched, because it reads cn's resulting state.
    if (eng::GameObject* en = self.findChild("en")) en->setActive(!cn || !cn->activeSelf());
}
