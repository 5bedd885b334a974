// The walkthrough table (Data/config): read as the game reads it, then every page of the levels
// around the shipped one looked up in both languages, as the walkthrough panel pages through them.
#include "core/texts/readTipData.h"
#include "engine/scene/resources.h"
#include "fuzz_support.h"

namespace {
const std::filesystem::path& content() {
    static const auto dir = fuzz::scratch() / "walkthrough";
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    fuzz::writeFile(content() / "Data" / "config.json", fuzz::text(data, size));
    for (const char* language : {"zh", "en"}) {
        eng::Statics::resetAll();
        fuzz::quietLog();
        eng::Paths::setContentRoot(content());
        auto device = std::make_shared<eng::FakeDevice>();
        device->lang = eng::DeviceLanguage::parse(language);
        eng::Services::setDevice(device);
        readTipData::newRead();
        for (int level = 0; level <= 2; ++level)
            for (int page = -1; page <= 170; ++page) readTipData::getInfo(level, page);
    }
    return 0;
}
