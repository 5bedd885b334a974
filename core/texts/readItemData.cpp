/*
 * Maps item ids to display names through a static dictionary filled by the first component to
 * start. A lookup only searches it, so before that start it returns "".
 */
#include "core/texts/readItemData.h"

#include "core/state/GameManager.h"
#include "core/texts/TextTable.h"
#include "engine/base/statics.h"

std::map<std::string, std::array<std::string, 3>> readItemData::langhuageDire;
eng::Ref<readItemData> readItemData::instance;

ENG_REGISTER(readItemData);

struct readItemDataReset {
    static void run() {
        readItemData::langhuageDire.clear();
        readItemData::instance.reset();
    }
};
ENG_ON_RESET(readItemDataReset::run);

void readItemData::newRead() {
    if (!langhuageDire.empty()) return;
    TextTable t("Data/itemPro");
    for (size_t i = 0; i < t.size(); ++i) {
        auto id = t.text(i, "道具Id");
        if (!id) continue;
        if (id->empty()) break;
        auto cn = t.text(i, "道具名字_CN");
        auto en = t.text(i, "道具名字_EN");
        auto jp = t.text(i, "道具名字_JP");
        // A row needs all three names, even though getInfo returns just the first two.
        if (!cn || !en || !jp) continue;
        // try_emplace leaves an existing id alone, so a duplicate row further down changes
        // nothing.
        langhuageDire.try_emplace(*id, std::array<std::string, 3>{*cn, *en, *jp});
    }
}

std::string readItemData::getInfo(const std::string& itemID) {
    auto it = langhuageDire.find(itemID);
    if (it == langhuageDire.end()) return "";
    return GameManager::Language() == GameLanguage::Chinese ? it->second[0] : it->second[1];
}

void readItemData::start() {
    instance = this;
    newRead();
}
