// Broken and unreachable store files: the game always gets a working store and a log line.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>

#include "StoreTestSupport.h"
#include "engine/sqlite/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using store_test::LogLines;
using store_test::TempDir;

// Writes a real store big enough to span many pages, and returns its bytes.
std::string MakeRealStore(const std::string& path) {
    {
        // The inner scope closes the store before its file is read back. While a store is open its
        // newest values may still sit in the write-ahead log, and the returned bytes would lack
        // them.
        auto store = SqliteStore::Open(path);
        for (int i = 0; i < 300; ++i) {
            // 300 values of 200 letters make 60,000 bytes, so a cut at byte 20,000 or damage from
            // byte 4096 on hits pages in use.
            store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        }
    }
    return store_test::ReadAll(path);
}

// store.db.corrupt-YYYYmmdd-HHMMSS, exactly.
bool IsAsideName(const std::string& name) {
    const std::string prefix = "store.db.corrupt-";
    const std::string shape = "dddddddd-dddddd";
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. The length must be 17 + 15 = 32, which rules out a name with a number added at
    // its end.
    if (name.size() != prefix.size() + shape.size() || name.rfind(prefix, 0) != 0) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        char c = name[prefix.size() + i];
        // A 'd' in the shape accepts one digit, and the dash must match itself. The cast is needed
        // because isdigit is undefined for negative char values.
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) {
            return false;
        }
    }
    return true;
}

// One way to break the store path, used as a test parameter. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct BrokenFile {
    const char* name;
    // Puts the broken thing at path; returns the bytes expected to be kept aside.
    std::string (*make)(const std::string& path);
    // This text is expected unless an entry gives its own, as the foreign database does.
    const char* logged = "is broken";
};

const BrokenFile kBrokenFiles[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         std::string bytes;
         // The bytes run 0, 138, 25 and so on, the same in every run, and do not begin with
         // SQLite's file signature.
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919) % 251);
         store_test::WriteAll(path, bytes);
         return bytes;
     }},
    {"TextFile",
     [](const std::string& path) {
         // These 15 bytes are shorter than SQLite's 100-byte header. They mention level-1, which
         // the test then expects to be absent.
         std::string bytes = "{\"level-1\": 3}\n";
         store_test::WriteAll(path, bytes);
         return bytes;
     }},
    {"TruncatedDatabase",
     [](const std::string& path) {
         // With 4096-byte pages, 20,000 bytes are four whole pages and 3,616 bytes of a fifth,
         // behind an intact header.
         std::string bytes = MakeRealStore(path).substr(0, 20000);
         store_test::WriteAll(path, bytes);
         return bytes;
     }},
    {"TruncatedInsideTheHeader",
     [](const std::string& path) {
         // The signature in the first 16 bytes survives, but the 100-byte header breaks off at 60.
         std::string bytes = MakeRealStore(path).substr(0, 60);
         store_test::WriteAll(path, bytes);
         return bytes;
     }},
    {"DamagedPages",
     [](const std::string& path) {
         std::string bytes = MakeRealStore(path);
         // Starting at 4096 spares the first page with the header and schema, so the file still
         // looks like a database. In each later page 64 bytes are overwritten from offset 8, such
         // as 4104 to 4167, where a leaf page keeps its cell pointers.
         for (std::size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i + 8, 64, 64, 'Z');
         store_test::WriteAll(path, bytes);
         return bytes;
     }},
    {"TableOfTheRightNameWithOtherColumns",
     [](const std::string& path) {
         // This is a valid database whose kv table lacks the key and value columns that the
         // store's table has.
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db,
                      "CREATE TABLE kv (name TEXT, score INTEGER); INSERT INTO kv VALUES ('a', 1)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return store_test::ReadAll(path);
     }},
    {"AnotherProgramsDatabase",
     [](const std::string& path) {
         // Nothing is damaged here either: the file is set aside for its foreign table, which the
         // log line has to name.
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db,
                      "CREATE TABLE players (name TEXT, score INTEGER); "
                      "INSERT INTO players VALUES ('ann', 12)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return store_test::ReadAll(path);
     },
     "is not the game's store (it holds tables that are not the game's (players))"},
    {"DirectoryInItsPlace",
     [](const std::string& path) {
         // The subfolder lets the test recognise the directory once it has been moved. The empty
         // string returned is not compared with anything.
         fs::create_directories(fs::path(path) / "inside");
         return std::string();
     }},
};

class BrokenStoreFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenStoreFile, IsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    const std::string original = GetParam().make(path);

    LogLines log;
    {
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        // key1 exists in the stores that were cut or damaged, and level-1 in the text file, so
        // neither may be salvaged into the fresh store.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_FALSE(store->HasKey("level-1"));
        store->SetInt("level-1", 3);
    }
    // An assertion rather than an expectation, because errors[0] is read next.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.HasError(GetParam().logged)) << log.errors[0];
    // The single line must name the broken path and also, as checked below, the place its contents
    // went.
    EXPECT_TRUE(log.HasError(path));

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (IsAsideName(entry.path().filename().string())) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.HasError(aside[0].string()));
    if (fs::is_directory(aside[0])) {
        EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
    } else {
        EXPECT_EQ(store_test::ReadAll(aside[0]), original);
    }

    // The fresh file is sound: it reopens with the new value and no complaint.
    auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->GetInt("level-1"), 3);
    // The count is still 1, so reopening added no error.
    EXPECT_EQ(log.errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStoreFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& param) { return std::string(param.param.name); });

// A run killed during the very first start leaves the file SQLite had just created, empty: that is
// a new store, not a broken one.
TEST(StoreRecovery, AnEmptyFileIsANewStore) {
    for (bool withEmptyLog : {false, true}) {
        SCOPED_TRACE(withEmptyLog ? "with an empty log beside it" : "alone");
        TempDir dir;
        const std::string path = dir.File("store.db");
        store_test::WriteAll(path, "");
        // An empty log beside the empty file must not make the pair count as broken.
        if (withEmptyLog) store_test::WriteAll(path + "-wal", "");
        LogLines log;
        {
            auto store = SqliteStore::Open(path);
            ASSERT_TRUE(store->IsPersistent());
            store->SetInt("level-1", 2);
        }
        // The streamed errors[0] is evaluated only if the check fails, and then the list has an
        // entry.
        EXPECT_TRUE(log.errors.empty()) << log.errors[0];
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            EXPECT_FALSE(IsAsideName(entry.path().filename().string())) << entry.path();
        // The temporary store closes at the end of the statement. Reading 2 back shows that the
        // value reached the file.
        EXPECT_EQ(SqliteStore::Open(path)->GetInt("level-1"), 2);
        EXPECT_TRUE(log.errors.empty());
    }
}

TEST(StoreRecovery, SecondBreakageInTheSameSecondKeepsBothCopies) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    LogLines log;
    for (const char* garbage : {"first garbage", "second garbage"}) {
        // The two contents differ, 4096 times 'f' and then 4096 times 's' before the text, and
        // neither is a database.
        store_test::WriteAll(path, std::string(4096, garbage[0]) + garbage);
        // The store is a temporary and closes here, so the next round writes its garbage over a
        // file that is no longer open.
        EXPECT_TRUE(SqliteStore::Open(path)->IsPersistent());
    }
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        // A looser match than IsAsideName, whose exact length would reject a numbered name. Each
        // match adds 1.
        kept += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    // Within one second the second copy gets a numbered name; across a second boundary, a new
    // stamp. Either way both survive.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(StoreRecovery, UnreachablePathRunsInMemoryOnly) {
    TempDir dir;
    // A regular file stands where a folder is needed, so the path cannot be created even by root,
    // and no change of user is called for.
    store_test::WriteAll(dir.Path() / "plainfile", "not a folder");
    const std::string path = dir.File("plainfile/tincan-alley/store.db");

    LogLines log;
    auto store = SqliteStore::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.HasError("running in memory only"));
    store->SetInt("BestScore", 40);
    store->CommitFrame();
    EXPECT_EQ(store->GetInt("BestScore"), 40);
    EXPECT_EQ(store_test::ReadAll(dir.Path() / "plainfile"), "not a folder");
}

// Permission bits do not stop root, so a root test run checks them as the nobody user.
bool DropRootIfNeeded(std::string& report) {
    if (geteuid() != 0) return true;
    // The group has to change first: once setuid has given up root, setgid would be refused.
    if (setgid(65534) != 0 || setuid(65534) != 0) {
        report = "cannot switch to the nobody user";
        return false;
    }
    return true;
}

// Readable and searchable by everyone, writable by nobody.
void MakeReadOnly(const fs::path& folder) {
    // This replaces the whole mode, so the write bits go. The execute bits stay because files
    // inside a folder cannot be reached without them.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
}

