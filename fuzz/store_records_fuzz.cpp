// The object-state store's record strings: the input is its saved dictionary ("key\tvalue" lines),
// read back through the store's facade with keys and lists taken from the input itself.
#include <sstream>

#include "core/store/GameInfoDataManager.h"
#include "core/store/SQLManager.h"
#include "core/store/SQLiteTT.h"
#include "fuzz_support.h"

namespace {
std::vector<std::pair<std::string, std::string>> entries(std::string_view in) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream lines{std::string(in)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto tab = line.find('\t');
        out.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return out;
}
} // namespace

// One game for the run: its database (and so its derived key) is made once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::error_code ec;
    std::filesystem::remove_all(fuzz::scratch() / "data", ec);
    static fuzz::Game game(GAME_CONTENT_DIR);
    eng::SaveLib::setDefaults({eng::Services::device().uniqueId()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const auto dict = entries(fuzz::text(data, size));
    eng::SaveLib::saveDict(SQLiter::SQLiteTT::SQL_TABLE_NAME, dict);
    ad_SQL::GetInstance().initAllOpInfo(); // reads the saved dictionary back, as a start-up does

    SQLManager& m = SQLManager::GetInstance();
    for (const auto& [key, value] : dict) {
        m.GetDataByKey(key, 1, 1, 0);
        m.GetOverGuiZi(1, 1, 0);
        m.GetGuiZiState(key, 1, 1);
        m.GetOPState(key, 1, 1, false);
        m.GetPutItemState(key, 1, 1);
        m.GetPutItemState_canGet(key, 1, 1);
        SQLManager::isContainsValue(value, key);
        SQLManager::deleKeyAndRegroup(value, key);
        GameInfoDataManager::deleData(value, key);
        GameInfoDataManager::listHas(value, key);
        GameInfoDataManager::GetItemIndex(value);
    }
    m.GetAllCanOpenName(1, 1);
    m.GetInventory();
    return 0;
}
