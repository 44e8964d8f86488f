// When the SQLite store writes, and what happens when writing fails.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "StoreTestSupport.h"
#include "engine/sqlite/SqliteStore.h"

namespace {

using store_test::LogLines;
using store_test::TempDir;
namespace fs = std::filesystem;

// The test framework builds a new fixture for each test, so no two tests share a folder or a
// database file.
class SqliteStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this
    // initialiser calls dir.
    std::string path = dir.File("saves/nested/store.db");
};

TEST_F(SqliteStoreTest, CreatesItsFoldersAndAWalFile) {
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("x", 1);
    store->CommitFrame();
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // The header's read and write versions are 2 in WAL mode.
    std::string header = store_test::ReadAll(path).substr(18, 2);
    // The escapes are two bytes of value 2, not the digit characters; they sit at offsets 18 and
    // 19 of the file.
    EXPECT_EQ(header, std::string("\2\2"));
}

TEST_F(SqliteStoreTest, WritesReachTheFileOnlyAtTheCommit) {
    auto store = SqliteStore::Open(path);
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->SetInt("a", 2);
    // Three calls but two pending changes: the second write to "a" replaces the first, so the
    // count is of keys, not calls.
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->GetInt("a"), 2);
    // A second store on the same path sees only what is committed, which makes it the probe for
    // what has reached the file.
    EXPECT_FALSE(SqliteStore::Open(path)->HasKey("a"));

    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("a"), 2);

    store->DeleteKey("a");
    // A delete waits like a write does: the key is still in the file until Flush.
    EXPECT_TRUE(SqliteStore::Open(path)->HasKey("a"));
    store->Flush();
    EXPECT_FALSE(SqliteStore::Open(path)->HasKey("a"));
}

TEST_F(SqliteStoreTest, DestructorCommitsWhatIsPending) {
    // The temporary store is destroyed at the end of this statement, so its destructor has run
    // before the next line opens the file again.
    SqliteStore::Open(path)->SetInt("lastPlayedLevelNumber", 12);
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("lastPlayedLevelNumber"), 12);
}

// Caps the size of any file this process writes, as a full disk would.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. Ignored, it lets the oversized write fail with an
        // error that the store can handle.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved_;
        // Only the soft limit drops; the hard limit stays as it was, so Lift can raise the soft
        // one again without privileges.
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() { Lift(); }
    // Runs at most once in effect, so a test may lift the cap early and leave the destructor
    // nothing to do. The limit goes back before the signal handler, so no write meets the cap with
    // the default action in place.
    void Lift() {
        if (lifted_) return;
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
        lifted_ = true;
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool lifted_ = false;
};

TEST_F(SqliteStoreTest, FailedCommitIsLoggedKeptAndRetried) {
    auto store = SqliteStore::Open(path);
    store->SetInt("before", 1);
    store->CommitFrame();

    LogLines log;
    const std::string big(2 << 20, 'b');
    // The value is 2,097,152 bytes and the cap 262,144, so the commit cannot fit whichever file it
    // goes to.
    FileSizeCap full(256 << 10);
    store->SetString("big", big);
    store->SetInt("small", 7);
    store->CommitFrame();
    store->CommitFrame();  // still failing: not logged a second time
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.HasError("cannot write 2 changes"));
    // "small" would fit by itself, but it stays pending with "big": a commit saves all of its
    // changes or none.
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetInt("small"), 7);
    EXPECT_EQ(store->GetInt("before"), 1);

    full.Lift();
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 0u);
    // Closing the first store means the values below can come only from the file.
    store.reset();
    auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->GetString("big"), big);
    EXPECT_EQ(reopened->GetInt("small"), 7);
    EXPECT_EQ(reopened->GetInt("before"), 1);
}

