/*
 * Sells caught goods for gold, four kinds to a page. Three designer lists run in parallel: a
 * kind's number indexes its price, the preference key of its count and its picture. initItem draws
 * the current page and writes each slot's kind into the slot's "index" text; Click and Click_sell
 * read it back from there, so a page must be drawn before a slot can be chosen. The counts live in
 * the preferences, and a page turn, a sale or a reopening redraws from them and clears the
 * selection.
 */
#include "puzzles/fishing/sellFashPanel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "core/input/NewEventInterface.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"

ENG_REGISTER(sellFashPanel);

namespace {
constexpr int kSlots = 4;

eng::Text* textAt(eng::GameObject* o, const std::string& path) {
    eng::GameObject* c = o ? o->find(path) : nullptr;
    return c ? c->getComponent<eng::Text>() : nullptr;
}

// from_chars accepts no leading space or plus sign, and the end test refuses trailing text: "12"
// passes, while "", " 12", "12a" and "-3" fail.
bool wholeNumber(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

// Text 519 around the amount: before the first "*", the amount, between the first and the second.
std::string saleMessage(long long total) {
    const std::string text = otherInfo::getInfo(519);
    const size_t first = text.find('*');
    // Without a "*" the amount goes at the end. With the text "Sold for * gold*!" and 60 the
    // result is "Sold for 60 gold"; what follows the second "*" is dropped.
    if (first == std::string::npos) return text + std::to_string(total);
    const size_t second = text.find('*', first + 1);
    const std::string after = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return text.substr(0, first) + std::to_string(total) + after;
}
} // namespace

void sellFashPanel::reflect(eng::Reflect<sellFashPanel>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, sellBtn, "Sell_btn");
    ENG_CHILD(r, nextBtn, "Next_btn");
    ENG_CHILD(r, last_btn, "last_btn");
    r.field("items", &sellFashPanel::items);
    r.field("prices", &sellFashPanel::prices);
    r.field("itemSeaveKey", &sellFashPanel::itemSeaveKey);
    r.field("itemImages", &sellFashPanel::itemImages);
    r.field("sellCallObj", &sellFashPanel::sellCallObj);
    r.check(&sellFashPanel::checkData);
}

bool sellFashPanel::checkData(eng::DataCheck& c) {
    // Slots past the goods lists stay empty; a kind that one list has and another lacks is a slip.
    const size_t kinds = std::max({prices.size(), itemSeaveKey.size(), itemImages.size()});
    // With 9 prices, 9 keys and 8 pictures, kinds is 9 and the pictures fall short, so the warning
    // names all three sizes.
    if (prices.size() != kinds || itemSeaveKey.size() != kinds || itemImages.size() != kinds)
        c.warn("itemSeaveKey",
               std::to_string(prices.size()) + " prices, " + std::to_string(itemSeaveKey.size()) + " keys and " +
                   std::to_string(itemImages.size()) + " pictures; a kind missing from one is never shown or sold");
    for (size_t g = 0; g < prices.size(); ++g) {
        int price = 0;
        if (prices[g] != "???" && !wholeNumber(prices[g], price))
            c.warn("prices",
                   "entry " + std::to_string(g) + " \"" + prices[g] +
                       "\" is neither a whole number of gold nor \"???\"; that kind is not sold");
    }
    // Slips in the lists are only warned about; the panel still loads.
    return true;
}

void sellFashPanel::awake() {
    baseGuizi::awake();
    itemCount.assign(static_cast<size_t>(pages * kSlots), 0);
    UnitPrice = textAt(&gameObject(), "UnitPrice/price");
    Util::SetActive(last_btn.get(), false);
    // Taps are bound to the "item" child and not to the slot itself; Click relies on this when it
    // takes the tapped node's parent as the slot.
    for (auto& slot : items)
        if (eng::GameObject* item = slot ? slot->findChild("item") : nullptr)
            NewEventInterface::AddOnEvent(item, eng::owned(this, [this](eng::GameObject* n) { Click(n); }), "onClick");
    if (sellBtn)
        NewEventInterface::AddOnEvent(sellBtn.get(), eng::owned(this, [this](eng::GameObject* n) { Click_sell(n); }),
                                      "onClick");
    for (eng::GameObject* b : {nextBtn.get(), last_btn.get()})
        if (b) NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* n) { changePage(n); }), "onClick");
    initItem();
    isInit = true;
}

void sellFashPanel::onEnable() {
    baseGuizi::onEnable();
    // isInit is set at the end of awake, so a first enabling before that does not draw a page that
    // is not yet set up. curPage is kept, and the panel reopens on the page it was left on.
    if (isInit) initItem();
}

int sellFashPanel::countOf(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(itemSeaveKey.size())) return -1;
    // The default of -1 tells a kind that was never caught from one that is sold out, which is
    // stored as 0.
    return eng::Prefs::getInt(itemSeaveKey[static_cast<size_t>(kind)], -1);
}

int sellFashPanel::unitPrice(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(prices.size())) return -1;
    int price = 0;
    return wholeNumber(prices[static_cast<size_t>(kind)], price) ? price : -1;
}

