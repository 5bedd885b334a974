#pragma once
#include <functional>

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "menus/store/rewardMessage.h"

// The found-francs panel ("Prefabs/public/getCoinPanel"): takes the coins found in a room, or a
// multiple of them after a video. It pays once, by whichever button pays first.
class getCoinPanel : public eng::Component {
public:
    // Set by the game state's opener just before the panel loads; kept between openings.
    static int coinCount;
    static int getNum;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> getBtn;
    eng::Ref<eng::GameObject> doubleGetBtn;
    eng::Ref<eng::Text> coinCountText;
    eng::Ref<eng::Text> getNumText;
    // Run once after the payment, by whoever opened the panel.
    std::function<void()> onPaid;

    static void reflect(eng::Reflect<getCoinPanel>& r);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void click(eng::GameObject* tr);

private:
    // Pays `amount` once for this panel; closes it when it is still there.
    static void pay(const rewardMessage::PaidFlag& paid, eng::Ref<getCoinPanel> panel, int amount,
                    const std::function<void()>& onPaid);
    void closePanel();

    rewardMessage::PaidFlag paid_ = rewardMessage::newPaidFlag();
};
