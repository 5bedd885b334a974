#include "engine/storage/dict_pack.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using eng::DictPack;
using eng::SaveLib;
using Bytes = std::vector<unsigned char>;

namespace {
// The payload as the generic MessagePack writer makes it: ["dict", [k1, v1, ...]].
Bytes genericPayload(const SaveLib::Dict& d) {
    nlohmann::json flat = nlohmann::json::array();
    for (const auto& [k, v] : d) {
        flat.push_back(k);
        flat.push_back(v);
    }
    return nlohmann::json::to_msgpack(nlohmann::json::array({"dict", flat}));
}

SaveLib::Dict entries(int n, size_t valueSize) {
    SaveLib::Dict d;
    for (int i = 0; i < n; ++i)
        d.emplace_back("L1" + std::to_string(i) + "_OverGuiZi", std::string(valueSize, 'a' + i % 26));
    return d;
}
} // namespace

TEST(DictPack, WritesTheGenericWritersBytesAndReadsThemBack) {
    // Header widths change at 15/16 elements and 31/32, 255/256, 65535/65536 bytes of text.
    const std::vector<SaveLib::Dict> cases = {
        {},
        {{"", ""}},
        {{"钥匙", "found"}, {"bin", std::string("\0\xfe\xff", 3)}},
        entries(7, 31),
        entries(8, 32),
        entries(9, 255),
        entries(3, 256),
        entries(2, 65535),
        entries(2, 65536),
        entries(40000, 1),
    };
    for (const auto& d : cases) {
        SCOPED_TRACE(d.size());
        Bytes packed{1, 2, 3}; // replaced, not appended to
        ASSERT_TRUE(DictPack::write(d, packed));
        EXPECT_EQ(packed, genericPayload(d));
        SaveLib::Dict back{{"stale", "entry"}};
        ASSERT_TRUE(DictPack::readInto(packed, back));
        EXPECT_EQ(back, d);
    }
}

TEST(DictPack, ReadsWiderHeadersThanNeeded) {
    // ["dict", ["k", "v"]] with an array 16, a str 8 and a str 16 header where short ones would do.
    const Bytes wide = {0xdc, 0x00, 0x02, 0xd9, 0x04, 'd', 'i',  'c',  't',  0xdd, 0x00, 0x00,
                        0x00, 0x02, 0xda, 0x00, 0x01, 'k', 0xdb, 0x00, 0x00, 0x00, 0x01, 'v'};
    SaveLib::Dict back;
    ASSERT_TRUE(DictPack::readInto(wide, back));
    EXPECT_EQ(back, (SaveLib::Dict{{"k", "v"}}));
}

TEST(DictPack, RefusesAnythingButOneWholeDictionary) {
    const Bytes good = genericPayload({{"a", "1"}, {"b", "22"}});
    SaveLib::Dict out;
    // Every cut short payload is refused, whatever byte it stops at.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(DictPack::readInto(std::span(good).first(n), out)) << "cut at " << n;

    Bytes trailingBytes = good;
    trailingBytes.push_back(0xc0);
    const Bytes& trailing = trailingBytes;
    const Bytes otherType = nlohmann::json::to_msgpack(nlohmann::json::array({"intset", {1, 2}}));
    const Bytes notText = nlohmann::json::to_msgpack(nlohmann::json::array({"dict", {"a", 1}}));
    const Bytes oddCount = nlohmann::json::to_msgpack(nlohmann::json::array({"dict", {"a"}}));
    const Bytes threeItems = nlohmann::json::to_msgpack(nlohmann::json::array({"dict", {"a", "b"}, 1}));
    // A claimed count of 2^32-2 texts in a few bytes.
    const Bytes hugeCount = {0x92, 0xa4, 'd', 'i', 'c', 't', 0xdd, 0xff, 0xff, 0xff, 0xfe, 0xa1, 'k', 0xa1, 'v'};
    // A text claiming more bytes than follow.
    const Bytes longText = {0x92, 0xa4, 'd', 'i', 'c', 't', 0x92, 0xdb, 0x7f, 0xff, 0xff, 0xff, 'k', 0xa1, 'v'};
    for (const Bytes* bad : {&trailing, &otherType, &notText, &oddCount, &threeItems, &hugeCount, &longText})
        EXPECT_FALSE(DictPack::readInto(*bad, out));
}

TEST(DictPack, ReadingIntoALargerDictionaryLeavesOnlyTheNewEntries) {
    Bytes packed;
    ASSERT_TRUE(DictPack::write({{"x", "1"}}, packed));
    SaveLib::Dict out = entries(50, 40);
    ASSERT_TRUE(DictPack::readInto(packed, out));
    EXPECT_EQ(out, (SaveLib::Dict{{"x", "1"}}));
}