TEST(StoreRecovery, ReadOnlyFolderKeepsSavedValuesAndNewOnesInMemory) {
    TempDir dir;
    const fs::path folder = dir.Path() / "saves";
    const std::string path = (folder / "store.db").string();
    {
        // Nothing has created the saves folder yet, so opening the store must do it.
        auto store = SqliteStore::Open(path);
        store->SetInt("level-5", 2);
        store->SetString("soundIsOn", "false");
    }
    const std::string before = store_test::ReadAll(path);
    // The nobody user has to pass through this outer folder to reach saves.
    fs::permissions(dir.Path(), fs::perms::all);
    MakeReadOnly(folder);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // The checks inside return a text, empty for success, because a failed EXPECT in a child
    // process would not be counted by the parent. Dropping root there also leaves the parent's own
    // rights as they were.
    std::string report = store_test::RunInChild([&]() -> std::string {
        std::string failure;
        if (!DropRootIfNeeded(failure)) return failure;
        LogLines log;
        auto store = SqliteStore::Open(path);
        if (store->IsPersistent()) return "store claims to be persistent";
        if (!log.HasError("running in memory only")) return "no log line about memory only";
        if (store->GetInt("level-5") != 2 || store->GetString("soundIsOn") != "false") {
            return "saved values were not read";
        }
        // Memory goes from 2 to 3 while the file must keep its old bytes, which the parent
        // compares at the end.
        store->SetInt("level-5", 3);
        store->CommitFrame();
        if (store->GetInt("level-5") != 3) return "new value lost";
        return "";
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(store_test::ReadAll(path), before);
}

// The newest values of a store closed uncleanly live only in its write-ahead log.
TEST(StoreRecovery, ReadOnlyFolderReadsTheValuesStillInTheLog) {
    TempDir dir;
    const fs::path folder = dir.Path() / "saves";
    fs::create_directories(folder);
    const std::string original = dir.File("store.db");
    const std::string path = (folder / "store.db").string();
    {
        // Closing this store brings the 1 into the main file, which gives the stale value that the
        // log must override.
        auto store = SqliteStore::Open(original);
        store->SetInt("level-5", 1);
    }
    {
        auto store = SqliteStore::Open(original);
        store->SetInt("level-5", 2);
        store->SetString("newest", "in the log");
        // The commit completes the transaction in the log, so the copy taken next holds the 2 as a
        // finished change.
        store->CommitFrame();
        // Copied while open: the main file still holds the old value.
        fs::copy_file(original, path);
        // The pair now looks like a store whose process died. SQLite's shared-memory index is not
        // copied, and a reader cannot create one in a read-only folder.
        fs::copy_file(original + "-wal", path + "-wal");
    }
    {
        sqlite3* db = nullptr;
        // The immutable flag makes SQLite ignore the log, so this query sees the main file alone
        // and must find 1. Without that proof, the test could pass without the log being read at
        // all.
        sqlite3_open_v2(("file:" + path + "?immutable=1").c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'level-5'", -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        ASSERT_EQ(sqlite3_column_int(stmt, 0), 1) << "the fixture's newest value is in the log";
        // sqlite3_close refuses to close a connection that still has an open statement, so the
        // statement goes first.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    const std::string mainBytes = store_test::ReadAll(path);
    const std::string logBytes = store_test::ReadAll(path + "-wal");
    fs::permissions(dir.Path(), fs::perms::all);
    MakeReadOnly(folder);
    for (const std::string& file : {path, path + "-wal"})
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    std::string report = store_test::RunInChild([&]() -> std::string {
        std::string failure;
        if (!DropRootIfNeeded(failure)) return failure;
        LogLines log;
        auto store = SqliteStore::Open(path);
        if (store->IsPersistent()) return "store claims to be persistent";
        // A 1 here would mean that the log was skipped.
        if (store->GetInt("level-5") != 2) return "read the stale value from the main file";
        if (store->GetString("newest") != "in the log") return "missed a value of the log";
        return "";
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(store_test::ReadAll(path), mainBytes) << "nothing is written to a read-only folder";
    EXPECT_EQ(store_test::ReadAll(path + "-wal"), logBytes);
    // Without its write bits a folder keeps an ordinary user from deleting the files in it, so
    // they are restored before the test ends.
    fs::permissions(folder, fs::perms::all);
}

TEST(StoreRecovery, ReadOnlyFolderWithoutAFileRunsInMemoryOnly) {
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms::all);
    const fs::path folder = dir.Path() / "saves";
    // The folder is made by hand, since no store is opened in it before it becomes read-only.
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    std::string report = store_test::RunInChild([&]() -> std::string {
        std::string failure;
        if (!DropRootIfNeeded(failure)) return failure;
        LogLines log;
        auto store = SqliteStore::Open((folder / "store.db").string());
        if (store->IsPersistent()) return "store claims to be persistent";
        if (!log.HasError("running in memory only")) return "no log line about memory only";
        store->SetFloat("soundVolume", 0.25f);
        store->Flush();
        // 0.25 has an exact float form, so comparing with == is sound.
        return store->GetFloat("soundVolume") == 0.25f ? "" : "value lost";
    });
    EXPECT_EQ(report, "");
    EXPECT_FALSE(fs::exists(folder / "store.db"));
}

}  // namespace
