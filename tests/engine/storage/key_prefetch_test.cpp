// The save key derived ahead on a worker is the key the synchronous derivation gives, and saves made
// with it read back without it.
#include <openssl/evp.h>

#include <array>
#include <string>

#include "engine/storage/save_cipher.h"
#include "tests/engine/storage/storage_fixture.h"

namespace {

using eng::SaveCipher;

// PBKDF2-HMAC-SHA256 straight from OpenSSL, on this thread.
SaveCipher::Key reference(const std::string& password, std::span<const unsigned char> salt, int iterations) {
    SaveCipher::Key key{};
    // EXPECT, not ASSERT, because a fatal gtest assertion needs a function that returns void. A
    // failed derivation is recorded and the key is still returned. The call writes 32 bytes
    // through key.data(), so Key must hold at least that many.
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                static_cast<int>(salt.size()), iterations, EVP_sha256(), 32, key.data()),
              1);
    return key;
}

class KeyPrefetch : public StorageTest {};

TEST_F(KeyPrefetch, APrefetchedKeyIsTheSynchronouslyDerivedOne) {
    const std::array<unsigned char, 16> saltA{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const std::array<unsigned char, 16> saltB{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    struct Case {
        std::string password;
        std::span<const unsigned char> salt;
    };
    // The first two cases differ only in salt, the first and third only in password, so a key
    // looked up by just one of the two would fail here. The spans view saltA and saltB, which must
    // outlive the array.
    const Case cases[] = {{"0123456789abcdef0123456789abcdef", saltA},
                          {"0123456789abcdef0123456789abcdef", saltB},
                          {"another-device", saltA},
                          {"x", saltB}};
    // All four are requested before the first is asked for, so a result filed under the wrong
    // request would show up below.
    for (const Case& c : cases) SaveCipher::prefetchKey(c.password, c.salt, SaveCipher::kIterations);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        auto key = SaveCipher::deriveKey(c.password, c.salt, SaveCipher::kIterations);
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, reference(c.password, c.salt, SaveCipher::kIterations));
    }
    // Without a prefetch, the same keys.
    SaveCipher::clearKeyCache();
    for (const Case& c : cases)
        EXPECT_EQ(*SaveCipher::deriveKey(c.password, c.salt, SaveCipher::kIterations),
                  reference(c.password, c.salt, SaveCipher::kIterations));
}

TEST_F(KeyPrefetch, ASaveMadeWithThePreparedKeyReadsBackAfterARestartWithoutIt) {
    eng::SaveLib::prepareKey({"device-1234"});
    ASSERT_TRUE(eng::SaveLib::saveDict("OPINFO", {{"door", "1"}, {"lamp", "0"}}));
    // No prepareKey follows this restart, so the load has to get its key without one requested
    // ahead.
    restart();
    const auto back = eng::SaveLib::loadDict("OPINFO");
    // Fatal on a mismatch, since back[0] below needs an entry to exist.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].second, "1");
    EXPECT_FALSE(logged(eng::LogLevel::Error, "does not authenticate"));

    // A key prepared for another password serves nothing but that password.
    restart();
    eng::SaveLib::prepareKey({"someone-else"});
    EXPECT_EQ(eng::SaveLib::loadDict("OPINFO").size(), 2u);
    // Here the prepared key does match the password asked for, yet the save was made under another
    // one, so the result is an empty dictionary.
    EXPECT_TRUE(eng::SaveLib::loadDict("OPINFO", {}, eng::SaveLib::kDefaultFile, {"someone-else"}).empty());
}

TEST_F(KeyPrefetch, ARestartWhileTheKeyIsStillBeingDerivedWaitsForItCleanly) {
    eng::SaveLib::prepareKey({"device-1234"});
    // Follows the request at once, with no wait for the derivation to finish.
    restart();
    eng::SaveLib::prepareKey({"device-1234"});
    eng::SaveLib::prepareKey({"device-1234"}); // already under way: not started twice
    EXPECT_TRUE(eng::SaveLib::saveInt("n", 7));
    EXPECT_EQ(eng::SaveLib::loadInt("n"), 7);
}

} // namespace
