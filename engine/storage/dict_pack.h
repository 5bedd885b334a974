#pragma once
#include <span>
#include <vector>

#include "engine/storage/save_lib.h"

namespace eng {

// The save library's dictionary payload, MessagePack ["dict", [key1, value1, key2, value2, ...]],
// written straight from the entries and read straight back, with no document tree in between.
// The bytes are those of the generic MessagePack writer (shortest headers), so saves made by
// either read with the other.
class DictPack {
public:
    static constexpr const char* kType = "dict";

    // Replaces `out` with the payload; false (and `out` empty) when a text or the entry count is
    // beyond the format's 32-bit sizes.
    static bool write(const SaveLib::Dict& dict, std::vector<unsigned char>& out);
    // Replaces `out` with the entries, reusing its strings' memory. False when the bytes are not
    // exactly one dictionary payload of text keys and values (any MessagePack header width is
    // accepted); `out` then holds an unspecified part of them.
    static bool readInto(std::span<const unsigned char> payload, SaveLib::Dict& out);
};

} // namespace eng
