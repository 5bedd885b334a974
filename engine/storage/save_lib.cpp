/*
 * Keeps typed values encrypted in the `save_values` table, addressed by file and key. A save packs
 * the value with its type name, seals it under a key made from the password and the database's
 * salt, and writes it in a transaction; a load takes the same steps backwards. Values that fail to
 * open or parse are reported and copied to `save_quarantine`. Calls that reach the one SaveStore
 * hold Database::mutex(), which also covers its statements and reused buffers. prepareKey opens
 * the store on a worker, and the next prepareKey or close waits for that worker before going on.
 */
#include "engine/storage/save_lib.h"

#include <sqlite3.h>

#include <future>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/base/wall_clock.h"
#include "engine/storage/database.h"
#include "engine/storage/dict_pack.h"
#include "engine/storage/save_cipher.h"

namespace eng {
namespace {
using json = nlohmann::json;
using Bytes = std::vector<unsigned char>;
constexpr int kKdfIterations = SaveCipher::kIterations;
constexpr const char* kUnreadable = "does not authenticate (damaged data or another password)";

// ---- payloads: msgpack of [type, value] ----

constexpr const char* kDictType = "dict";
constexpr const char* kIntSetType = "intset";
constexpr const char* kIntType = "int";

// The type name travels inside the sealed payload, so a load can tell another type from damage.
// The int 5 becomes ["int", 5], six bytes of msgpack.
Bytes encode(const char* type, json value) {
    json doc = json::array();
    doc.push_back(type);
    doc.push_back(std::move(value));
    return json::to_msgpack(doc);
}

// The two failures are treated differently by convertPayload: OtherType leaves the row alone,
// Malformed has it copied aside.
enum class Decoded { Ok, OtherType, Malformed };

// Parses a payload of the given type into its value.
Decoded decode(const Bytes& payload, const char* type, json& value) {
    // The flags ask for the whole input to be used up and for no exception on bad input. A failed
    // parse gives a discarded value, which is not an array and so ends as Malformed.
    json doc = json::from_msgpack(payload, true, false);
    if (!doc.is_array() || doc.size() != 2 || !doc[0].is_string()) return Decoded::Malformed;
    if (doc[0].get_ref<const std::string&>() != type) return Decoded::OtherType;
    value = std::move(doc[1]);
    return Decoded::Ok;
}

bool isInt(const json& v) {
    // Unsigned comes first because is_number_integer is true for unsigned numbers too, and one
    // above the 64-bit signed maximum would turn negative in the second get. Floats fail both
    // tests.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// Reads a flat array of alternating keys and values: ["a", "1", "b", "2"] gives two pairs, in
// stored order. An odd count or a non-string refuses the whole dictionary. The strings are moved
// out, so `v` is spent afterwards, even when the result is nullopt.
std::optional<SaveLib::Dict> dictFrom(json& v) {
    if (!v.is_array() || v.size() % 2 != 0) return std::nullopt;
    SaveLib::Dict out;
    out.reserve(v.size() / 2);
    auto& items = v.get_ref<json::array_t&>();
    for (size_t i = 0; i < items.size(); i += 2) {
        if (!items[i].is_string() || !items[i + 1].is_string()) return std::nullopt;
        out.emplace_back(std::move(items[i].get_ref<std::string&>()), std::move(items[i + 1].get_ref<std::string&>()));
    }
    return out;
}

std::optional<std::set<int>> intSetFrom(const json& v) {
    if (!v.is_array()) return std::nullopt;
    std::set<int> out;
    for (const auto& e : v) {
        // One element that is not an int refuses the whole set rather than returning part of it.
        if (!isInt(e)) return std::nullopt;
        out.insert(e.get<int>());
    }
    return out;
}

std::optional<int> intFrom(const json& v) {
    if (!isInt(v)) return std::nullopt;
    return v.get<int>();
}

std::string describe(std::string_view file, std::string_view key) {
    return "\"" + std::string(key) + "\" in file \"" + std::string(file) + "\"";
}

// ---- the store of one database ----

class SaveStore {
public:
    // The upsert gives a new key the file's highest `ord` plus one and leaves `ord` alone on
    // conflict, so keys() lists keys by first save. With a at 1 and b at 2, saving a again keeps
    // it at 1, and a new c gets 3.
    explicit SaveStore(std::shared_ptr<Database> db)
        : dir_(Paths::dataDir().native()),
          db_(std::move(db)),
          select_(*db_, "SELECT value FROM save_values WHERE file = ?1 AND key = ?2"),
          upsert_(*db_,
                  "INSERT INTO save_values(file, key, ord, value) VALUES(?1, ?2, "
                  "(SELECT COALESCE(MAX(ord), 0) + 1 FROM save_values WHERE file = ?1), ?3) "
                  "ON CONFLICT(file, key) DO UPDATE SET value = excluded.value"),
          remove_(*db_, "DELETE FROM save_values WHERE file = ?1 AND key = ?2"),
          fileRows_(*db_, "SELECT key, value FROM save_values WHERE file = ?1"),
          removeFile_(*db_, "DELETE FROM save_values WHERE file = ?1"),
          hasFile_(*db_, "SELECT 1 FROM save_values WHERE file = ?1 LIMIT 1"),
          keys_(*db_, "SELECT key FROM save_values WHERE file = ?1 ORDER BY ord"),
          quarantine_(*db_,
                      "INSERT OR IGNORE INTO save_quarantine(file, key, value, reason, at) "
                      "VALUES(?1, ?2, ?3, ?4, ?5)") {
        loadKdfParameters();
    }

    bool servesCurrentDir() const { return dir_ == Paths::dataDir().native(); }

    bool save(std::string_view file, std::string_view key, std::span<const unsigned char> payload,
              const SaveLib::Settings& s) {
        auto k = keyFor(s);
        if (!k) return false;
        Bytes aad = additionalData(file, key);
        Bytes& sealed = sealed_; // reused from save to save
        // Key and sealed bytes are ready before the transaction begins, so a missing password or a
        // failed encryption ends the save without touching the database.
        if (!SaveCipher::sealInto(*k, aad, payload, sealed)) return false;
        Transaction tx(*db_);
        if (!tx.ok() || !keepAsideIfUnreadable(file, key, *k, std::string(kUnreadable) + "; replacing it with the new save"))
            return false;
        auto scope = upsert_.scope();
        upsert_.bindText(1, file);
        upsert_.bindText(2, key);
        upsert_.bindBlob(3, sealed);
        if (!upsert_.run() || !tx.commit()) return failed("save", file, key);
        return true;
    }

    // The payload, or nullopt when absent or unreadable (reported and kept aside).
    std::optional<Bytes> load(std::string_view file, std::string_view key, const SaveLib::Settings& s) {
        auto k = keyFor(s);
        if (!k) return std::nullopt;
        std::optional<Bytes> sealed = stored(file, key);
        if (!sealed) return std::nullopt;
        // The file and key names are authenticated with the bytes, so a blob moved to another row
        // does not open there.
        auto plain = SaveCipher::open(*k, additionalData(file, key), *sealed);
        // Only a copy is made: the row stays in `save_values`, so opening it with the right
        // password still works later.
        if (!plain) quarantine(file, key, *sealed, std::string(kUnreadable) + "; reading it as absent");
        return plain;
    }

    // Dictionaries are packed into a kept buffer, with no document tree in between.
    bool saveDict(std::string_view file, std::string_view key, const SaveLib::Dict& value, const SaveLib::Settings& s) {
        if (!DictPack::write(value, packed_)) {
            Log::error("save library: " + describe(file, key) + " is too large to save");
            return false;
        }
        // packed_ and sealed_ must stay separate buffers: save() seals from one into the other,
        // and sealInto empties its output before it reads the payload.
        return save(file, key, packed_, s);
    }

    // Like load, opening the row where it lies into a buffer kept between calls; the payload stays
    // valid until the next call.
    const Bytes* loadKept(std::string_view file, std::string_view key, const SaveLib::Settings& s) {
        auto k = keyFor(s);
        if (!k) return nullptr;
        Bytes unreadable;
        {
            auto scope = select_.scope();
            select_.bindText(1, file);
            select_.bindText(2, key);
            if (select_.step() != SQLITE_ROW) return nullptr;
            auto sealed = select_.columnBlob(0);
            if (SaveCipher::openInto(*k, additionalData(file, key), sealed, plain_)) return &plain_;
            // `sealed` points into the statement's current row, so the bytes are copied before the
            // scope ends. The block closes before quarantine() runs a statement of its own.
            unreadable.assign(sealed.begin(), sealed.end());
        }
        quarantine(file, key, unreadable, std::string(kUnreadable) + "; reading it as absent");
        return nullptr;
    }

    // Copies a stored value into the quarantine table (once per distinct bytes) and reports it.
    // `reason` says what is wrong and what happens to the live value.
    void quarantine(std::string_view file, std::string_view key, const Bytes& sealed, const std::string& reason) {
        // Logged on every call, also when the insert below is ignored as a repeat.
        Log::warning("save library: value " + describe(file, key) + " " + reason + "; its bytes are kept aside");
        auto scope = quarantine_.scope();
        quarantine_.bindText(1, file);
        quarantine_.bindText(2, key);
        quarantine_.bindBlob(3, sealed);
        quarantine_.bindText(4, reason);
        quarantine_.bindInt(5, WallClock::unixSeconds());
        if (!quarantine_.run())
            Log::error("save library: could not keep aside " + describe(file, key) + ": " + db_->errorMessage());
    }

    void keepAside(std::string_view file, std::string_view key, const std::string& reason) {
        // Fetches the sealed bytes again because the caller, convertPayload, holds just the
        // decrypted payload.
        if (std::optional<Bytes> sealed = stored(file, key)) quarantine(file, key, *sealed, reason);
    }

    bool remove(std::string_view file, std::string_view key, const SaveLib::Settings& s) {
        // Deleting needs the key as well, to tell whether the old value authenticates. Without a
        // password nothing is deleted.
        auto k = keyFor(s);
        if (!k) return false;
        Transaction tx(*db_);
        if (!tx.ok() || !keepAsideIfUnreadable(file, key, *k, std::string(kUnreadable) + "; deleting it")) return false;
        auto scope = remove_.scope();
        remove_.bindText(1, file);
        remove_.bindText(2, key);
        if (!remove_.run() || !tx.commit()) return failed("delete", file, key);
        return true;
    }

    bool removeFile(std::string_view file, const SaveLib::Settings& s) {
        auto k = keyFor(s);
        if (!k) return false;
        Transaction tx(*db_);
        if (!tx.ok()) return false;
        // Gathered during the scan and quarantined after it, so no insert runs while fileRows_ is
        // still stepping. Of five rows with two that do not open, those two go to quarantine() and
        // the delete then covers all five.
        std::vector<std::pair<std::string, Bytes>> unreadable;
        {
            auto scope = fileRows_.scope();
            fileRows_.bindText(1, file);
            while (fileRows_.step() == SQLITE_ROW) {
                std::string key(fileRows_.columnText(0));
                auto blob = fileRows_.columnBlob(1);
                // The plaintext is thrown away; opening serves only as the authentication check.
                if (!SaveCipher::open(*k, additionalData(file, key), blob))
                    unreadable.emplace_back(std::move(key), Bytes(blob.begin(), blob.end()));
            }
        }
        for (const auto& [key, blob] : unreadable)
            quarantine(file, key, blob, std::string(kUnreadable) + "; deleting it with its file");
        auto scope = removeFile_.scope();
        removeFile_.bindText(1, file);
        if (!removeFile_.run() || !tx.commit()) return failed("delete", file, "");
        return true;
    }

    // Needs no password, as it looks for rows without opening them: a file whose values are all
    // unreadable still exists.
    bool hasFile(std::string_view file) {
        auto scope = hasFile_.scope();
        hasFile_.bindText(1, file);
        return hasFile_.step() == SQLITE_ROW;
    }

    std::vector<std::string> keys(std::string_view file) {
        std::vector<std::string> out;
        auto scope = keys_.scope();
        keys_.bindText(1, file);
        while (keys_.step() == SQLITE_ROW) out.emplace_back(keys_.columnText(0));
        return out;
    }

    // Starts the derivation of the key for these settings, to be awaited by its first use.
    void prefetchKey(const SaveLib::Settings& s) const {
        // An empty salt marks saves as disabled and an empty password is refused by keyFor(), so
        // neither is worth a derivation.
        if (!salt_.empty() && !s.password.empty()) SaveCipher::prefetchKey(s.password, salt_, iterations_);
    }

private:
    void loadKdfParameters() {
        // A returning player's file has both rows: no salt to draw, nothing to write.
        if (!readKdfParameters()) {
            recordKdfParameters();
            // Read back instead of using the salt just drawn: a salt row that was already there
            // survives the insert, and that is the one existing values were sealed under.
            readKdfParameters();
        }
        if (salt_.size() != SaveCipher::kSaltSize || iterations_ != kKdfIterations) {
            Log::error("save library: the key salt in " + db_->file().string() + " is unusable; saves are disabled");
            // The empty salt is the off switch: keyFor() then returns nullopt, so saves, loads and
            // deletes do nothing for the rest of this store's life.
            salt_.clear();
        }
    }

    // A fresh salt and the round count, for a file that lacks them; rows already there stay.
    void recordKdfParameters() {
        Transaction tx(*db_);
        Bytes salt(SaveCipher::kSaltSize);
        if (!tx.ok() || !SaveCipher::randomBytes(salt)) return;
        Statement add(*db_, "INSERT OR IGNORE INTO meta(name, value) VALUES(?1, ?2)");
        add.bindText(1, "save_salt");
        add.bindBlob(2, salt);
        bool ok = add.run();
        // The same statement runs twice, so it is reset before the second row is bound.
        add.reset();
        add.bindText(1, "save_kdf_iterations");
        add.bindInt(2, kKdfIterations);
        ok = ok && add.run();
        if (!ok || !tx.commit()) Log::error("save library: cannot record the key salt: " + db_->errorMessage());
    }

    // Whether both rows are there (usable or not).
    bool readKdfParameters() {
        bool salt = false, rounds = false;
        Statement read(*db_, "SELECT name, value FROM meta WHERE name IN ('save_salt', 'save_kdf_iterations')");
        while (read.step() == SQLITE_ROW) {
            if (read.columnText(0) == "save_salt") {
                // Set before the type check: a salt of the wrong type counts as present and is not
                // replaced, and salt_ stays empty, which disables saves. A new salt would mean a
                // new key, and the values sealed under the old one would no longer open.
                salt = true;
                if (read.columnType(1) != SQLITE_BLOB) continue;
                auto b = read.columnBlob(1);
                salt_.assign(b.begin(), b.end());
            } else if (read.columnText(0) == "save_kdf_iterations") {
                rounds = true;
                // Only the count the game writes; the database check at open refuses any other.
                iterations_ =
                    read.columnType(1) == SQLITE_INTEGER && read.columnInt(1) == kKdfIterations ? kKdfIterations : 0;
            }
        }
        return salt && rounds;
    }

    std::optional<SaveCipher::Key> keyFor(const SaveLib::Settings& s) const {
        // Returns without a message because loadKdfParameters() has already logged why saves are
        // off.
        if (salt_.empty()) return std::nullopt;
        if (s.password.empty()) {
            Log::error("save library: no password set");
            return std::nullopt;
        }
        return SaveCipher::deriveKey(s.password, salt_, iterations_);
    }

    // Builds the bytes that bind a sealed value to its row: label, length of the file name, file
    // name, key. Without the length, file "ab" with key "c" and file "a" with key "bc" would both
    // end in "abc" and could stand in for each other. Any change to this layout makes existing
    // saves unreadable.
    static Bytes additionalData(std::string_view file, std::string_view key) {
        static constexpr std::string_view kLabel = "eng.save.v1";
        Bytes aad(kLabel.begin(), kLabel.end());
        const auto n = static_cast<std::uint32_t>(file.size());
        // Low byte first, whatever the machine's own byte order: a length of 300 is added as 44,
        // 1, 0, 0.
        for (int shift = 0; shift < 32; shift += 8) aad.push_back(static_cast<unsigned char>(n >> shift));
        aad.insert(aad.end(), file.begin(), file.end());
        aad.insert(aad.end(), key.begin(), key.end());
        return aad;
    }

    std::optional<Bytes> stored(std::string_view file, std::string_view key) {
        auto scope = select_.scope();
        select_.bindText(1, file);
        select_.bindText(2, key);
        if (select_.step() != SQLITE_ROW) return std::nullopt;
        auto blob = select_.columnBlob(0);
        // Copied out because the blob belongs to the statement's row and the scope ends with this
        // return.
        return Bytes(blob.begin(), blob.end());
    }

    // Before a row is replaced or deleted: copies it aside when it does not authenticate.
    bool keepAsideIfUnreadable(std::string_view file, std::string_view key, const SaveCipher::Key& k,
                               const std::string& reason) {
        std::optional<Bytes> old = stored(file, key);
        // An absent row needs nothing, and a value that opens is replaced or deleted without a
        // copy.
        if (old && !SaveCipher::open(k, additionalData(file, key), *old)) quarantine(file, key, *old, reason);
        return true;
    }

    // Returns false so that callers can log and leave in one statement.
    bool failed(const char* what, std::string_view file, std::string_view key) const {
        Log::error(std::string("save library: ") + what + " of " + describe(file, key) + " failed: " + db_->errorMessage());
        return false;
    }

    std::string dir_;
    // Must come before the statements, which are built on it and have to be destroyed while it is
    // still held.
    std::shared_ptr<Database> db_;
    Statement select_, upsert_, remove_, fileRows_, removeFile_, hasFile_, keys_, quarantine_;
    // Either kSaltSize bytes once the constructor is done, or empty when saves are disabled.
    Bytes salt_;
    int iterations_ = kKdfIterations;
    Bytes packed_, sealed_, plain_; // kept between saves and loads of large values
};

std::unique_ptr<SaveStore>& slot() {
    static std::unique_ptr<SaveStore> s;
    return s;
}

SaveLib::Settings& defaultSettings() {
    static SaveLib::Settings s;
    return s;
}

// Call with Database::mutex() held, and keep the reference no longer than the lock. A changed data
// directory replaces the store, and with it the salt, the statements and any payload pointer from
// loadKept().
SaveStore& store() {
    auto& s = slot();
    if (!s || !s->servesCurrentDir()) {
        s.reset();
        s = std::make_unique<SaveStore>(Database::shared());
    }
    return *s;
}

bool saveValue(std::string_view key, std::string_view file, const SaveLib::Settings& s, const Bytes& payload) {
    std::lock_guard lock(Database::mutex());
    // The order flips here: the public calls take key then file, the store takes file then key.
    // Both are string_views, so the compiler will not notice a mix-up.
    return store().save(file, key, payload, s);
}

// Converts an authentic payload of `type` into `result`; false when it holds another type or cannot
// be parsed.
template <class T, class Convert>
bool convertPayload(SaveStore& st, std::string_view key, std::string_view file, const Bytes& payload, const char* type,
                    Convert convert, T& result) {
    json value;
    Decoded d = Decoded::Malformed;
    try {
        d = decode(payload, type, value);
    } catch (const json::exception&) {}
    // The value is sound and was merely asked for as the wrong type, so no copy is made and a load
    // of the right type still finds it.
    if (d == Decoded::OtherType) {
        Log::warning("save library: " + describe(file, key) + " holds another type (wanted " + type +
                     "); using the default");
        return false;
    }
    std::optional<T> out;
    // Convert functions return nullopt for a wrong shape, such as a string under "int"; that ends
    // in keepAside() like a payload that did not parse.
    if (d == Decoded::Ok) out = convert(value);
    if (out) {
        // `result` is assigned on success alone, which lets loadDictInto promise an empty
        // dictionary on failure.
        result = std::move(*out);
        return true;
    }
    // Authentic but unparseable (another format): keep it safe from the next save.
    st.keepAside(file, key, "authenticates but cannot be parsed; reading it as absent");
    return false;
}

// Loads a value of `type` and converts it; `def` when absent, unreadable or of another type.
template <class T, class Convert>
T loadValue(std::string_view key, std::string_view file, const SaveLib::Settings& s, const char* type, T def,
            Convert convert) {
    // Held through the conversion too, since convertPayload may go back to the store to copy the
    // row aside.
    std::lock_guard lock(Database::mutex());
    SaveStore& st = store();
    std::optional<Bytes> payload = st.load(file, key, s);
    if (!payload) return def;
    T out{};
    return convertPayload(st, key, file, *payload, type, convert, out) ? out : def;
}
} // namespace

ENG_ON_RESET([] {
    // Closing comes first: it waits for a worker that may still be opening the store.
    SaveLib::close();
    SaveLib::setDefaults({});
});

void SaveLib::setDefaults(Settings settings) {
    std::lock_guard lock(Database::mutex());
    defaultSettings() = std::move(settings);
}

const SaveLib::Settings& SaveLib::defaults() { return defaultSettings(); }

namespace {
// The worker opening the store for prepareKey; joined by the next prepareKey and by close.
std::mutex& openerMutex() {
    static std::mutex m;
    return m;
}
std::future<void>& opener() {
    static std::future<void> f;
    return f;
}
// Waits without the database lock, which the worker needs.
void joinOpener() {
    std::future<void> job;
    {
        std::lock_guard lock(openerMutex());
        // Moved out under the lock and waited for after it is released. The move leaves opener()
        // without a state, so a second call finds nothing to wait for.
        job = std::move(opener());
    }
    // wait() rather than get(): an exception stored by the worker is not rethrown here.
    if (job.valid()) job.wait();
}
void openAndPrefetch(const SaveLib::Settings& settings) {
    std::lock_guard lock(Database::mutex());
    // Opening the store happens on the calling thread; the derivation itself is handed to yet
    // another worker by SaveCipher::prefetchKey.
    store().prefetchKey(settings);
}
} // namespace

void SaveLib::prepareKey(const Settings& settings) {
    // Joined before a new worker starts: assigning over an unfinished std::async future blocks
    // until it ends, and below that would happen with openerMutex() held.
    joinOpener();
    try {
        // Settings are captured by value because the caller's object may be gone before the worker
        // runs.
        auto job = std::async(std::launch::async, [settings] { openAndPrefetch(settings); });
        std::lock_guard lock(openerMutex());
        opener() = std::move(job);
    } catch (const std::system_error&) {
        openAndPrefetch(settings); // no thread to spare
    }
}

bool SaveLib::saveDict(std::string_view key, const Dict& value, std::string_view file, const Settings& settings) {
    std::lock_guard lock(Database::mutex());
    return store().saveDict(file, key, value, settings);
}

bool SaveLib::saveIntSet(std::string_view key, const std::set<int>& value, std::string_view file, const Settings& settings) {
    // The payload is packed before saveValue takes the lock. A std::set is sorted, so {3, 1} is
    // stored as ["intset", [1, 3]].
    return saveValue(key, file, settings, encode(kIntSetType, json(value)));
}

bool SaveLib::saveInt(std::string_view key, int value, std::string_view file, const Settings& settings) {
    return saveValue(key, file, settings, encode(kIntType, json(value)));
}

SaveLib::Dict SaveLib::loadDict(std::string_view key, const Dict& def, std::string_view file, const Settings& settings) {
    Dict out;
    return loadDictInto(key, out, file, settings) ? out : def;
}

bool SaveLib::loadDictInto(std::string_view key, Dict& out, std::string_view file, const Settings& settings) {
    std::lock_guard lock(Database::mutex());
    SaveStore& st = store();
    const Bytes* payload = st.loadKept(file, key, settings);
    // The direct reader is tried first, with no json tree. The payload lies in the store's plain_
    // buffer, which the slower path below leaves untouched.
    if (payload && DictPack::readInto(*payload, out)) return true;
    // Drops whatever the direct reader may have left. From here a false return means an empty
    // `out`, whether the value was absent, unreadable or of another type.
    out.clear();
    // Another type, or a dictionary in a form the direct reader does not take.
    return payload && convertPayload(st, key, file, *payload, kDictType, dictFrom, out);
}

std::set<int> SaveLib::loadIntSet(std::string_view key, const std::set<int>& def, std::string_view file,
                                  const Settings& settings) {
    return loadValue<std::set<int>>(key, file, settings, kIntSetType, def, intSetFrom);
}

int SaveLib::loadInt(std::string_view key, int def, std::string_view file, const Settings& settings) {
    return loadValue<int>(key, file, settings, kIntType, def, intFrom);
}

bool SaveLib::keyExists(std::string_view key, std::string_view file, const Settings& settings) {
    std::lock_guard lock(Database::mutex());
    // Opens the value instead of just looking for the row: one that does not authenticate counts
    // as missing and is quarantined, while the type inside does not matter.
    return store().load(file, key, settings).has_value();
}

bool SaveLib::deleteKey(std::string_view key, std::string_view file, const Settings& settings) {
    std::lock_guard lock(Database::mutex());
    return store().remove(file, key, settings);
}

bool SaveLib::deleteFile(std::string_view file, const Settings& settings) {
    std::lock_guard lock(Database::mutex());
    return store().removeFile(file, settings);
}

bool SaveLib::fileExists(std::string_view file) {
    std::lock_guard lock(Database::mutex());
    return store().hasFile(file);
}

std::vector<std::string> SaveLib::getKeys(std::string_view file) {
    std::lock_guard lock(Database::mutex());
    return store().keys(file);
}

void SaveLib::close() {
    // Must come before the lock: the worker needs Database::mutex() to finish, so waiting with it
    // held would deadlock.
    joinOpener();
    std::lock_guard lock(Database::mutex());
    // Derived keys stay in SaveCipher's cache, so reopening the same database with the same
    // password need not repeat the derivation.
    slot().reset();
}

} // namespace eng
