#pragma once
// What a save of a value cannot avoid, to measure the save library against: sealing as many bytes
// with the save cipher and committing them in one transaction of the same database, and for a
// load, reading them back and opening them. No dictionary work.
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "bench/against_floor.h"
#include "engine/storage/database.h"
#include "engine/storage/save_cipher.h"

class StorageFloor {
public:
    // `payloadBytes`: the plaintext size of the value measured against.
    explicit StorageFloor(size_t payloadBytes)
        : db_(eng::Database::shared()),
          plain_(payloadBytes, 0x5a),
          upsert_(*db_,
                  "INSERT INTO save_values(file, key, ord, value) VALUES('bench-floor', 'value', 1, ?1) "
                  "ON CONFLICT(file, key) DO UPDATE SET value = excluded.value"),
          select_(*db_, "SELECT value FROM save_values WHERE file = 'bench-floor' AND key = 'value'") {
        eng::SaveCipher::randomBytes(key_);
        write();
    }

    // The plaintext size of the value stored under `file` and `key`, 0 when absent.
    static size_t payloadOf(std::string_view file, std::string_view key) {
        std::lock_guard lock(eng::Database::mutex());
        auto db = eng::Database::shared();
        eng::Statement st(*db, "SELECT length(value) FROM save_values WHERE file = ?1 AND key = ?2");
        st.bindText(1, file);
        st.bindText(2, key);
        constexpr size_t overhead = 1 + eng::SaveCipher::kNonceSize + eng::SaveCipher::kTagSize;
        if (st.step() != SQLITE_ROW || static_cast<size_t>(st.columnInt(0)) < overhead) return 0;
        return static_cast<size_t>(st.columnInt(0)) - overhead;
    }

    bool write() {
        std::lock_guard lock(eng::Database::mutex());
        if (!eng::SaveCipher::sealInto(key_, kAad, plain_, sealed_)) return false;
        eng::Transaction tx(*db_);
        auto scope = upsert_.scope();
        upsert_.bindBlob(1, sealed_);
        return tx.ok() && upsert_.run() && tx.commit();
    }

    bool read() {
        std::lock_guard lock(eng::Database::mutex());
        auto scope = select_.scope();
        if (select_.step() != SQLITE_ROW) return false;
        return eng::SaveCipher::openInto(key_, kAad, select_.columnBlob(0), opened_) && opened_.size() == plain_.size();
    }

private:
    static constexpr unsigned char kAad[] = {'b', 'e', 'n', 'c', 'h', '.', 'f', 'l', 'o', 'o', 'r'};
    std::shared_ptr<eng::Database> db_;
    eng::SaveCipher::Key key_{};
    std::vector<unsigned char> plain_, sealed_, opened_;
    eng::Statement upsert_, select_;
};
