#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

// AES-256-GCM sealing of save values. The key comes from PBKDF2-HMAC-SHA256 over the password and
// the database's salt; derived keys are cached per (salt, iterations, password digest) so the slow
// derivation runs once per process. The password itself is never kept. Everything here is called
// from the main thread; a prefetch only runs the derivation itself on a worker.
class SaveCipher {
public:
    using Key = std::array<unsigned char, 32>;
    static constexpr size_t kNonceSize = 12;
    static constexpr size_t kTagSize = 16;
    static constexpr size_t kSaltSize = 16;
    // PBKDF2 rounds: the one count the game writes and accepts.
    static constexpr int kIterations = 100000;
    static constexpr unsigned char kFormat = 1;

    // nullopt when the derivation fails (logged). Waits for a prefetch of the same key.
    static std::optional<Key> deriveKey(std::string_view password, std::span<const unsigned char> salt, int iterations);
    // Starts deriving that key on a worker thread, so the first deriveKey finds it done (or waits
    // for it) rather than spending the rounds on the caller's time. Does nothing when it is cached
    // or already under way.
    static void prefetchKey(std::string_view password, std::span<const unsigned char> salt, int iterations);
    // format byte | nonce | ciphertext | tag. Empty on failure (logged). `aad` is authenticated,
    // not stored.
    static std::vector<unsigned char> seal(const Key& key, std::span<const unsigned char> aad,
                                           std::span<const unsigned char> plain);
    // The plaintext, or nullopt when the bytes do not authenticate under this key and aad.
    static std::optional<std::vector<unsigned char>> open(const Key& key, std::span<const unsigned char> aad,
                                                          std::span<const unsigned char> sealed);
    // The same into a buffer the caller keeps, so repeated calls reuse its memory. False on failure
    // (`out` then holds nothing readable).
    static bool sealInto(const Key& key, std::span<const unsigned char> aad, std::span<const unsigned char> plain,
                         std::vector<unsigned char>& out);
    static bool openInto(const Key& key, std::span<const unsigned char> aad, std::span<const unsigned char> sealed,
                         std::vector<unsigned char>& out);
    static bool randomBytes(std::span<unsigned char> out);
    static void clearKeyCache();
};

} // namespace eng
