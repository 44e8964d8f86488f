#include "engine/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/Log.h"

namespace {
// Stored in the kind column; never renumber, saved files depend on it.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// Another instance of the game may hold the file. Opening may wait a little; a frame's commit
// never waits (it stays pending and is retried next frame); the last commit at close waits long.
constexpr int kOpenBusyTimeoutMs = 200;
constexpr int kCloseBusyTimeoutMs = 2000;

bool IsBroken(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    // The connection's message belongs to its last call, which is not always the failing one.
    const char* detail =
        db && sqlite3_extended_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{} (code {})", detail ? detail : "unknown error", rc);
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Runs a query whose first row's first column is text, as the pragmas answer.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s.stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
}

// Reads every row; a row that does not decode (edited by hand, a newer kind) is skipped with a
// log line rather than failing the whole store.
int LoadRows(sqlite3* db, MemoryStore& values) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        std::string key = ColumnString(s.stmt, 0);
        int kind = sqlite3_column_int(s.stmt, 1);
        int type = sqlite3_column_type(s.stmt, 2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            values.Put(key, static_cast<int>(sqlite3_column_int64(s.stmt, 2)));
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values.Put(key, static_cast<float>(sqlite3_column_double(s.stmt, 2)));
        } else if (kind == kFloat && type == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values.Put(key, std::numeric_limits<float>::quiet_NaN());
        } else if (kind == kString && type == SQLITE_TEXT) {
            values.Put(key, ColumnString(s.stmt, 2));
        } else {
            Log::Error("store: row '{}' has kind {} and value type {}; ignored", key, kind, type);
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The file holds our table alone, or nothing yet: a table of another name means the file is
// another program's database, which must not be written into. names lists those tables.
int ForeignTables(sqlite3* db, std::string& names) {
    Statement s;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT name FROM sqlite_schema WHERE type = 'table' AND name != "
                                "'kv' AND name NOT LIKE 'sqlite^_%' ESCAPE '^' ORDER BY name",
                                -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
        names += (names.empty() ? "" : ", ") + ColumnString(s.stmt, 0);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The table must be the one we write (key as its primary key, kind and value beside it) or not
// there yet. Anything else of that name (another program's table, an old layout) is a broken file.
int CheckTable(sqlite3* db, std::string& problem) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv')", -1, &s.stmt,
                                nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string columns;
    bool key = false, kind = false, value = false;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        std::string name = ColumnString(s.stmt, 0);
        bool primary = sqlite3_column_int(s.stmt, 1) == 1;
        columns += (columns.empty() ? "" : ", ") + name;
        key = key || (name == "key" && primary);
        kind = kind || name == "kind";
        value = value || name == "value";
    }
    if (rc != SQLITE_DONE) return rc;
    if (!columns.empty() && (!key || !kind || !value))
        problem = fmt::format("its table kv has the columns ({}), not (key primary, kind, value)",
                              columns);
    return SQLITE_OK;
}

std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c <= ' ') {
            uri += fmt::format("%{:02X}", c);
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + query;
}
}  // namespace

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    // The last connection to close checkpoints the write-ahead log into the file.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SqliteDatabase::Status SqliteDatabase::Fail(int rc, std::string_view step, std::string& why) {
    why = fmt::format("{}: {}", step, Describe(db_, rc));
    Close();
    return IsBroken(rc) ? Status::Broken : Status::Unavailable;
}

SqliteDatabase::Status SqliteDatabase::Open(const std::string& path, MemoryStore& values,
                                            std::string& why) {
    Close();
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "open", why);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) return Fail(SQLITE_READONLY, "open", why);

    // Checked before anything is written, so a file moved aside keeps its bytes.
    std::string problem, foreign;
    if ((rc = ForeignTables(db_, foreign)) != SQLITE_OK) return Fail(rc, "table check", why);
    if (!foreign.empty()) {
        why = fmt::format("it holds tables that are not the game's ({})", foreign);
        Close();
        return Status::Foreign;
    }
    if ((rc = CheckTable(db_, problem)) != SQLITE_OK) return Fail(rc, "table check", why);
    if (!problem.empty()) {
        why = problem;
        Close();
        return Status::Broken;
    }
    std::string answer;
    // Writing to the log and checkpointing later keeps a commit to a few appends.
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) {
        return Fail(rc, "journal mode", why);
    }
    if (answer != "wal") Log::Warning("store: {} runs in journal mode '{}'", path, answer);
    // A killed process keeps every committed frame at NORMAL; only a power cut can lose the
    // last ones, and the file stays sound either way. FULL would sync on every commit.
    if ((rc = QueryText(db_, "PRAGMA synchronous=NORMAL", answer)) != SQLITE_OK) {
        return Fail(rc, "synchronous", why);
    }
    if ((rc = QueryText(db_, "PRAGMA quick_check(1)", answer)) != SQLITE_OK) {
        return Fail(rc, "quick check", why);
    }
    if (answer != "ok") {
        std::replace(answer.begin(), answer.end(), '\n', ' ');
        why = fmt::format("quick check: {}", answer);
        Close();
        return Status::Broken;
    }
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, "
                      "kind INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "create table", why);
    if ((rc = LoadRows(db_, values)) != SQLITE_OK) {
        values.DeleteAll();
        return Fail(rc, "read", why);
    }
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)",
                            -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &erase_, nullptr);
    }
    if (rc != SQLITE_OK) {
        values.DeleteAll();
        return Fail(rc, "prepare", why);
    }
    sqlite3_busy_timeout(db_, 0);
    return Status::Ok;
}

