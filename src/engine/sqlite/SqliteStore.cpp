#include "engine/sqlite/SqliteStore.h"

#include <fmt/chrono.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/WallClock.h"

namespace fs = std::filesystem;

namespace {
// SQLite's companion files travel with the main file when it is moved aside.
constexpr const char* kCompanions[] = {"-wal", "-shm"};
// While commits fail, every this many retries (and the first) checkpoints the log first.
constexpr int kCheckpointEveryFailedCommits = 60;

// Adds the local offset to the UTC time and formats the sum with gmtime, so no second zone
// conversion happens: 22:30:00 UTC with an offset of 7200 gives the next day's date and 003000.
std::string LocalStamp() {
    auto utc = std::chrono::system_clock::to_time_t(WallClock::UtcNow());
    std::time_t local = utc + static_cast<std::time_t>(WallClock::LocalOffsetSeconds());
    return fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(local));
}
}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& filePath) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(filePath));
    store->Start();
    return store;
}

std::string SqliteStore::DefaultPath() {
    const fs::path tail = fs::path("tincan-alley") / "store.db";
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable fails this test too, because its first character is the terminator.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / tail).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / tail).string();
    Log::Warning("store: neither XDG_DATA_HOME nor HOME is set; using the working directory");
    return tail.string();
}

// db_ is tested again after the commit because CommitFrame resets it when a moved file cannot be
// recreated. clearAll_ counts as unsaved work of its own, since a lone DeleteAll leaves dirty_
// empty.
SqliteStore::~SqliteStore() {
    if (db_) db_->WaitLongerWhenBusy();
    CommitFrame();
    if (db_ && (!dirty_.empty() || clearAll_)) {
        Log::Error("store: {} changes could not be saved to {} before closing", dirty_.size(),
                   path_);
    }
}

void SqliteStore::Start() {
    std::string why;
    SqliteDatabase::Status status = TryOpen(why);
    if (status == SqliteDatabase::Status::Broken || status == SqliteDatabase::Status::Foreign) {
        const bool foreign = status == SqliteDatabase::Status::Foreign;
        std::string movedTo;
        if (MoveAside(movedTo)) {
            Log::Error("store: {} {} ({}); kept as {}, starting a fresh store", path_,
                       foreign ? "is not the game's store" : "is broken", why, movedTo);
            status = TryOpen(why);
        } else {
            why += "; it could not be moved aside: " + movedTo;
        }
    }
    if (status == SqliteDatabase::Status::Ok) return;

    db_.reset();
    values_.DeleteAll();
    Log::Error("store: cannot open {} ({}); running in memory only, nothing will be saved", path_,
               why);
    std::error_code ec;
    if (status == SqliteDatabase::Status::Unavailable && fs::is_regular_file(path_, ec)) {
        std::string readWhy;
        if (SqliteDatabase::ReadOnlyLoad(path_, values_, readWhy)) {
            Log::Info("store: read {} saved values from {}", values_.Size(), path_);
        } else {
            Log::Error("store: cannot read {} either ({})", path_, readWhy);
        }
    }
}

SqliteDatabase::Status SqliteStore::TryOpen(std::string& why) {
    db_.reset();
    values_.DeleteAll();
    if (path_.empty()) {
        why = "empty path";
        return SqliteDatabase::Status::Unavailable;
    }
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            why = fmt::format("cannot create folder {}: {}", parent.string(), ec.message());
            return SqliteDatabase::Status::Unavailable;
        }
    }
    fs::file_status st = fs::status(path_, ec);
    if (fs::exists(st)) {
        if (!fs::is_regular_file(st)) {
            why = "something other than a file is in its place";
            return SqliteDatabase::Status::Broken;
        }
        // An empty file is a store that was created and never written: SQLite writes the
        // header with the first change, and a run killed before it leaves 0 bytes. It is
        // opened as the new store it is (and any log beside it is read).
    }
    auto db = std::make_unique<SqliteDatabase>();
    SqliteDatabase::Status status = db->Open(path_, values_, why);
    if (status == SqliteDatabase::Status::Ok) db_ = std::move(db);
    return status;
}

