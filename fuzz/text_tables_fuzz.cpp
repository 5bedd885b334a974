// The text tables: the input stands for every table of Data/ at once, read as the game reads them
// and looked up by a few ids.
#include "core/texts/GameTIshi.h"
#include "core/texts/otherInfo.h"
#include "core/texts/readItemData.h"
#include "core/texts/readTipData.h"
#include "core/texts/seleInfos.h"
#include "core/texts/talkInfos.h"
#include "engine/scene/resources.h"
#include "fuzz_support.h"

namespace {
const std::filesystem::path& content() {
    static const auto dir = fuzz::scratch() / "content";
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    for (const char* table : {"talkInfo", "seleInfo", "config", "OtherInfo", "GameTip", "itemPro"})
        fuzz::writeFile(content() / "Data" / (std::string(table) + ".json"), fuzz::text(data, size));
    eng::Statics::resetAll();
    fuzz::quietLog();
    eng::Paths::setContentRoot(content());
    eng::Services::setDevice(std::make_shared<eng::FakeDevice>());
    eng::Resources::unloadUnused();
    talkInfos::newRead();
    seleInfos::newRead();
    readTipData::newRead();
    otherInfo::newRead();
    GameTIshi::newRead();
    readItemData::newRead();
    for (int id : {0, 1, 2, 516, -1}) {
        talkInfos::getTalkList(id);
        seleInfos::getTalkList(id);
        otherInfo::getInfo(id);
        GameTIshi::getInfo(id);
        readTipData::getInfo(1, id);
    }
    readItemData::getInfo("钥匙");
    return 0;
}
