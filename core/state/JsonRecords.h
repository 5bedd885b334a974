#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Serialisable shapes for the JSON reader; the game itself reads and writes none of them.
struct DictData {
    std::string key;
    int value = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DictData, key, value)

struct JSON_Dict {
    std::vector<DictData> data;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(JSON_Dict, data)

struct JSON_Dict2 {
    std::map<std::string, int> data;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(JSON_Dict2, data)

struct JSON_List {
    nlohmann::json data = nlohmann::json::array();
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(JSON_List, data)

struct JSON_numb {
    int i = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(JSON_numb, i)