// On success movedTo receives the new path; on failure it carries the error text instead.
bool SqliteStore::MoveAside(std::string& movedTo) {
    std::string base = path_ + ".corrupt-" + LocalStamp();
    std::string target = base;
    std::error_code ec;
    // Two moves within one second would share a name, so the second gets "-1", the next "-2". The
    // "-wal" name is checked as well, because renaming onto an existing file would replace it.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + kCompanions[0], ec); ++n) {
        target = fmt::format("{}-{}", base, n);
    }
    // The main file goes first: if it cannot be moved, its companions are still beside it,
    // untouched.
    fs::rename(path_, target, ec);
    if (ec) {
        movedTo = ec.message();
        return false;
    }
    // A stale log beside a fresh file would be replayed into it.
    for (const char* suffix : kCompanions) {
        if (!fs::exists(path_ + suffix, ec)) continue;
        fs::rename(path_ + suffix, target + suffix, ec);
        if (ec) fs::remove(path_ + suffix, ec);
    }
    movedTo = target;
    return true;
}

// The transparent comparator lets find take the view, so a repeated write to one key builds no
// string. Without a database nothing is recorded, or dirty_ would grow with no commit to empty it.
void SqliteStore::Touch(std::string_view key) {
    if (db_ && dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
    return values_.GetInt(key, fallback);
}
float SqliteStore::GetFloat(std::string_view key, float fallback) const {
    return values_.GetFloat(key, fallback);
}
std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}
bool SqliteStore::HasKey(std::string_view key) const {
    return values_.HasKey(key);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    values_.SetInt(key, value);
    Touch(key);
}
void SqliteStore::SetFloat(std::string_view key, float value) {
    values_.SetFloat(key, value);
    Touch(key);
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    Touch(key);
}
// The recorded key has no value left at commit time, which turns the change into a row deletion.
void SqliteStore::DeleteKey(std::string_view key) {
    values_.DeleteKey(key);
    Touch(key);
}
// Earlier changes are dropped because the clear covers them. Set a, DeleteAll, set b leaves
// clearAll_ with only b pending, and b is written after the rows are deleted.
void SqliteStore::DeleteAll() {
    values_.DeleteAll();
    dirty_.clear();
    clearAll_ = db_ != nullptr;
}

void SqliteStore::ReopenMovedFile() {
    Log::Error("store: {} was removed or renamed while open; writing every value to a new file",
               path_);
    MemoryStore kept = std::move(values_);
    std::string why;
    SqliteDatabase::Status status = TryOpen(why);
    if (status == SqliteDatabase::Status::Broken || status == SqliteDatabase::Status::Foreign) {
        std::string movedTo;
        if (MoveAside(movedTo)) status = TryOpen(why);
    }
    values_ = std::move(kept);
    if (status != SqliteDatabase::Status::Ok) {
        db_.reset();
        dirty_.clear();
        clearAll_ = false;
        Log::Error("store: cannot recreate {} ({}); running in memory only", path_, why);
        return;
    }
    // Our memory is the truth: replace whatever the new file holds.
    clearAll_ = true;
    dirty_.clear();
    values_.ForEach([this](const std::string& key, const MemoryStore::Value&) { Touch(key); });
}

void SqliteStore::CommitFrame() {
    if (!db_ || (dirty_.empty() && !clearAll_)) return;
    if (db_->HasMoved()) {
        ReopenMovedFile();
        if (!db_) return;
    }
    std::vector<SqliteDatabase::Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) changes.push_back({key, values_.Find(key)});
    std::string why;
    // A failed commit may have met a full disk: the write-ahead log keeps the space its frames
    // took, and only a checkpoint gives it back. Tried on the first retry and then now and then,
    // so a disk that stays full does not cost a checkpoint every frame.
    if (failedCommits_ % kCheckpointEveryFailedCommits == 1) {
        std::string checkpointWhy;
        db_->Checkpoint(checkpointWhy);
    }
    if (db_->Write(clearAll_, changes, why)) {
        if (failedCommits_ > 0) {
            Log::Info("store: writing to {} works again after {} failed commits", path_,
                      failedCommits_);
        }
        failedCommits_ = 0;
        dirty_.clear();
        clearAll_ = false;
        return;
    }
    if (failedCommits_++ == 0) {
        Log::Error("store: cannot write {} changes to {} ({}); kept in memory, retried each frame",
                   changes.size(), path_, why);
    }
}
