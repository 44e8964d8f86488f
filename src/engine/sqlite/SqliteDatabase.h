#pragma once
// One SQLite file holding the store's table (key TEXT PRIMARY KEY, kind INTEGER, value).
// Knows SQL and error codes; SqliteStore decides what to do about failures.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteDatabase {
public:
    /// Broken: the file is not a sound database (move it aside). Foreign: it is a sound
    /// database of another program (tables not ours; move it aside untouched). Unavailable: it
    /// cannot be opened or written for now (permissions, disk, locks); the file may be fine.
    enum class Status { Ok, Broken, Foreign, Unavailable };

    /// One pending change: value null means the key was deleted.
    struct Change {
        std::string_view key;
        const MemoryStore::Value* value;
    };

    SqliteDatabase() = default;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    /// Opens or creates the file, checks it, ensures the table and reads every row into values.
    Status Open(const std::string& path, MemoryStore& values, std::string& why);
    /// Writes the changes in one transaction (after deleting every row if clearAll); on failure
    /// nothing of them is written and why says what went wrong.
    bool Write(bool clearAll, const std::vector<Change>& changes, std::string& why);
    /// Moves everything in the write-ahead log into the file and empties the log, which gives
    /// back the log's space (what a disk that filled needs before commits can succeed again).
    bool Checkpoint(std::string& why);
    /// True when the open file was deleted or renamed under us (writes would go nowhere).
    bool HasMoved() const;
    /// A commit normally fails at once when another process holds the file; the last one
    /// before closing may wait for it.
    void WaitLongerWhenBusy();
    void Close();

    /// Reads the rows of a file that cannot be opened for writing, touching nothing.
    static bool ReadOnlyLoad(const std::string& path, MemoryStore& values, std::string& why);

private:
    Status Fail(int rc, std::string_view step, std::string& why);
    bool Exec(const char* sql, std::string& why);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};
