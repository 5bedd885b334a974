/*
 * Derives AES keys from passwords and uses them to seal and open byte buffers with AES-256-GCM.
 * Key requests go through two maps indexed by a digest of their inputs: finished keys, and
 * derivations still running on workers. deriveKey looks in the first, then waits on the second,
 * and does the work itself when neither has the key. It and prefetchKey take no lock though they
 * change these maps; the save store calls them with Database::mutex() held, the lock clearKeyCache
 * takes itself. Sealing and opening share no state, so their results depend on their arguments
 * and, for sealing, a random nonce.
 */
#include "engine/storage/save_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/storage/database.h"

namespace eng {
namespace {
using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;
constexpr size_t kMaxCachedKeys = 8;

std::map<Digest, SaveCipher::Key>& keyCache() {
    static std::map<Digest, SaveCipher::Key> cache;
    return cache;
}

// Derivations under way on workers, by cache slot.
std::map<Digest, std::future<std::optional<SaveCipher::Key>>>& pending() {
    static std::map<Digest, std::future<std::optional<SaveCipher::Key>>> list;
    return list;
}

// Names a key by the SHA-256 of its inputs, so the maps hold no password. The round count goes in
// as the int's raw memory, which is enough for a name used within one process.
Digest cacheSlot(std::string_view password, std::span<const unsigned char> salt, int iterations) {
    Digest d{};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    EVP_DigestUpdate(ctx, salt.data(), salt.size());
    EVP_DigestUpdate(ctx, &iterations, sizeof iterations);
    EVP_DigestUpdate(ctx, password.data(), password.size());
    EVP_DigestFinal_ex(ctx, d.data(), nullptr);
    EVP_MD_CTX_free(ctx);
    return d;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// OpenSSL takes these lengths as int; a larger size would turn negative or be cut short in the
// cast.
bool fitsInt(size_t n) { return n <= static_cast<size_t>(INT_MAX); }

// The derivation itself: a pure function of its arguments, safe on any thread.
std::optional<SaveCipher::Key> pbkdf2(std::string_view password, std::span<const unsigned char> salt, int iterations) {
    SaveCipher::Key key{};
    if (!fitsInt(password.size()) || !fitsInt(salt.size()) ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
        return std::nullopt;
    return key;
}

void remember(const Digest& slot, const SaveCipher::Key& key) {
    // Makes room by dropping the whole cache: with 8 keys held, the ninth empties it and is then
    // stored alone. The keys are wiped first because clear() frees memory without overwriting it.
    if (keyCache().size() >= kMaxCachedKeys) {
        for (auto& [s, k] : keyCache()) OPENSSL_cleanse(k.data(), k.size());
        keyCache().clear();
    }
    keyCache()[slot] = key;
}
} // namespace

ENG_ON_RESET([] { SaveCipher::clearKeyCache(); });

void SaveCipher::clearKeyCache() {
    std::lock_guard lock(Database::mutex()); // a store opening on a worker may be adding to the list
    // get() waits for a derivation that is still running. Waiting under the lock is fine, as the
    // worker runs pbkdf2 and takes no lock of its own.
    for (auto& [slot, job] : pending()) {
        if (auto key = job.get()) OPENSSL_cleanse(key->data(), key->size());
    }
    pending().clear();
    for (auto& [slot, key] : keyCache()) OPENSSL_cleanse(key.data(), key.size());
    keyCache().clear();
}

std::optional<SaveCipher::Key> SaveCipher::deriveKey(std::string_view password, std::span<const unsigned char> salt,
                                                     int iterations) {
    Digest slot = cacheSlot(password, salt, iterations);
    if (auto it = keyCache().find(slot); it != keyCache().end()) return it->second;
    std::optional<Key> key;
    if (auto job = pending().find(slot); job != pending().end()) {
        // get() blocks until the worker is done and can be called once per future, so the entry is
        // erased right after. A success moves on to the cache through remember().
        key = job->second.get();
        pending().erase(job);
    } else {
        key = pbkdf2(password, salt, iterations);
    }
    // A failure is not remembered: the next request for the same key derives it afresh.
    if (!key) {
        Log::error("save library: key derivation failed");
        return std::nullopt;
    }
    remember(slot, *key);
    return key;
}

void SaveCipher::prefetchKey(std::string_view password, std::span<const unsigned char> salt, int iterations) {
    Digest slot = cacheSlot(password, salt, iterations);
    if (keyCache().contains(slot) || pending().contains(slot)) return;
    // The worker gets its own copies and wipes its copy of the password when done.
    try {
        // launch::async asks for a real thread; the default policy could put the work off until
        // get(), back on the caller's time. The lambda is mutable so that it can wipe its password
        // copy.
        pending()[slot] = std::async(std::launch::async,
                                     [password = std::string(password),
                                      salt = std::vector<unsigned char>(salt.begin(), salt.end()), iterations]() mutable {
                                         auto key = pbkdf2(password, salt, iterations);
                                         OPENSSL_cleanse(password.data(), password.size());
                                         return key;
                                     });
    } catch (const std::system_error&) {
        pending().erase(slot); // no thread to spare: the first use derives it
    }
}

bool SaveCipher::randomBytes(std::span<unsigned char> out) {
    if (!fitsInt(out.size()) || RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        Log::error("save library: secure random source failed");
        return false;
    }
    return true;
}

std::vector<unsigned char> SaveCipher::seal(const Key& key, std::span<const unsigned char> aad,
                                            std::span<const unsigned char> plain) {
    std::vector<unsigned char> out;
    // An empty vector can only mean failure, since a sealed value has at least 29 bytes: 1 for the
    // format, 12 for the nonce and 16 for the tag.
    if (!sealInto(key, aad, plain, out)) return {};
    return out;
}

bool SaveCipher::sealInto(const Key& key, std::span<const unsigned char> aad, std::span<const unsigned char> plain,
                          std::vector<unsigned char>& out) {
    out.clear();
    if (!fitsInt(plain.size()) || !fitsInt(aad.size())) return false;
    // GCM ciphertext is as long as its plaintext, so the final size is known here. For 10 bytes
    // the total is 39: nonce from offset 1, body from 13, tag from 23.
    out.resize(1 + kNonceSize + plain.size() + kTagSize);
    out[0] = kFormat;
    unsigned char* nonce = out.data() + 1;
    unsigned char* body = nonce + kNonceSize;
    // Each seal needs a fresh nonce: GCM loses both secrecy and authentication when one repeats
    // under the same key.
    if (!randomBytes({nonce, kNonceSize})) {
        out.clear();
        return false;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The order is fixed: the cipher, then the nonce length, then key and nonce together. An
    // update with a null output feeds `aad`, which must come before the body, and the tag can be
    // read only after the final call. The chain stops at the first step that fails.
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), body, &len, plain.data(), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), body + len, &len) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) == 1;
    if (!ok) {
        Log::error("save library: encryption failed");
        out.clear();
        return false;
    }
    return true;
}