// A disk that filled: the log keeps the space of its frames, so commits keep failing until a
// checkpoint moves the log into the file and empties it. The retry does that, and says once
// that saving works again.
TEST_F(SqliteStoreTest, AfterADiskFillsTheRetryCheckpointsTheLogAndSavingWorksAgain) {
    auto store = SqliteStore::Open(path);
    store->SetInt("before", 1);
    store->SetString("big", std::string(1 << 20, 'b'));
    store->CommitFrame();
    store->DeleteKey("big");
    store->CommitFrame();
    // Taken after the delete has been committed: removing the value does not shrink the log.
    const auto logSize = fs::file_size(path + "-wal");
    ASSERT_GT(logSize, 1u << 20) << "the big value's pages are in the log";

    LogLines log;
    FileSizeCap full(logSize);  // no file may grow: the log is as large as it can get
    store->SetInt("level-3", 2);
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 1u);
    EXPECT_TRUE(log.HasError("cannot write 1 changes"));
    store->CommitFrame();  // the retry checkpoints the log first, and then there is room
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_LT(fs::file_size(path + "-wal"), logSize);
    store->SetInt("level-4", 1);
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(log.errors.size(), 1u);
    const auto again = std::count_if(
        log.others.begin(), log.others.end(),
        [](const std::string& l) { return l.find("works again") != std::string::npos; });
    // Two commits succeed after the failure, "level-3" on its retry and then "level-4", but only
    // the first of them reports the recovery.
    EXPECT_EQ(again, 1);

    full.Lift();
    store.reset();
    auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->GetInt("before"), 1);
    EXPECT_EQ(reopened->GetInt("level-3"), 2);
    EXPECT_EQ(reopened->GetInt("level-4"), 1);
    EXPECT_FALSE(reopened->HasKey("big"));
}

// Another process writing the file: the frame's commit gives up at once and tries again later.
TEST_F(SqliteStoreTest, ABusyFileKeepsTheChangesUntilItIsFree) {
    auto store = SqliteStore::Open(path);
    store->SetInt("before", 1);
    store->CommitFrame();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for its first write, and
    // the store's commit would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogLines log;
    store->SetInt("level-2", 3);
    store->CommitFrame();
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 1u);
    EXPECT_EQ(store->GetInt("level-2"), 3);
    EXPECT_EQ(log.errors.size(), 1u) << "one line for a run of failed commits";
    EXPECT_TRUE(log.HasError("locked"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->CommitFrame();
    EXPECT_EQ(store->PendingCount(), 0u);
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("level-2"), 3);
}

TEST_F(SqliteStoreTest, ChangesStillUnsavedAtCloseAreReported) {
    auto store = SqliteStore::Open(path);
    store->SetInt("kept", 1);
    store->CommitFrame();
    LogLines log;
    {
        // The inner block sets the order: the store closes while the cap holds, making its last
        // commit fail, and the cap is gone before the file is reopened.
        FileSizeCap full(64 << 10);
        store->SetString("lost", std::string(1 << 20, 'x'));
        store.reset();
    }
    EXPECT_TRUE(log.HasError("1 changes could not be saved"));
    auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->GetInt("kept"), 1);
    EXPECT_FALSE(reopened->HasKey("lost"));
}

TEST_F(SqliteStoreTest, RemovedFileIsWrittenAgainInFull) {
    auto store = SqliteStore::Open(path);
    store->SetInt("level-1", 3);
    store->SetFloat("musicVolume", 0.5f);
    store->CommitFrame();

    LogLines log;
    // The store still has the file open here. On POSIX systems an unlinked file stays writable
    // through its open handle, so writes could succeed and yet be lost with it.
    std::filesystem::remove_all(dir.Path() / "saves");
    store->SetInt("level-2", 2);
    store->CommitFrame();
    EXPECT_TRUE(log.HasError("removed or renamed"));
    store.reset();

    auto reopened = SqliteStore::Open(path);
    // "level-1" and "musicVolume" were committed before the removal and not set again, so finding
    // them shows that the store rewrote everything, not just the pending "level-2".
    EXPECT_EQ(reopened->GetInt("level-1"), 3);
    EXPECT_EQ(reopened->GetFloat("musicVolume"), 0.5f);
    EXPECT_EQ(reopened->GetInt("level-2"), 2);
}

// Sets or clears an environment variable for one test.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once the
        // variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value unsets the variable, which differs from setting it to an empty string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable was not set at all, so the destructor unsets it rather than leaving
    // it blank.
    std::optional<std::string> old_;
};

TEST(SqliteStoreDefaultPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An XDG_DATA_HOME that is relative, empty or unset falls back to HOME; with neither variable
    // set, the path is relative to the working directory.
    const Case cases[] = {
        {"/data", "/home/p", "/data/tincan-alley/store.db"},
        {"relative/data", "/home/p", "/home/p/.local/share/tincan-alley/store.db"},
        {"", "/home/p", "/home/p/.local/share/tincan-alley/store.db"},
        {nullptr, "/home/p", "/home/p/.local/share/tincan-alley/store.db"},
        {nullptr, nullptr, "tincan-alley/store.db"},
    };
    for (const Case& c : cases) {
        // Both guards end with each pass of the loop, so every row starts from the original
        // environment.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(SqliteStore::DefaultPath(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
