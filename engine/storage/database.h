#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {
class Disk;

// The game's one SQLite database (data folder / game.db, WAL journal), shared by the preference
// store and the save library. Opening a file that is damaged, not ours, or that SQLite will not
// write as it is logs an error, moves it (and its -wal/-shm/-journal) aside as
// "<name>.corrupt-<unixtime>[-n]" and starts empty; when it cannot be moved (a read-only folder),
// it is left as it is and the session starts empty in memory, said in one warning. When the folder
// or disk refuses writes, the saved data is copied into memory and played on for the session, the
// file left as it is; when it cannot even be read, the session starts empty in memory.
class Database {
public:
    static constexpr const char* kFileName = "game.db";

    // The database of the current Paths::dataDir(), opened on first use and shared while held.
    static std::shared_ptr<Database> shared();
    static std::shared_ptr<Database> open(const std::filesystem::path& file);
    // Guards every use of the storage layer's connections and caches.
    static std::recursive_mutex& mutex();
    // Keeps the files on this disk (tests: a read-only or full one; fuzz targets: one in memory);
    // not owned, nullptr is the real disk.
    static void setDisk(Disk* disk);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }
    bool inMemory() const { return inMemory_; }
    std::string errorMessage() const;
    // Runs SQL without parameters (fixed statements only); logs and returns false on failure.
    bool exec(const char* sql);

private:
    enum class OpenResult { Ok, NotOurs, Failed };
    explicit Database(std::filesystem::path file) : file_(std::move(file)) {}
    void connect();
    OpenResult openFile(std::string& problem);
    OpenResult inspect(bool& fresh, std::string& problem);
    int checkSchema(int version, std::string& problem);
    int checkKeyParameters(std::string& problem);
    OpenResult checkWritable(std::string& problem);
    int probeWrite(std::string& problem);
    bool configure(bool fresh);
    bool createSchema();
    // Renames the file and its companions aside, logging why and where; false, with the reason in
    // `failure`, when the file could not be moved.
    bool moveAside(const std::string& problem, std::string& failure);
    void openInMemory();
    OpenResult playOnFromCopy(std::string& problem);
    OpenResult copyIntoMemory(std::string& damage);
    void closeHandle();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    int migrateFrom_ = 0;
};

// A prepared statement with 1-based binds. Text and blobs are bound without copying: they must
// outlive the step that reads them. A bind that fails (a value over SQLite's length limit) makes
// the next step return its error code without running.
class Statement {
public:
    Statement() = default;
    Statement(const Database& db, const char* sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    bool valid() const { return stmt_ != nullptr; }
    void bindText(int index, std::string_view text);
    void bindInt(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindBlob(int index, std::span<const unsigned char> bytes);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Steps to the end; true when it finished without error.
    bool run();
    // Clears the bindings and the cursor (releases the read snapshot).
    void reset();

    int columnType(int col) const;
    std::int64_t columnInt(int col) const;
    double columnDouble(int col) const;
    std::string_view columnText(int col) const;
    std::span<const unsigned char> columnBlob(int col) const;

    // Resets the statement when the scope ends.
    struct Scope {
        Statement& s;
        ~Scope() { s.reset(); }
    };
    [[nodiscard]] Scope scope() {
        reset();
        return Scope{*this};
    }

private:
    void bound(int rc);

    sqlite3_stmt* stmt_ = nullptr;
    int bindError_ = 0;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return open_; }
    bool commit();

private:
    Database& db_;
    bool open_ = false;
};

} // namespace eng
