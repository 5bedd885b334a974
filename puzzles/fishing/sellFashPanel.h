#pragma once
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "scenes/objects/baseGuizi.h"

// The fish market: pages of four slots with the counts of what was caught, the unit price of the
// selected kind, and the sale of every piece of that kind at once for gold.
class sellFashPanel : public baseGuizi {
public:
    std::vector<eng::Ref<eng::GameObject>> items;
    int pages = 3;
    int curPage = 1;
    std::vector<std::string> prices;
    std::vector<std::string> itemSeaveKey;
    std::vector<std::string> itemImages;
    std::vector<int> itemCount;
    eng::Ref<eng::Text> UnitPrice;
    eng::Ref<eng::GameObject> seleTR;
    eng::Ref<eng::GameObject> sellBtn, nextBtn, last_btn;
    bool isInit = false;
    eng::Ref<eng::GameObject> sellCallObj;

    static void reflect(eng::Reflect<sellFashPanel>& r);
    // At load: goods lists of unequal length, or a price that is no whole number nor "???", are warned.
    bool checkData(eng::DataCheck& c);
    void awake() override;
    void onEnable() override;

    void initItem();
    void Click(eng::GameObject* node);
    void Click_sell(eng::GameObject* node);
    void changePage(eng::GameObject* node);

    // The unit price of a kind: a whole number, or -1 for one that cannot be sold ("???" or not a number).
    int unitPrice(int kind) const;
    // The count of a kind: -1 never caught (or a kind the lists do not have).
    int countOf(int kind) const;

private:
    int kindOf(eng::GameObject* slot) const;
};
