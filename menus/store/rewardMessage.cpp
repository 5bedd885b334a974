/*
 * Builds the reward text and shows it, with payGold adding the gold first.
 */
#include "menus/store/rewardMessage.h"

#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"

namespace rewardMessage {

std::string text(int amount) {
    const std::string row = otherInfo::getInfo(516);
    const auto star = row.find('*');
    if (star == std::string::npos) return row + std::to_string(amount);
    // Only the first star is replaced: "a*b*" with 15 becomes "a15b*".
    return row.substr(0, star) + std::to_string(amount) + row.substr(star + 1);
}

void show(int amount) { GameManager::GetInstance().showMessage(otherInfo::getInfo(26), text(amount)); }

void payGold(int amount) {
    GameManager::GetInstance().setGoldCount(amount);
    show(amount);
}

} // namespace rewardMessage
