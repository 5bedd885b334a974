#include "engine/storage/dict_pack.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace eng {
namespace {
using Bytes = std::vector<unsigned char>;
constexpr std::uint64_t kMaxSize = std::numeric_limits<std::uint32_t>::max();

// Writes the low `bytes` bytes of v, highest first, and returns the position after them: 300 in
// two bytes becomes 0x01 0x2c. Nothing checks the room left, so the caller must have sized the
// buffer.
unsigned char* putBigEndian(unsigned char* p, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) *p++ = static_cast<unsigned char>(v >> (8 * i));
    return p;
}

// Header of an array of n elements (n <= kMaxSize).
unsigned char* putArray(unsigned char* p, std::uint64_t n) {
    if (n <= 15) {
        *p++ = static_cast<unsigned char>(0x90 | n);
        return p;
    }
    if (n <= 0xffff) {
        *p++ = 0xdc;
        return putBigEndian(p, n, 2);
    }
    *p++ = 0xdd;
    return putBigEndian(p, n, 4);
}

// The length picks the shortest header: 31 bytes of text need one header byte, 32 need two, 256
// need three and 65536 need five. Longer than kMaxSize would not fit the four length bytes, so
// write() refuses such texts first.
unsigned char* putString(unsigned char* p, std::string_view s) {
    const std::uint64_t n = s.size();
    if (n <= 31) {
        *p++ = static_cast<unsigned char>(0xa0 | n);
    } else if (n <= 0xff) {
        *p++ = 0xd9;
        *p++ = static_cast<unsigned char>(n);
    } else if (n <= 0xffff) {
        *p++ = 0xda;
        p = putBigEndian(p, n, 2);
    } else {
        *p++ = 0xdb;
        p = putBigEndian(p, n, 4);
    }
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (n > 0) std::memcpy(p, s.data(), s.size());
    return p + n;
}

// Bounds-checked reading of the few MessagePack forms a dictionary uses.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> in) : in_(in) {}

    bool array(std::uint64_t& n) {
        if (pos_ >= in_.size()) return false;
        const unsigned char b = in_[pos_++];
        if ((b & 0xf0) == 0x90) {
            n = b & 0x0f;
            return true;
        }
        if (b == 0xdc) return number(2, n);
        if (b == 0xdd) return number(4, n);
        return false;
    }

    bool string(std::string_view& s) {
        if (pos_ >= in_.size()) return false;
        const unsigned char b = in_[pos_++];
        std::uint64_t n = 0;
        if ((b & 0xe0) == 0xa0) n = b & 0x1f;
        else if (b == 0xd9) {
            if (!number(1, n)) return false;
        } else if (b == 0xda) {
            if (!number(2, n)) return false;
        } else if (b == 0xdb) {
            if (!number(4, n)) return false;
        } else return false;
        if (n > left()) return false;
        s = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        return true;
    }

    size_t left() const { return in_.size() - pos_; }

private:
    bool number(int bytes, std::uint64_t& v) {
        if (left() < static_cast<size_t>(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | in_[pos_++];
        return true;
    }

    std::span<const unsigned char> in_;
    size_t pos_ = 0;
};
} // namespace

bool DictPack::write(const SaveLib::Dict& dict, Bytes& out) {
    out.clear();
    // Counts texts, not pairs (3 entries give 6), and is widened to 64 bits before the comparison
    // with the limit.
    const std::uint64_t items = 2 * static_cast<std::uint64_t>(dict.size());
    if (items > kMaxSize) return false;
    // One byte for the outer array header, one for the type's header, the type itself, and up to
    // five for the inner array header.
    size_t bound = 1 + 1 + std::strlen(kType) + 5;
    for (const auto& [k, v] : dict) {
        if (k.size() > kMaxSize || v.size() > kMaxSize) return false;
        // Two headers of at most five bytes each. A 3-byte key with a 4-byte value reserves 17
        // bytes and uses 9.
        bound += k.size() + v.size() + 10;
    }
    out.resize(bound);
    unsigned char* p = putArray(out.data(), 2);
    p = putString(p, kType);
    p = putArray(p, items);
    for (const auto& [k, v] : dict) {
        p = putString(p, k);
        p = putString(p, v);
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return true;
}

bool DictPack::readInto(std::span<const unsigned char> payload, SaveLib::Dict& out) {
    Reader r(payload);
    std::uint64_t n = 0;
    std::string_view type;
    if (!r.array(n) || n != 2 || !r.string(type) || type != kType || !r.array(n) || n % 2 != 0) return false;
    // Every text takes at least its header byte: a count beyond the bytes left is damaged.
    if (n > r.left()) return false;
    const size_t entries = static_cast<size_t>(n / 2);
    // Only surplus entries are dropped; the remaining ones are assigned over below and keep their
    // strings' capacity.
    if (out.size() > entries) out.resize(entries);
    out.reserve(entries);
    std::string_view k, v;
    for (size_t i = 0; i < entries; ++i) {
        if (!r.string(k) || !r.string(v)) return false;
        if (i < out.size()) {
            out[i].first.assign(k);
            out[i].second.assign(v);
        } else {
            out.emplace_back(k, v);
        }
    }
    // Bytes after the last value also make the payload invalid.
    return r.left() == 0;
}

} // namespace eng