void SqliteDatabase::WaitLongerWhenBusy() {
    if (db_) sqlite3_busy_timeout(db_, kCloseBusyTimeoutMs);
}

bool SqliteDatabase::Exec(const char* sql, std::string& why) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    why = fmt::format("{}: {}", sql, Describe(db_, rc));
    return false;
}

bool SqliteDatabase::Write(bool clearAll, const std::vector<Change>& changes, std::string& why) {
    if (!db_) {
        why = "no open file";
        return false;
    }
    bool ok = Exec("BEGIN IMMEDIATE", why);
    if (ok && clearAll) ok = Exec("DELETE FROM kv", why);
    for (std::size_t i = 0; ok && i < changes.size(); ++i) {
        const Change& c = changes[i];
        sqlite3_stmt* stmt = c.value ? upsert_ : erase_;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (const int* v = c.value ? std::get_if<int>(c.value) : nullptr) {
            sqlite3_bind_int(stmt, 2, kInt);
            sqlite3_bind_int(stmt, 3, *v);
        } else if (const float* f = c.value ? std::get_if<float>(c.value) : nullptr) {
            sqlite3_bind_int(stmt, 2, kFloat);
            sqlite3_bind_double(stmt, 3, *f);
        } else if (const std::string* s = c.value ? std::get_if<std::string>(c.value) : nullptr) {
            sqlite3_bind_int(stmt, 2, kString);
            sqlite3_bind_text(stmt, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        }
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            why = fmt::format("write '{}': {}", c.key, Describe(db_, rc));
            ok = false;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok) ok = Exec("COMMIT", why);
    // A failed statement or commit may already have rolled back (disk full, I/O error).
    if (!ok && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

bool SqliteDatabase::Checkpoint(std::string& why) {
    if (!db_) {
        why = "no open file";
        return false;
    }
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    why = fmt::format("checkpoint: {}", Describe(db_, rc));
    return false;
}

bool SqliteDatabase::HasMoved() const {
    if (!db_) return false;
    int moved = 0;
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

namespace {
int LoadFrom(const std::string& uri, int flags, MemoryStore& values, std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = LoadRows(db, values);
    if (rc != SQLITE_OK) why = Describe(db, rc);
    sqlite3_close(db);
    if (rc != SQLITE_OK) values.DeleteAll();
    return rc;
}

// The file and its write-ahead log copied to a private folder, where SQLite can make its
// shared-memory file and so read the values still in the log.
int LoadFromCopy(const std::string& path, MemoryStore& values, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec) /
                      fmt::format("tincan-store-read-{}-{}", ::getpid(), ::time(nullptr));
    fs::create_directories(folder, ec);
    if (ec) {
        why = "no private folder to read a copy in: " + ec.message();
        return SQLITE_CANTOPEN;
    }
    fs::path copy = folder / "store.db";
    fs::copy_file(path, copy, ec);
    if (!ec && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy.string() + "-wal", ec);
    int rc = SQLITE_CANTOPEN;
    if (ec)
        why = "cannot copy it: " + ec.message();
    else
        rc = LoadFrom(FileUri(copy.string(), ""), SQLITE_OPEN_READWRITE, values, why);
    fs::remove_all(folder, ec);
    return rc;
}
}  // namespace

bool SqliteDatabase::ReadOnlyLoad(const std::string& path, MemoryStore& values, std::string& why) {
    // Read-only is enough where SQLite can make or use the shared-memory file.
    if (LoadFrom(FileUri(path, "?mode=ro"), SQLITE_OPEN_READONLY, values, why) == SQLITE_OK)
        return true;
    // Without write access to the folder it cannot; a private copy still reads the log.
    if (LoadFromCopy(path, values, why) == SQLITE_OK) return true;
    // The last resort reads the main file alone (changes still in the log are missed).
    return LoadFrom(FileUri(path, "?immutable=1"), SQLITE_OPEN_READONLY, values, why) == SQLITE_OK;
}
