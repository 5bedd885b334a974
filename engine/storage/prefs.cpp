/*
 * Serves preferences from an in-memory map filled from the `prefs` table, and writes each change
 * to the table before the map is updated. The public calls that read or change values take
 * Database::mutex() and then go through store(), which builds the one PrefsStore on first use and
 * again when the data directory has changed. Getters look in the map alone, so a row that load()
 * refused counts as absent until the key is set again.
 */
#include "engine/storage/prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <unordered_map>
#include <variant>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/storage/database.h"

namespace eng {
namespace {
using Value = std::variant<int, float, std::string>;
// Stored in the `kind` column, so the numbers must stay as they are. Each is the Value
// alternative's index plus one: a float has index 1 and is stored as 2.
enum Kind : int { kInt = 1, kFloat = 2, kString = 3 };

// The transparent hash, with equal_to<>, lets find take a string_view without building a
// std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

class PrefsStore {
public:
    explicit PrefsStore(std::shared_ptr<Database> db)
        : dir_(Paths::dataDir().native()),
          db_(std::move(db)),
          upsert_(*db_,
                  "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
          remove_(*db_, "DELETE FROM prefs WHERE key = ?1"),
          clear_(*db_, "DELETE FROM prefs") {
        load();
    }

    bool servesCurrentDir() const { return dir_ == Paths::dataDir().native(); }

    const Value* find(std::string_view key) const {
        auto it = cache_.find(key);
        return it == cache_.end() ? nullptr : &it->second;
    }

    void set(std::string_view key, Value value) {
        // Written first because the move below empties `value`. A failed write is logged and the
        // map is still updated, so the session goes on with the new value.
        write(key, value);
        if (auto it = cache_.find(key); it != cache_.end()) it->second = std::move(value);
        else cache_.emplace(std::string(key), std::move(value));
    }

    void remove(std::string_view key) {
        auto scope = remove_.scope();
        remove_.bindText(1, key);
        if (!remove_.run()) fail("delete", key);
        // Erased through an iterator found with the string_view, whether or not the delete reached
        // the table.
        if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
    }

    void clear() {
        auto scope = clear_.scope();
        if (!clear_.run()) fail("delete all", "");
        cache_.clear();
    }

private:
    void write(std::string_view key, const Value& value) {
        auto scope = upsert_.scope();
        upsert_.bindText(1, key);
        // Ties the stored kind to the order of alternatives in Value: reordering them would make
        // old rows load as another type.
        upsert_.bindInt(2, static_cast<std::int64_t>(value.index()) + 1);
        if (auto* i = std::get_if<int>(&value)) upsert_.bindInt(3, *i);
        else if (auto* f = std::get_if<float>(&value)) bindFloat(*f);
        else upsert_.bindText(3, std::get<std::string>(value));
        if (!upsert_.run()) fail("write", key);
    }

    // SQLite would store NaN as NULL, which the column refuses: it is kept as the text 'nan'.
    void bindFloat(float f) {
        if (std::isnan(f)) upsert_.bindText(3, "nan");
        else upsert_.bindDouble(3, f);
    }

    void fail(const char* what, std::string_view key) const {
        Log::error(std::string("prefs: ") + what + " of \"" + std::string(key) + "\" not saved: " + db_->errorMessage());
    }

    void load() {
        Statement all(*db_, "SELECT key, kind, value FROM prefs");
        int rc;
        while ((rc = all.step()) == SQLITE_ROW) {
            std::string key(all.columnText(0));
            std::int64_t kind = all.columnInt(1);
            int type = all.columnType(2);
            // The kind and the column's actual storage type must agree; a row that passes no
            // branch falls through to the warning below.
            if (kind == kInt && type == SQLITE_INTEGER) {
                std::int64_t v = all.columnInt(2);
                // The column holds 64 bits, so 3000000000 is refused here rather than wrapped into
                // a negative int.
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    cache_[key] = static_cast<int>(v);
                    continue;
                }
            } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER) &&
                       !(std::isfinite(all.columnDouble(2)) &&
                         std::abs(all.columnDouble(2)) > std::numeric_limits<float>::max())) {
                // Infinities and finite values within float range get here. A stored 1e39 is
                // finite but above the largest float, about 3.4e38, so it is refused.
                cache_[key] = static_cast<float>(all.columnDouble(2));
                continue;
            } else if (kind == kFloat && type == SQLITE_TEXT && all.columnText(2) == "nan") {
                cache_[key] = std::nanf("");
                continue;
            } else if (kind == kString && type == SQLITE_TEXT) {
                cache_[key] = std::string(all.columnText(2));
                continue;
            }
            // The row itself is left in the table; only the map goes without it, so hasKey says
            // false and getters return their defaults.
            Log::warning("prefs: ignoring unreadable stored value of \"" + key + "\"");
        }
        // Rows read before the failure stay in the map.
        if (rc != SQLITE_DONE) Log::error("prefs: reading the store failed: " + db_->errorMessage());
    }

    std::string dir_;
    // Declared before the statements: members are built in this order and destroyed in reverse, so
    // the statements are made on a live connection and go before it is let go.
    std::shared_ptr<Database> db_;
    Statement upsert_, remove_, clear_;
    Cache cache_;
};

std::unique_ptr<PrefsStore>& slot() {
    static std::unique_ptr<PrefsStore> s;
    return s;
}

// Call with Database::mutex() held, and use the reference only while holding it: close() or a
// changed directory destroys the store.
PrefsStore& store() {
    auto& s = slot();
    if (!s || !s->servesCurrentDir()) {
        // The old store and its hold on the old database go before Database::shared() is asked for
        // the next one.
        s.reset();
        s = std::make_unique<PrefsStore>(Database::shared());
    }
    return *s;
}

template <class T>
T get(std::string_view key, T def) {
    std::lock_guard lock(Database::mutex());
    const Value* v = store().find(key);
    if (!v) return def;
    // get_if gives null for another alternative, with no conversion between types: after
    // setFloat("x", 1), getInt("x", 5) returns 5.
    const T* typed = std::get_if<T>(v);
    return typed ? *typed : def;
}
} // namespace

ENG_ON_RESET([] { Prefs::close(); });

int Prefs::getInt(std::string_view key, int def) { return get<int>(key, def); }
float Prefs::getFloat(std::string_view key, float def) { return get<float>(key, def); }

std::string Prefs::getString(std::string_view key, std::string_view def) {
    std::lock_guard lock(Database::mutex());
    const Value* v = store().find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

void Prefs::setInt(std::string_view key, int value) {
    std::lock_guard lock(Database::mutex());
    store().set(key, value);
}

void Prefs::setFloat(std::string_view key, float value) {
    std::lock_guard lock(Database::mutex());
    store().set(key, value);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(Database::mutex());
    store().set(key, std::string(value));
}

bool Prefs::hasKey(std::string_view key) {
    std::lock_guard lock(Database::mutex());
    return store().find(key) != nullptr;
}

void Prefs::deleteKey(std::string_view key) {
    std::lock_guard lock(Database::mutex());
    store().remove(key);
}

void Prefs::deleteAll() {
    std::lock_guard lock(Database::mutex());
    store().clear();
}

void Prefs::save() {}

void Prefs::close() {
    std::lock_guard lock(Database::mutex());
    slot().reset();
}

} // namespace eng
