#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/object/game_object.h"

// Owns the game-analytics service for the run: starts it with the app key and channel, sets the
// player account, forwards custom events and virtual-currency reports, and ends it on destroy.
class TDGManager : public eng::Component {
public:
    static eng::Ref<TDGManager> instance;
    // The handle of the player account the service returned.
    std::string account;

    static TDGManager& GetInstance();

    void start() override;
    void onDestroy() override;

    void OnEvent(const std::string& Event);
    void OnEvent(const std::string& Event, const std::map<std::string, std::string>& dic);
    void OnEvent(const std::string& Event, const std::map<std::string, int>& dic);
    void OnReward(double virtualCurrencyAmount, const std::string& reason);
    void OnPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency);
    void OnUse(const std::string& item, int itemNumber);

    // Runs one analytics call; a failure is logged and goes no further.
    static void guarded(const char* what, const std::function<void()>& call);
};
