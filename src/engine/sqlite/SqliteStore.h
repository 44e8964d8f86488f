#pragma once
// The game's saved state in one SQLite file. Values live in memory and reads never touch the
// disk; writes made during a frame stay pending until CommitFrame writes them in one
// transaction, so a crash loses at most the frame in progress. A broken file, or another
// program's database, is moved aside untouched and a fresh store starts; an empty file is a new
// store. A file that cannot be opened or written leaves the game running on the values in
// memory, with the failure in the log; after a failed commit the retries also checkpoint the
// log, which gives back its space on a disk that filled.
#include <memory>
#include <set>
#include <string>

#include "engine/core/MemoryStore.h"
#include "engine/sqlite/SqliteDatabase.h"
#include "platform/KeyValueStore.h"

class SqliteStore : public KeyValueStore {
public:
    /// Opens (or creates, with its folders) the store at filePath; never fails: at worst the
    /// store runs in memory only.
    static std::unique_ptr<SqliteStore> Open(const std::string& filePath);
    /// $XDG_DATA_HOME/tincan-alley/store.db, else $HOME/.local/share/tincan-alley/store.db.
    static std::string DefaultPath();

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    /// Commits what is pending.
    ~SqliteStore() override;

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Commits now, as at the end of a frame.
    void Flush() override { CommitFrame(); }

    /// Writes every change since the last commit in one transaction; on failure the changes
    /// stay pending and the next commit tries again.
    void CommitFrame();
    /// False when the store runs in memory only (the file could not be opened).
    bool IsPersistent() const { return db_ != nullptr; }
    /// Keys changed since the last successful commit.
    std::size_t PendingCount() const { return dirty_.size(); }
    const std::string& Path() const { return path_; }

private:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {}
    void Start();
    SqliteDatabase::Status TryOpen(std::string& why);
    bool MoveAside(std::string& movedTo);
    void Touch(std::string_view key);
    void ReopenMovedFile();

    std::string path_;
    MemoryStore values_;
    std::unique_ptr<SqliteDatabase> db_;  // null: memory only
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    int failedCommits_ = 0;  // in the current run of failures; only the first is logged
};
