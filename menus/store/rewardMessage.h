#pragma once
#include <memory>
#include <string>

// The reward message every gold reward shows: title row 26 and row 516 with the amount in place of
// its "*" (after the text when the row has none).
namespace rewardMessage {

std::string text(int amount);
void show(int amount);
// Adds the gold, then shows the reward message for it.
void payGold(int amount);

// One payment for a panel and the reward actions of its videos. The flag lives as long as any of
// them, so a reward that arrives after the panel is gone still pays, and pays once.
using PaidFlag = std::shared_ptr<bool>;
inline PaidFlag newPaidFlag() { return std::make_shared<bool>(false); }
// True the first time it is asked for this flag.
inline bool takePayment(const PaidFlag& paid) {
    if (!paid || *paid) return false;
    *paid = true;
    return true;
}

} // namespace rewardMessage
