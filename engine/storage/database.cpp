#include "engine/storage/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/wall_clock.h"
#include "engine/storage/disk.h"
#include "engine/storage/save_cipher.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
constexpr int kApplicationId = 0x454E4731; // "ENG1" in the file header
// kMigrateV1Restore writes this number as a literal, and inspect() accepts only it and 1, so a new
// format has to change all three places.
constexpr int kFormatVersion = 2;
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Used twice: createSchema() runs it, and expectedSchema() cuts it up to compare with the text
// SQLite stored. Even a changed space inside a statement makes existing files count as foreign, so
// an edit here needs a new format version and a migration.
constexpr const char* kSchema = R"sql(
CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);
CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);
CREATE TABLE save_values(file TEXT NOT NULL, key TEXT NOT NULL, ord INTEGER NOT NULL,
                         value BLOB NOT NULL, PRIMARY KEY(file, key));
CREATE INDEX save_values_order ON save_values(file, ord);
CREATE TABLE save_quarantine(id INTEGER PRIMARY KEY, file TEXT NOT NULL, key TEXT NOT NULL,
                             value BLOB NOT NULL, reason TEXT NOT NULL, at INTEGER NOT NULL,
                             UNIQUE(file, key, value));
)sql";

// Format 1 allowed NULL preference values (an empty text was stored as NULL); opening it rebuilds
// the table: empty texts come back as "", NaN floats as 'nan', anything else NULL is dropped.
constexpr const char* kPrefsV1 = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
// The rows go through a temporary copy: a renamed table would keep another text in the schema.
constexpr const char* kMigrateV1Save = R"sql(
CREATE TEMP TABLE prefs_v1 AS SELECT key, kind,
  CASE WHEN value IS NOT NULL THEN value WHEN kind = 2 THEN 'nan' ELSE '' END AS value
  FROM prefs WHERE value IS NOT NULL OR kind IN (2, 3);
DROP TABLE prefs;
)sql";
// The version stamp belongs to the same transaction as the rebuild, so a rollback leaves a
// complete format 1 file that the next open can migrate again.
constexpr const char* kMigrateV1Restore = R"sql(
INSERT INTO prefs SELECT key, kind, value FROM temp.prefs_v1;
DROP TABLE temp.prefs_v1;
PRAGMA user_version = 2;
)sql";

// Mirrors the type, name and sql columns of sqlite_master.
struct SchemaObject {
    std::string type, name, sql;
};

// The tables and indexes the schema text creates, with the text SQLite keeps for each.
std::vector<SchemaObject> expectedSchema(int version) {
    std::vector<SchemaObject> out;
    // Statements are cut at each semicolon, so the schema text must not contain one inside a
    // statement, not even in a literal or comment.
    std::string_view rest = kSchema;
    while (!rest.empty()) {
        size_t end = rest.find(';');
        std::string_view stmt = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Drops the line break before CREATE, which SQLite does not store. After the last
        // semicolon only a line break remains; find_first_not_of then returns npos, and min()
        // limits the cut to the piece's length.
        stmt.remove_prefix(std::min(stmt.find_first_not_of(" \n"), stmt.size()));
        for (std::string_view type : {"table", "index"}) {
            const std::string head = "CREATE " + std::string(type == "table" ? "TABLE " : "INDEX ");
            if (stmt.substr(0, head.size()) != head) continue;
            std::string_view name = stmt.substr(head.size());
            // A table name ends at the bracket, as in "meta(name", and an index name at the space,
            // as in "save_values_order ON".
            name = name.substr(0, name.find_first_of("( "));
            std::string sql(stmt);
            if (version == 1 && name == "prefs") sql = kPrefsV1;
            out.push_back({std::string(type), std::string(name), sql});
        }
    }
    return out;
}

// Held weakly, so the connection closes when its last user lets go and the next shared() opens it
// again.
std::weak_ptr<Database>& sharedSlot() {
    static std::weak_ptr<Database> slot;
    return slot;
}

