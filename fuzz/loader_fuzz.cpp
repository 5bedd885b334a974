// The scene and template loader with every registered component's designer fields: the input is
// a scene file or a template, read against the shipped content (templates it names are loaded).
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/scene/loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz::Game game(GAME_CONTENT_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    auto doc = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return 0;
    std::string error;
    if (doc.is_object() && doc.contains("roots")) {
        auto roots = eng::Loader::buildScene(doc, "fuzz.json", error);
        if (!roots.empty() && !error.empty()) __builtin_trap(); // a failed build keeps nothing
    } else {
        auto root = eng::Loader::buildTemplate(doc, "fuzz.json", error);
        if (!root && error.empty()) __builtin_trap(); // every refusal says why
    }
    return 0;
}
