// The fishing game's catch table (diaoyuOver) and the fish market's goods table (sellFashPanel): the
// first byte picks the table, the rest is its designer fields as a scene gives them. Whatever the
// loader takes, a draw names an entry every list has or nothing, and a price is -1 or a whole number.
#include "fuzz_support.h"
#include "puzzles/fishing/fishing.h"
#include "puzzles/fishing/sellFashPanel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz::Game game(GAME_CONTENT_DIR);
    return 0;
}

namespace {
void drawAll(const diaoyuOver& draw) {
    const size_t n = std::min({draw.itemNameList.size(), draw.itemImageList.size(), draw.掉落概率.size()});
    for (float w : draw.掉落概率)
        if (!(w >= 0 && w <= 100)) __builtin_trap(); // the load clamps every weight
    for (int r = 0; r <= 100; ++r) {
        const int i = draw.pick(r);
        if (i < -1 || (i >= 0 && static_cast<size_t>(i) >= n)) __builtin_trap();
    }
}

void priceAll(const sellFashPanel& market) {
    for (int kind = -2; kind < 20; ++kind)
        if (market.unitPrice(kind) < -1) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool market = data[0] & 1;
    auto root = fuzz::buildComponent(market ? "sellFashPanel" : "diaoyuOver", data + 1, size - 1);
    if (!root) return 0;
    if (market) priceAll(*root->getComponent<sellFashPanel>());
    else drawAll(*root->getComponent<diaoyuOver>());
    return 0;
}