bool isDamageCode(int rc) {
    // Extended codes keep the basic one in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff gives 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

Disk& realDisk() {
    static Disk disk;
    return disk;
}

Disk*& diskSlot() {
    static Disk* disk = &realDisk();
    return disk;
}

Disk& disk() { return *diskSlot(); }
const char* vfs() { return disk().vfs(); }

// SQLite's file URI of a path: the characters a URI gives a meaning to are escaped.
std::string fileUri(const fs::path& p) {
    std::string out = "file:";
    for (char c : p.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Byte 18 of the header: the file format version SQLite needs to write the file. A value above 2
// makes SQLite open it read-only whatever the folder allows; 0 when the file is shorter.
int headerWriteVersion(const fs::path& p) {
    const std::string head = disk().readStart(p, 19);
    return head.size() == 19 ? static_cast<unsigned char>(head[18]) : 0;
}

// A non-empty file must start with SQLite's header. Checked before SQLite sees the file, so a
// foreign file's companions (-wal, -shm) are never touched by its recovery.
bool hasSqliteHeader(const fs::path& p) {
    static constexpr std::string_view kMagic{"SQLite format 3", sizeof "SQLite format 3"}; // with its NUL
    const std::string head = disk().readStart(p, kMagic.size());
    return head.empty() || head == kMagic; // absent or empty: SQLite makes it ours
}
} // namespace

// Recursive because shared() locks it as well, and a caller may already hold it.
std::recursive_mutex& Database::mutex() {
    static std::recursive_mutex m;
    return m;
}

void Database::setDisk(Disk* disk) {
    std::lock_guard lock(mutex());
    diskSlot() = disk ? disk : &realDisk();
}

std::shared_ptr<Database> Database::shared() {
    std::lock_guard lock(mutex());
    fs::path file = Paths::dataDir() / kFileName;
    // A changed data folder fails the path test and gets a database of its own, while holders of
    // the old one keep theirs. A database in memory keeps its file path, so it is found here too
    // and its users go on sharing the same data.
    if (auto db = sharedSlot().lock(); db && db->file() == file) return db;
    auto db = open(file);
    sharedSlot() = db;
    return db;
}

std::shared_ptr<Database> Database::open(const fs::path& file) {
    std::shared_ptr<Database> db(new Database(file));
    db->connect();
    return db;
}

Database::~Database() { closeHandle(); }

void Database::closeHandle() {
    if (!db_) return;
    // The v2 call accepts statements that are not yet finalized: SQLite frees the connection after
    // the last of them is gone, so a Statement may outlive its Database.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string Database::errorMessage() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }

bool Database::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    Log::error(std::string("storage: SQL failed on ") + file_.string() + ": " + (err ? err : errorMessage()));
    sqlite3_free(err);
    return false;
}

void Database::connect() {
    if (file_.has_parent_path()) disk().createDirectories(file_.parent_path());
    std::string problem;
    OpenResult r = openFile(problem);
    if (r == OpenResult::Failed) r = playOnFromCopy(problem);
    if (r == OpenResult::Ok) return;
    if (r == OpenResult::NotOurs) {
        std::string failure;
        if (!moveAside(problem, failure)) {
            // Neither usable nor movable (a read-only folder): fresh progress for this session only.
            Log::warning("storage: " + file_.string() + " is damaged (" + problem + ") and cannot be moved aside (" +
                         failure + "); it is left as it is, and nothing will be saved this session");
            openInMemory();
            return;
        }
        if (openFile(problem) == OpenResult::Ok) return;
    }
    Log::error("storage: keeping data in memory for this session; nothing will be saved");
    openInMemory();
}

// A file that cannot be opened for writing: its saved progress copied into memory to play on with
// (Ok), found damaged by the copy (NotOurs, the damage in `problem`), or unreadable (Failed).
Database::OpenResult Database::playOnFromCopy(std::string& problem) {
    std::string damage;
    const OpenResult r = copyIntoMemory(damage);
    if (r == OpenResult::NotOurs) {
        problem = damage;
        return r;
    }
    Log::error("storage: cannot open " + file_.string() + " (" + problem + ")");
    if (r == OpenResult::Ok)
        Log::error("storage: playing on with the progress saved in " + file_.string() +
                   ", which is left as it is; nothing will be saved this session");
    return r;
}

Database::OpenResult Database::openFile(std::string& problem) {
    closeHandle();
    if (!hasSqliteHeader(file_)) {
        problem = "not an SQLite database";
        return OpenResult::NotOurs;
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs());
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeHandle();
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // A file we end up rejecting must be left byte for byte: no checkpoint when closing it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool fresh = false;
    OpenResult r = inspect(fresh, problem);
    if (r == OpenResult::Ok) r = checkWritable(problem);
    if (r != OpenResult::Ok) {
        closeHandle();
        return r;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    rc = SQLITE_OK;
    if (!configure(fresh)) {
        rc = SQLITE_ERROR;
        problem = errorMessage();
    } else if (!fresh) {
        // A saved file must take a write now, not at the player's first step (a full disk).
        rc = probeWrite(problem);
    }
    if (rc != SQLITE_OK) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); // left as it is
        closeHandle();
        return isDamageCode(rc) ? OpenResult::NotOurs : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// A connection SQLite opened read-only: either the file's own header asks for it (damage, since
// the game writes only versions it can write) or the folder or file is write-protected.
Database::OpenResult Database::checkWritable(std::string& problem) {
    if (sqlite3_db_readonly(db_, "main") != 1) return OpenResult::Ok;
    if (const int version = headerWriteVersion(file_); version > 2) {
        problem = "its header asks for write version " + std::to_string(version) + ", so it cannot be written";
        return OpenResult::NotOurs;
    }
    problem = "the file or its folder is read-only";
    return OpenResult::Failed;
}

// Rewrites the format stamp as it is, in a transaction of its own. Quiet: the error code comes
// back and its text goes into `problem` for the caller to report.
int Database::probeWrite(std::string& problem) {
    const std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(kFormatVersion) + "; COMMIT";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return SQLITE_OK;
    const int rc = sqlite3_extended_errcode(db_);
    problem = errorMessage();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

Database::OpenResult Database::inspect(bool& fresh, std::string& problem) {
    // Our statements are fixed, so a plain SQL error here comes from the file (an unsupported
    // schema format, say).
    auto fail = [&](int rc) {
        problem = errorMessage();
        return isDamageCode(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenResult::NotOurs : OpenResult::Failed;
    };
    auto pragmaInt = [&](const char* sql, std::int64_t& out) {
        Statement st(*this, sql);
        if (!st.valid()) return sqlite3_errcode(db_);
        int rc = st.step();
        if (rc != SQLITE_ROW) return rc;
        out = st.columnInt(0);
        return SQLITE_OK;
    };
    std::int64_t appId = 0, version = 0, tables = 0;
    if (int rc = pragmaInt("PRAGMA application_id", appId); rc != SQLITE_OK) return fail(rc);
    if (int rc = pragmaInt("PRAGMA user_version", version); rc != SQLITE_OK) return fail(rc);
    if (int rc = pragmaInt("SELECT count(*) FROM sqlite_master", tables); rc != SQLITE_OK) return fail(rc);
    fresh = appId == 0 && tables == 0;
    if (!fresh) {
        if (appId != kApplicationId) {
            problem = "not a game database (application id " + std::to_string(appId) + ")";
            return OpenResult::NotOurs;
        }
        if (version != kFormatVersion && version != 1) {
            problem = "unknown format version " + std::to_string(version);
            return OpenResult::NotOurs;
        }
        if (int rc = checkSchema(static_cast<int>(version), problem); rc != SQLITE_OK) return fail(rc);
        if (!problem.empty()) return OpenResult::NotOurs;
        if (int rc = checkKeyParameters(problem); rc != SQLITE_OK) return fail(rc);
        if (!problem.empty()) return OpenResult::NotOurs;
        migrateFrom_ = static_cast<int>(version);
    }
    Statement check(*this, "PRAGMA quick_check");
    int rc = check.valid() ? check.step() : sqlite3_errcode(db_);
    if (rc != SQLITE_ROW) return fail(rc);
    if (std::string_view result = check.columnText(0); result != "ok") {
        problem = "damaged: " + std::string(result);
        return OpenResult::NotOurs;
    }
    return OpenResult::Ok;
}

// Every table and index must be exactly ours, and nothing else may be there (a trigger or view
// of a tampered file would run inside our writes).
int Database::checkSchema(int version, std::string& problem) {
    std::vector<SchemaObject> want = expectedSchema(version);
    // Skips SQLite's own entries, such as the automatic indexes behind PRIMARY KEY and UNIQUE. The
    // underscore is escaped because LIKE would let it match any character.
    Statement st(*this, "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!st.valid()) return sqlite3_errcode(db_);
    size_t matched = 0;
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        const std::string_view name = st.columnText(1);
        auto it = std::find_if(want.begin(), want.end(), [&](const SchemaObject& o) { return o.name == name; });
        if (it == want.end() || it->type != st.columnText(0) || it->sql != st.columnText(2)) {
            problem = "schema differs at " + std::string(st.columnText(0)) + " \"" + std::string(name) + "\"";
            return SQLITE_OK;
        }
        ++matched;
    }
    if (rc != SQLITE_DONE) return rc;
    // Each row counted matched a wanted object, so a lower count means something is absent: the
    // schema has five objects, and a file without save_values_order gives 4.
    if (matched != want.size()) problem = "schema incomplete (tables missing)";
    return SQLITE_OK;
}

// The save library's key parameters, when recorded, must be what the game writes: a salt of the
// right size and the game's round count (a tampered count could freeze the start for hours).
int Database::checkKeyParameters(std::string& problem) {
    Statement st(*this, "SELECT name, value FROM meta WHERE name IN ('save_salt', 'save_kdf_iterations')");
    if (!st.valid()) return sqlite3_errcode(db_);
    int rc;
    // Absent rows pass, as a newly created database has an empty meta table.
    while ((rc = st.step()) == SQLITE_ROW) {
        if (st.columnText(0) == "save_salt") {
            // The column accepts values of any type and SQLite converts on reading, so the stored
            // type is tested as well as the value.
            if (st.columnType(1) != SQLITE_BLOB || st.columnBlob(1).size() != SaveCipher::kSaltSize) {
                problem = "unusable key salt";
                return SQLITE_OK;
            }
        } else if (st.columnType(1) != SQLITE_INTEGER || st.columnInt(1) != SaveCipher::kIterations) {
            problem = "key derivation rounds are not the game's";
            return SQLITE_OK;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool Database::configure(bool fresh) {
    if (!inMemory_) {
        Statement wal(*this, "PRAGMA journal_mode = WAL");
        if (!wal.valid() || wal.step() != SQLITE_ROW) return false;
        if (wal.columnText(0) != "wal") Log::warning("storage: WAL journal unavailable for " + file_.string());
    }
    // With a WAL, this level may lose the last commits on a power cut but does not corrupt the
    // database.
    if (!exec("PRAGMA synchronous = NORMAL")) return false;
    if (migrateFrom_ == 1) {
        Transaction tx(*this);
        std::string create;
        // The new table is created from the schema's own text, so that checkSchema() finds exactly
        // that text at the next open.
        for (const auto& o : expectedSchema(kFormatVersion))
            if (o.name == "prefs") create = o.sql;
        if (!tx.ok() || !exec(kMigrateV1Save) || !exec(create.c_str()) || !exec(kMigrateV1Restore) || !tx.commit())
            return false;
        Log::info("storage: " + file_.string() + " updated to format " + std::to_string(kFormatVersion));
        migrateFrom_ = kFormatVersion;
    }
    return !fresh || createSchema();
}

bool Database::createSchema() {
    Transaction tx(*this);
    if (!tx.ok() || !exec(kSchema)) return false;
    std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId) +
        "; PRAGMA user_version = " + std::to_string(kFormatVersion);
    return exec(stamp.c_str()) && tx.commit();
}

bool Database::moveAside(const std::string& problem, std::string& failure) {
    const std::string from = file_.string();
    const std::string stamp = from + ".corrupt-" + std::to_string(WallClock::unixSeconds());
    for (int n = 0; n < 10000; ++n) {
        std::string target = n == 0 ? stamp : stamp + "-" + std::to_string(n);
        bool taken = disk().exists(target);
        for (const char* suffix : kCompanions) taken = taken || disk().exists(target + suffix);
        if (taken) continue;
        if (std::error_code ec = disk().rename(from, target)) {
            failure = ec.message();
            return false;
        }
        Log::error("storage: " + from + " cannot be used as the game database (" + problem + ")");
        for (const char* suffix : kCompanions) {
            if (!disk().exists(from + suffix)) continue;
            if (std::error_code ec = disk().rename(from + suffix, target + suffix))
                Log::error("storage: could not move " + from + suffix + " aside: " + ec.message());
        }
        Log::error("storage: moved " + from + " aside to " + target + "; starting with an empty database");
        return true;
    }
    failure = "no free name beside it";
    return false;
}

void Database::openInMemory() {
    closeHandle();
    // Set before configure(), which skips the WAL step for a database in memory.
    inMemory_ = true;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !configure(true)) {
        Log::error("storage: in-memory database failed: " + errorMessage());
    }
}

// The saved file, read where it lies (ignoring a journal it cannot open as a last resort), copied
// whole into an in-memory database that takes the session's writes. NotOurs, with the reason in
// `damage`, when the copy shows the file damaged.
Database::OpenResult Database::copyIntoMemory(std::string& damage) {
    const auto size = disk().regularFileSize(file_);
    if (!size || *size == 0 || !hasSqliteHeader(file_)) return OpenResult::Failed;
    OpenResult result = OpenResult::Failed;
    for (const char* extra : {"", "&immutable=1"}) {
        closeHandle();
        sqlite3* source = nullptr;
        const std::string uri = fileUri(file_) + "?mode=ro" + extra;
        int rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs());
        if (rc == SQLITE_OK) {
            sqlite3_db_config(source, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(source, 2000);
            rc = sqlite3_open(":memory:", &db_);
        }
        if (rc == SQLITE_OK) {
            sqlite3_backup* copy = sqlite3_backup_init(db_, "main", source, "main");
            rc = copy ? sqlite3_backup_step(copy, -1) : SQLITE_ERROR;
            sqlite3_backup_finish(copy);
        }
        sqlite3_close_v2(source);
        if (isDamageCode(rc)) {
            result = OpenResult::NotOurs;
            damage = sqlite3_errstr(rc);
        }
        if (rc != SQLITE_DONE) continue;
        inMemory_ = true;
        sqlite3_extended_result_codes(db_, 1);
        bool fresh = false;
        std::string problem;
        const OpenResult r = inspect(fresh, problem);
        if (r == OpenResult::Ok && !fresh && configure(false)) return OpenResult::Ok;
        if (r == OpenResult::NotOurs) {
            result = r;
            damage = problem;
        }
        inMemory_ = false;
    }
    closeHandle();
    return result;
}

// ---- Statement ----

Statement::Statement(const Database& db, const char* sql) {
    // The persistent flag tells SQLite that the statement will be kept and reused. After a failure
    // stmt_ is null, valid() is false and step() returns SQLITE_MISUSE.
    if (sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        Log::error("storage: cannot prepare statement: " + db.errorMessage());
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(other.stmt_), bindError_(other.bindError_) {
    // The source gives up the handle, so it is finalized only once.
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        bindError_ = other.bindError_;
        other.stmt_ = nullptr;
    }
    return *this;
}

void Statement::bound(int rc) {
    // The first failure is kept; a later bind that works does not hide it, and only reset() clears
    // it.
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
}

// An empty view may have a null data pointer, which SQLite would bind as NULL: bind "" instead.
void Statement::bindText(int index, std::string_view text) {
    bound(sqlite3_bind_text64(stmt_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}
void Statement::bindInt(int index, std::int64_t value) { bound(sqlite3_bind_int64(stmt_, index, value)); }
void Statement::bindDouble(int index, double value) { bound(sqlite3_bind_double(stmt_, index, value)); }
void Statement::bindBlob(int index, std::span<const unsigned char> bytes) {
    // A null pointer would bind NULL, which the NOT NULL columns refuse. The byte is static
    // because SQLite keeps the pointer until the step.
    static const unsigned char empty = 0;
    bound(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? &empty : bytes.data(), bytes.size(), SQLITE_STATIC));
}

int Statement::step() {
    if (!stmt_) return SQLITE_MISUSE;
    if (bindError_ != 0) return bindError_;
    return sqlite3_step(stmt_);
}

bool Statement::run() {
    int rc;
    while ((rc = step()) == SQLITE_ROW) {}
    return rc == SQLITE_DONE;
}

void Statement::reset() {
    bindError_ = 0;
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings, which would go on pointing at the caller's text and blobs
    // after those are gone.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnType(int col) const { return sqlite3_column_type(stmt_, col); }
std::int64_t Statement::columnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
double Statement::columnDouble(int col) const { return sqlite3_column_double(stmt_, col); }
std::string_view Statement::columnText(int col) const {
    // The text is fetched before its length, since fetching may convert the value and change the
    // byte count. The view is good only until the next step, reset or destruction of the
    // statement; NULL gives an empty view.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string_view();
}
std::span<const unsigned char> Statement::columnBlob(int col) const {
    // SQLite returns null for an empty blob as well as for NULL, so only columnType() tells them
    // apart.
    auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, col));
    return p ? std::span(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::span<const unsigned char>();
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(db) { open_ = db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    // SQLite ends a transaction by itself after some errors, such as a full disk, and a ROLLBACK
    // would then fail; autocommit is on again in that case. If BEGIN failed, for instance inside
    // another transaction, open_ is false and the outer one is left alone.
    if (open_ && !sqlite3_get_autocommit(db_.handle())) db_.exec("ROLLBACK");
}

bool Transaction::commit() {
    if (!open_) return false;
    open_ = false;
    if (db_.exec("COMMIT")) return true;
    // A COMMIT refused as busy leaves the transaction open. It is undone here, because open_ is
    // already false and the destructor will not do it, and the next BEGIN would fail.
    if (!sqlite3_get_autocommit(db_.handle())) db_.exec("ROLLBACK");
    return false;
}

} // namespace eng
