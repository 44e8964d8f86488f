// What every store promises the game, checked on the memory store and on the SQLite store;
// the SQLite store is also closed and reopened to show the same answers come back from disk.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>

#include "StoreTestSupport.h"
#include "engine/core/MemoryStore.h"
#include "engine/sqlite/SqliteStore.h"

namespace {

using store_test::TempDir;

// Runs the same typed tests on two backends that offer the same Get and Reopen. A test writes
// through KeyValueStore and passes its expectations to CheckAndReopen, which runs them, calls
// Reopen and runs them again. In memory Reopen does nothing, so the second pass repeats the first;
// with SQLite it closes the store and opens the same file, so the second pass reads saved data. A
// reference from Get does not survive a SQLite Reopen and has to be fetched again.
struct MemoryBackend {
    std::unique_ptr<MemoryStore> store = std::make_unique<MemoryStore>();
    KeyValueStore& Get() { return *store; }
    void Reopen() {}
};

// dir comes before store because the store's path needs it, and because members are destroyed in
// reverse: the store closes before its folder is removed.
struct SqliteBackend {
    TempDir dir;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.File("store.db"));
    KeyValueStore& Get() { return *store; }
    void Reopen() {
        // Closing first lets the destructor commit what is pending. Assigning directly would open
        // the new store while the old one still held unsaved changes.
        store.reset();
        store = SqliteStore::Open(dir.File("store.db"));
        ASSERT_TRUE(store->IsPersistent());
    }
};

template <typename Backend>
class StoreSemantics : public ::testing::Test {
protected:
    // Checks now and again after a restart.
    template <typename Check>
    void CheckAndReopen(Check check) {
        // check runs twice on the same data, so it must only read.
        check(backend.Get());
        backend.Reopen();
        check(backend.Get());
    }
    Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreSemantics, Backends);

TYPED_TEST(StoreSemantics, ValuesOfEveryKindComeBackExactly) {
    KeyValueStore& s = this->backend.Get();
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // stop at the NUL and be "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetInt("level-12", 3);
    s.SetFloat("volume", 0.7f);
    // The smallest positive float turns into 0 if a store rounds or flushes it on the way.
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("huge", std::numeric_limits<float>::infinity());
    s.SetString("soundIsOn", "true");
    s.SetString("empty", "");
    s.SetString("unicode", "caf\xc3\xa9 \xe2\x98\x85");
    s.SetString("nul", withNul);
    s.SetString("long", longText);
    s.SetString("", "empty key");
    s.SetInt("overwritten", 1);
    s.SetInt("overwritten", 2);
    this->CheckAndReopen([&](KeyValueStore& r) {
        EXPECT_EQ(r.GetInt("min"), INT_MIN);
        EXPECT_EQ(r.GetInt("max"), INT_MAX);
        EXPECT_EQ(r.GetInt("level-12"), 3);
        EXPECT_EQ(r.GetFloat("volume"), 0.7f);
        EXPECT_EQ(r.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
        EXPECT_EQ(r.GetFloat("huge"), std::numeric_limits<float>::infinity());
        EXPECT_EQ(r.GetString("soundIsOn"), "true");
        // HasKey and the unused fallback show that a stored empty string differs from a missing
        // key.
        EXPECT_TRUE(r.HasKey("empty"));
        EXPECT_EQ(r.GetString("empty", "fallback"), "");
        EXPECT_EQ(r.GetString("unicode"), "caf\xc3\xa9 \xe2\x98\x85");
        EXPECT_EQ(r.GetString("nul"), withNul);
        EXPECT_EQ(r.GetString("long"), longText);
        EXPECT_EQ(r.GetString(""), "empty key");
        EXPECT_EQ(r.GetInt("overwritten"), 2);
    });
}

TYPED_TEST(StoreSemantics, ReadOfAnotherKindOrMissingKeyGivesTheFallback) {
    KeyValueStore& s = this->backend.Get();
    s.SetInt("int", 5);
    s.SetFloat("float", 0.5f);
    // Text made of digits stays text: GetInt on it gives the fallback -1, not 7.
    s.SetString("string", "7");
    s.SetString("changedKind", "was text");
    // A key holds one value of one kind, so this replaces the text, and GetString gives its
    // fallback afterwards.
    s.SetInt("changedKind", 9);
    this->CheckAndReopen([](KeyValueStore& r) {
        // Numbers are not converted either: the int 5 does not read as 5.0f.
        EXPECT_EQ(r.GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(r.GetString("int", "fb"), "fb");
        EXPECT_EQ(r.GetInt("float", -1), -1);
        EXPECT_EQ(r.GetString("float", "fb"), "fb");
        EXPECT_EQ(r.GetInt("string", -1), -1);
        EXPECT_EQ(r.GetFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(r.GetString("changedKind", "fb"), "fb");
        EXPECT_EQ(r.GetInt("changedKind"), 9);
        EXPECT_EQ(r.GetInt("missing", 42), 42);
        EXPECT_EQ(r.GetFloat("missing", 0.25f), 0.25f);
        EXPECT_EQ(r.GetString("missing", "fb"), "fb");
        EXPECT_EQ(r.GetInt("missing"), 0);
    });
}

TYPED_TEST(StoreSemantics, DeletedKeysAreGone) {
    KeyValueStore& s = this->backend.Get();
    s.SetInt("kept", 1);
    s.SetInt("deleted", 2);
    s.SetString("deletedThenSet", "old");
    EXPECT_TRUE(s.HasKey("deleted"));
    s.DeleteKey("deleted");
    // Deleting a key that was never set is allowed and must not create it.
    s.DeleteKey("neverSet");
    s.DeleteKey("deletedThenSet");
    // Order matters: if the queued delete were applied after this set, the new value would be
    // lost.
    s.SetString("deletedThenSet", "new");
    this->CheckAndReopen([](KeyValueStore& r) {
        EXPECT_TRUE(r.HasKey("kept"));
        EXPECT_FALSE(r.HasKey("deleted"));
        EXPECT_EQ(r.GetInt("deleted", -1), -1);
        EXPECT_FALSE(r.HasKey("neverSet"));
        EXPECT_EQ(r.GetString("deletedThenSet"), "new");
    });
}

TYPED_TEST(StoreSemantics, DeleteAllClearsEarlierValuesButNotLaterOnes) {
    KeyValueStore& s = this->backend.Get();
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.Flush();
    // Puts "a" and "b" in the SQLite file first, so DeleteAll has to clear saved values as well as
    // "c", which is still pending.
    this->backend.Reopen();
    // Fetched anew, since s refers to the store that Reopen destroyed in the SQLite case.
    KeyValueStore& t = this->backend.Get();
    t.SetInt("c", 3);
    t.DeleteAll();
    t.SetInt("d", 4);
    this->CheckAndReopen([](KeyValueStore& r) {
        EXPECT_FALSE(r.HasKey("a"));
        EXPECT_FALSE(r.HasKey("b"));
        EXPECT_FALSE(r.HasKey("c"));
        EXPECT_EQ(r.GetInt("d"), 4);
    });
}

}  // namespace