std::optional<std::vector<unsigned char>> SaveCipher::open(const Key& key, std::span<const unsigned char> aad,
                                                           std::span<const unsigned char> sealed) {
    std::vector<unsigned char> plain;
    if (!openInto(key, aad, sealed, plain)) return std::nullopt;
    return plain;
}

bool SaveCipher::openInto(const Key& key, std::span<const unsigned char> aad, std::span<const unsigned char> sealed,
                          std::vector<unsigned char>& plain) {
    plain.clear();
    // The length is checked before the first byte is read, and it keeps the subtraction for
    // bodySize from wrapping below zero.
    if (sealed.size() < 1 + kNonceSize + kTagSize || sealed[0] != kFormat) return false;
    if (!fitsInt(sealed.size()) || !fitsInt(aad.size())) return false;
    const unsigned char* nonce = sealed.data() + 1;
    const unsigned char* body = nonce + kNonceSize;
    // What is left between nonce and tag: 39 sealed bytes give 39 - 1 - 12 - 16 = 10.
    const size_t bodySize = sealed.size() - 1 - kNonceSize - kTagSize;
    // The tag is passed through a copy: OpenSSL takes a non-const pointer.
    std::array<unsigned char, kTagSize> tag{};
    std::copy_n(body + bodySize, kTagSize, tag.begin());
    plain.resize(bodySize);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0, tail = 0;
    // Mirrors sealInto, with the expected tag set before the final call, which is the step that
    // compares it. A wrong key, a changed byte or a different `aad` shows up only there. Nothing
    // is logged, so the caller decides what a mismatch means.
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &tail) == 1;
    // By now the update has already written decrypted bytes that did not authenticate, so they are
    // wiped before the buffer is emptied.
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        plain.clear();
        return false;
    }
    return true;
}

} // namespace eng
