// The settings file: any bytes give settings whose numbers stay in their ranges.
#include "engine/services/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const auto file = fuzz::scratch() / "settings.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    const eng::Settings s = eng::Settings::load(file);
    if (s.configPort < 1 || s.configPort > 65535 || s.linkReplyTimeoutMs < 1 || s.linkMaxFrameBytes < 1) __builtin_trap();
    return 0;
}
