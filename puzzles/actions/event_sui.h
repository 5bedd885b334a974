#pragma once
#include <string>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// An item view where pieces are assembled: each "show" with a piece selected in the inventory bar
// shows its picture under "root"; with every picture shown the pieces are used up, the whole item
// is given (flying from "key"), the step completes and the view goes back. It completes once.
class event_sui : public baseGuizi {
public:
    std::string ContainsName; // the pieces' common stem: ContainsName + "1" .. + useItemCount
    std::string GetItemName;  // the item given for the assembled pieces
    int useItemCount = 0;
    eng::Ref<eng::GameObject> btn_return; // "return11"

    static void reflect(eng::Reflect<event_sui>& r);

    void awake() override;
    void start() override;

    void show();
    void check();
    void Click11(eng::GameObject* node);
    bool completed() const { return completed_; }

private:
    bool completed_ = false;
    std::vector<std::string> pieceNames() const;
    void warnOnMismatch() const;
};
