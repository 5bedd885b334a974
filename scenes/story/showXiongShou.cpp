/*
 * Decides whether a case-book page is complete by reading its evidence keys from the preferences.
 * Nothing is cached, so each call reflects what is stored at that moment; the ending picture uses
 * the same pageIsOK() test.
 */
#include "scenes/story/showXiongShou.h"

#include <string>

#include "engine/storage/prefs.h"

ENG_REGISTER(showXiongShou);

namespace {

// Stops at the first key that is missing or zero. N comes from the array, so a page's key list can
// change length without a change here.
template <size_t N>
bool allFound(const std::array<std::string_view, N>& keys) {
    for (std::string_view key : keys)
        if (eng::Prefs::getInt(std::string(key), 0) == 0) return false;
    return true;
}

} // namespace

void showXiongShou::reflect(eng::Reflect<showXiongShou>& r) { r.field("pageIndex", &showXiongShou::pageIndex); }

bool showXiongShou::page1IsOK() { return allFound(EventName_1page); }
bool showXiongShou::page2IsOK() { return allFound(EventName_2page); }
bool showXiongShou::page3IsOK() { return allFound(EventName_3page); }
bool showXiongShou::page4IsOK() { return allFound(EventName_4page); }
bool showXiongShou::page5IsOK() { return allFound(EventName_5page); }
bool showXiongShou::page6IsOK() { return allFound(EventName_6page); }
bool showXiongShou::page7IsOK() { return allFound(EventName_7page); }

bool showXiongShou::pageIsOK(int page) {
    switch (page) {
    case 1: return page1IsOK();
    case 2: return page2IsOK();
    case 3: return page3IsOK();
    case 4: return page4IsOK();
    case 5: return page5IsOK();
    case 6: return page6IsOK();
    case 7: return page7IsOK();
    default: return false;
    }
}

// The mark is set only on enabling, so evidence found while it is showing counts from the next
// enabling. The default pageIndex 0 matches no page and hides it.
void showXiongShou::onEnable() {
    if (eng::GameObject* mark = gameObject().child(0)) mark->setActive(check());
}
