// The more-games list: any text gives only lines with a decimal index and an http(s) link.
#include <cctype>
#include <string>

#include "engine/services/http_client.h"
#include "fuzz_support.h"
#include "menus/moregames/MoreGameManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const auto games = MoreGameManager::parseList(std::string(fuzz::text(data, size)), "001");
    for (const auto& [index, link] : games) {
        if (index.empty()) __builtin_trap();
        for (char c : index)
            if (!std::isdigit(static_cast<unsigned char>(c))) __builtin_trap();
        if (!eng::HttpClient::isAllowedUrl(link)) __builtin_trap();
        for (unsigned char c : link)
            if (c <= 0x20 || c == 0x7f) __builtin_trap(); // nothing that could break the address
        std::string scheme;
        for (char c : link.substr(0, 8)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) __builtin_trap();
    }
    return 0;
}
