// The save library's database file: any bytes as game.db are either used or moved aside, and the
// preference store and the save library keep working on what they end up with.
#include <dlfcn.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <optional>

#include "engine/storage/database.h"
#include "engine/storage/prefs.h"
#include "engine/storage/save_cipher.h"
#include "engine/storage/save_lib.h"
#include "engine/testing/memory_disk.h"
#include "fuzz_support.h"
#include "sqlite_heap.h"

// The fuzz-only seam: every input brings its own salt, so the shipped 100,000 rounds would run for
// each one (a few inputs a second). This executable's own definition of the OpenSSL derivation
// takes the place of the library's for the code linked into it, and derives with one round of the
// real function: still a key of the password and the salt, so every path past the derivation runs
// as shipped. The game and the tests keep the library's.
extern "C" int PKCS5_PBKDF2_HMAC(const char* pass, int passlen, const unsigned char* salt, int saltlen, int,
                                 const EVP_MD* digest, int keylen, unsigned char* out) {
    using Derive = int (*)(const char*, int, const unsigned char*, int, int, const EVP_MD*, int, unsigned char*);
    static const auto real = reinterpret_cast<Derive>(dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC"));
    if (!real) __builtin_trap();
    return real(pass, passlen, salt, saltlen, 1, digest, keylen, out);
}

// Each run frees all it allocated (about a megabyte, most of it SQLite's), so a quarantine of 16 MB
// still holds what the last dozen runs freed: a use after free within a run is caught as before,
// without every allocation landing on cold memory. ASAN_OPTIONS still overrides it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace {
// The inputs' files live on a disk in memory: on a real one, a third of each run went to the kernel.
eng::testing::MemoryDisk* g_disk = nullptr;

// With GAME_FUZZ_SEED_DIR set, writes a database the game itself made there (on the real disk), as
// a seed.
void writeSeed() {
    const char* seeds = std::getenv("GAME_FUZZ_SEED_DIR");
    if (!seeds) return;
    const auto dir = fuzz::scratch() / "seed";
    eng::Paths::setDataDir(dir);
    eng::SaveLib::setDefaults({"fuzz-device-id"});
    eng::Prefs::setInt("level", 1);
    eng::Prefs::setString("name", "侦探");
    eng::Prefs::setFloat("volume", 0.5f);
    eng::SaveLib::saveDict("OPINFO", {{"L11guizi0", "L11guizi0|1"}});
    eng::SaveLib::saveIntSet("infos_inventory", {1});
    eng::SaveLib::saveInt("slot", 3, "infos_inventory_1");
    eng::Statics::resetAll(); // closes the connection, which folds the journal into the file
    std::error_code ec;
    std::filesystem::create_directories(seeds, ec);
    std::filesystem::copy_file(dir / "game.db", std::filesystem::path(seeds) / "game.db",
                               std::filesystem::copy_options::overwrite_existing, ec);
}

// Where the input was moved aside to, if it was.
std::optional<std::filesystem::path> movedAside(const std::filesystem::path& db) {
    for (const auto& file : g_disk->files())
        if (file.parent_path() == db.parent_path() && file.filename().string().starts_with("game.db.corrupt")) return file;
    return std::nullopt;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    if (!fuzz::sqlite_heap::install()) __builtin_trap(); // SQLite in use before the first input
    writeSeed();
    g_disk = new eng::testing::MemoryDisk; // for the life of the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    eng::Paths::setDataDir(fuzz::scratch() / "db");
    const auto db = eng::Paths::dataDir() / eng::Database::kFileName;
    g_disk->write(db, fuzz::text(data, size));
    eng::SaveLib::setDefaults({"fuzz-device-id"});

    eng::Prefs::getInt("level");
    eng::Prefs::getString("name");
    for (const auto& key : eng::SaveLib::getKeys()) {
        eng::SaveLib::loadDict(key);
        eng::SaveLib::loadIntSet(key);
        eng::SaveLib::loadInt(key);
    }
    eng::Prefs::setInt("level", 2);
    // A file moved aside leaves a fresh store with a new salt: saving there only costs a key
    // derivation, so the save round trip runs on files that were kept.
    const auto aside = movedAside(db);
    if (!aside) {
        const bool saved = eng::SaveLib::saveInt("slot", 7);
        if (saved && eng::SaveLib::loadInt("slot") != 7) __builtin_trap(); // reported saved, then lost
    }
    if (!g_disk->read(db)) __builtin_trap();                                       // the store left the disk it was given
    if (aside && g_disk->read(*aside) != fuzz::text(data, size)) __builtin_trap(); // a file moved aside must be intact
    eng::Prefs::close();
    eng::SaveLib::close();
    // Each input brings its own salt, so a cached key would only keep memory across runs, which
    // makes libFuzzer look for leaks after every one (it runs the input again to see).
    eng::SaveCipher::clearKeyCache();
    g_disk->clear(); // likewise the files
    return 0;
}