int sellFashPanel::kindOf(eng::GameObject* slot) const {
    eng::Text* index = textAt(slot, "index");
    int kind = -1;
    if (index) wholeNumber(index->getText(), kind);
    return kind;
}

void sellFashPanel::initItem() {
    // The old mark is hidden while seleTR still names its slot. After the reset, Click_sell does
    // nothing until a slot is tapped again.
    if (eng::GameObject* old = seleTR.get()) Util::SetActive(old->findChild("sele"), false);
    seleTR = {};
    if (eng::Text* t = UnitPrice.get()) t->setText("");
    for (size_t s = 0; s < items.size(); ++s) {
        eng::GameObject* slot = items[s].get();
        if (!slot) continue;
        // Kinds count from 0 and pages from 1: slot 1 on page 2 shows kind (2 - 1) * 4 + 1 = 5.
        const int kind = (curPage - 1) * kSlots + static_cast<int>(s);
        if (eng::Text* t = textAt(slot, "index")) t->setText(std::to_string(kind));
        Util::SetActive(slot->findChild("sele"), false);
        const int count = countOf(kind);
        // Only -1 gives the "none" view. A sold-out kind still shows its picture, with a count of
        // 0.
        const bool never = count == -1;
        Util::SetActive(slot->findChild("none"), never);
        Util::SetActive(slot->findChild("info"), !never);
        eng::GameObject* item = slot->findChild("item");
        Util::SetActive(item, !never);
        if (never) continue;
        if (eng::Text* t = textAt(slot, "info/count")) t->setText(std::to_string(count));
        auto* image = item ? item->getComponent<eng::Image>() : nullptr;
        if (image && kind < static_cast<int>(itemImages.size())) {
            image->setSprite(itemImages[static_cast<size_t>(kind)]);
            // Sized after the sprite is set, so that the image takes the size of the new picture
            // and not of the one before it.
            image->setNativeSize();
        }
    }
}

void sellFashPanel::Click(eng::GameObject* node) {
    eng::GameObject* slot = node ? node->parent() : nullptr;
    if (!slot) return;
    if (eng::GameObject* old = seleTR.get()) Util::SetActive(old->findChild("sele"), false);
    seleTR = slot;
    Util::SetActive(slot->findChild("sele"), true);
    const int kind = kindOf(slot);
    const bool priced = kind >= 0 && kind < static_cast<int>(prices.size());
    if (eng::Text* t = UnitPrice.get()) t->setText(priced ? prices[static_cast<size_t>(kind)] : "");
}

void sellFashPanel::Click_sell(eng::GameObject*) {
    eng::GameObject* slot = seleTR.get();
    if (!slot) return;
    const int kind = kindOf(slot);
    const int count = countOf(kind);
    if (kind >= 0 && kind < static_cast<int>(prices.size()) && prices[static_cast<size_t>(kind)] == "???")
        return GameManager::GetInstance().showTalk(171, nullptr, "Canvas_ui/Root");
    const int price = unitPrice(kind);
    if (price < 0)
        return designerFault(*this, "sellFashPanel: kind " + std::to_string(kind) + " has no price and is not sold");
    // Covers both 0 (sold out) and -1 (never caught); neither pays anything or opens sellCallObj.
    if (count <= 0) return;
    // In 64 bits and clamped: a sale never lowers the gold.
    const long long total = std::min<long long>(static_cast<long long>(count) * price, INT_MAX);
    auto& game = GameManager::GetInstance();
    // What still fits under INT_MAX on top of the present gold. With 100 short of the limit and a
    // sale of 3 * 50 = 150, 100 is passed on. Negative gold counts as 0, which keeps room within
    // an int.
    const long long room = static_cast<long long>(INT_MAX) - std::max(0, game.getGoldCount());
    game.showMessage(otherInfo::getInfo(517), saleMessage(total));
    game.setGoldCount(static_cast<int>(std::min(total, room)));
    Util::SetActive(sellCallObj.get(), true);
    // The index holds because countOf gives -1 for a kind outside the key list, and such a count
    // has already returned. The count is cleared only after the total was taken from it, and
    // before the redraw that reads it again.
    eng::Prefs::setInt(itemSeaveKey[static_cast<size_t>(kind)], 0);
    initItem();
}

// Steps one page and clamps to 1..pages. With three pages, Next on page 2 leads to page 3 and
// hides itself, while last_btn appears; going back mirrors this. The redraw comes last because
// initItem works out the kinds from curPage.
void sellFashPanel::changePage(eng::GameObject* node) {
    if (!node) return;
    if (node == nextBtn.get()) {
        curPage = std::min(curPage + 1, pages);
        if (curPage >= pages) Util::SetActive(nextBtn.get(), false);
        Util::SetActive(last_btn.get(), true);
    } else if (node == last_btn.get()) {
        curPage = std::max(curPage - 1, 1);
        if (curPage <= 1) Util::SetActive(last_btn.get(), false);
        Util::SetActive(nextBtn.get(), true);
    }
    initItem();
}
