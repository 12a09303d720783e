/*
 * Puts the preference stores through one set of checks for the memory and the SQLite store, then
 * drives the SQLite store alone through crashes, oversized content, damage, locks and denied
 * permissions, and last goes through the PlayerPrefs facade. Each fixture owns a scratch folder,
 * and its database has to be closed before it is reopened or the folder goes away. The facade
 * finds its store through Services, which outlives a single test, so whoever calls
 * OpenInDataFolder also has to call Services::Reset. Captured log text is checked as closely as
 * the values, so rewording a message breaks tests here.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/PreferenceStore.h"
#include "engine/Services.h"
#include "engine/SqlitePreferenceStore.h"
#include "tests/engine/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace engine {
namespace {

using engine::testing::ScratchFolder;

// Binary mode keeps every byte as it is on disk. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content; NUL bytes are written too, since the string carries its length. The
// stream closes on return, so a store opened next sees the complete file.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// ---------------------------------------------------------------------------------------------
// The same behaviour from both stores. Every check runs on the live store and again after the
// store has been closed and reopened (a no-op for the memory store), so the database is shown
// to keep each value with its type.

enum class Backing { Memory, Sqlite };

class PreferenceStoreBehaviour : public ::testing::TestWithParam<Backing> {
protected:
    // A failed ASSERT during SetUp keeps the test body from running, so no test starts on a null
    // store.
    void SetUp() override { Reopen(); }

    PreferenceStore& Store() { return *_store; }

    // The memory store is made once and then kept, because its values would go with the object.
    // The SQLite store is closed and opened on the same file each time.
    void Reopen() {
        if (GetParam() == Backing::Memory) {
            if (!_store) _store = std::make_unique<MemoryPreferenceStore>();
            return;
        }
        // The old store must go first. Assigning the result of Open directly would open the file
        // while the earlier connection is still alive, and the check would no longer show what a
        // closed store leaves behind.
        _store.reset();
        _store = SqlitePreferenceStore::Open(_folder / "prefs.db");
        ASSERT_NE(_store, nullptr);
    }

    // Runs the check now and after a reopen.
    void CheckNowAndAfterReopen(const std::function<void(PreferenceStore&)>& check) {
        {
            // The inner block ends this trace before the reopen, so a failure in the second pass
            // carries only the second label.
            SCOPED_TRACE("live store");
            check(Store());
        }
        Reopen();
        SCOPED_TRACE("reopened store");
        check(Store());
    }

private:
    // Declared before the store so that it is destroyed after it: the database is closed by the
    // time the folder is removed.
    ScratchFolder _folder;
    std::unique_ptr<PreferenceStore> _store;
};

// The check runs twice on the same keys, so a getter that stored its default in passing would fail
// HasKey on the second pass. The last read passes no default and gets an empty string.
TEST_P(PreferenceStoreBehaviour, AbsentKeysReadTheCallersDefault) {
    CheckNowAndAfterReopen([](PreferenceStore& s) {
        EXPECT_FALSE(s.HasKey("BirdFlyFirstTime"));
        EXPECT_EQ(s.GetString("BirdFlyFirstTime", "Yes"), "Yes");
        EXPECT_EQ(s.GetInt("TapCounterForReward", 0), 0);
        EXPECT_EQ(s.GetInt("SelectedLanguage", 3), 3);
        EXPECT_EQ(s.GetFloat("Volume", 0.75f), 0.75f);
        EXPECT_EQ(s.GetString("AppLaunchDate"), "");
    });
}

// The defaults used for reading (12345, 9.0f and "default") differ from every value stored, so a
// lost value cannot pass for a kept one.
TEST_P(PreferenceStoreBehaviour, ValuesReadBackWithTheirType) {
    const std::pair<const char*, int32_t> ints[] = {{"zero", 0},
                                                    {"minusOne", -1},
                                                    {"min", std::numeric_limits<int32_t>::min()},
                                                    {"max", std::numeric_limits<int32_t>::max()}};
    // The comparison is exact, so a store that rounded 0.1f through a short decimal text would
    // fail. The last value is the smallest positive float, which becomes 0 wherever subnormals are
    // flushed.
    const std::pair<const char*, float> floats[] = {
        {"tenth", 0.1f}, {"huge", -3.5e30f}, {"tiny", std::numeric_limits<float>::denorm_min()}};
    // The text with a NUL needs its length of 3 spelled out: built from the bare literal it would
    // be just "a". A store that measured texts up to the first NUL would give back "a" as well.
    const std::pair<const char*, std::string> strings[] = {{"empty", ""},
                                                           {"flag", "Yes"},
                                                           {"utf8", "Ünïcödé ✓ 日本語"},
                                                           {"withNul", std::string("a\0b", 3)},
                                                           {"long", std::string(20000, 'x')}};
    for (const auto& [k, v] : ints) Store().SetInt(k, v);
    for (const auto& [k, v] : floats) Store().SetFloat(k, v);
    for (const auto& [k, v] : strings) Store().SetString(k, v);

    CheckNowAndAfterReopen([&](PreferenceStore& s) {
        for (const auto& [k, v] : ints) EXPECT_EQ(s.GetInt(k, 12345), v) << k;
        for (const auto& [k, v] : floats) EXPECT_EQ(s.GetFloat(k, 9.0f), v) << k;
        for (const auto& [k, v] : strings) EXPECT_EQ(s.GetString(k, "default"), v) << k;
        // Covers the empty string above all: a key holding "" is present, although it reads the
        // same as an absent key with an empty default.
        for (const auto& [k, v] : strings) EXPECT_TRUE(s.HasKey(k)) << k;
    });
}

// A read of the wrong type neither converts nor removes the value. 7.0f is a whole number on
// purpose: a store that judged the type by the value would answer GetInt with 7 instead of -1.
TEST_P(PreferenceStoreBehaviour, ReadingAsAnotherTypeGivesTheDefault) {
    Store().SetInt("int", 7);
    Store().SetFloat("float", 7.0f);
    Store().SetString("string", "7");  // never parsed as a number

    CheckNowAndAfterReopen([](PreferenceStore& s) {
        EXPECT_EQ(s.GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(s.GetString("int", "d"), "d");
        EXPECT_EQ(s.GetInt("float", -1), -1);
        EXPECT_EQ(s.GetString("float", "d"), "d");
        EXPECT_EQ(s.GetInt("string", -1), -1);
        EXPECT_EQ(s.GetFloat("string", -1.0f), -1.0f);
        EXPECT_TRUE(s.HasKey("int"));
        EXPECT_TRUE(s.HasKey("float"));
        EXPECT_TRUE(s.HasKey("string"));
    });
}

// A key holds one value whatever its type. After SetInt 2 and SetString "Yes", GetInt gives its
// default 0, not the earlier 2, so the integer is not kept beside the text.
TEST_P(PreferenceStoreBehaviour, SettingAnotherTypeReplacesTheValue) {
    Store().SetInt("ConsentValue", 2);
    Store().SetString("ConsentValue", "Yes");
    Store().SetInt("Counter", 1);
    Store().SetInt("Counter", 2);

    CheckNowAndAfterReopen([](PreferenceStore& s) {
        EXPECT_EQ(s.GetString("ConsentValue", "No"), "Yes");
        EXPECT_EQ(s.GetInt("ConsentValue", 0), 0);
        EXPECT_EQ(s.GetInt("Counter", 0), 2);
    });
}

TEST_P(PreferenceStoreBehaviour, DeleteKeyRemovesOnlyThatKey) {
    Store().SetInt("RemoveAds", 1);
    Store().SetString("StartvideoAds", "Yes");
    Store().DeleteKey("RemoveAds");
    // Deleting a key that was never set has no effect on the others and is no error.
    Store().DeleteKey("NeverSet");

    CheckNowAndAfterReopen([](PreferenceStore& s) {
        EXPECT_FALSE(s.HasKey("RemoveAds"));
        EXPECT_EQ(s.GetInt("RemoveAds", 0), 0);
        EXPECT_EQ(s.GetString("StartvideoAds", "No"), "Yes");
    });
}

TEST_P(PreferenceStoreBehaviour, DeleteAllErasesEveryKeyAndTheStoreStaysUsable) {
    Store().SetInt("TapCounterForReward", 40);
    Store().SetFloat("Volume", 0.5f);
    Store().SetString("TutorialShowed", "Yes");
    Store().DeleteAll();
    // Written after DeleteAll and read with the opposite default "Yes", so the answer "No" can
    // come only from this write.
    Store().SetString("BirdFlyFirstTime", "No");

    CheckNowAndAfterReopen([](PreferenceStore& s) {
        EXPECT_FALSE(s.HasKey("TapCounterForReward"));
        EXPECT_FALSE(s.HasKey("Volume"));
        EXPECT_EQ(s.GetString("TutorialShowed", "No"), "No");
        EXPECT_EQ(s.GetString("BirdFlyFirstTime", "Yes"), "No");
    });
}

INSTANTIATE_TEST_SUITE_P(BothStores, PreferenceStoreBehaviour,
                         ::testing::Values(Backing::Memory, Backing::Sqlite), [](const auto& info) {
                             // The name ends up in the test's full name, which would otherwise end
                             // in the index 0 or 1.
                             return info.param == Backing::Memory ? "Memory" : "Sqlite";
                         });

// ---------------------------------------------------------------------------------------------
// The database store: crashes, damaged files, locks and unwritable folders.

// A raw connection of "another process", closed at the end of the test.
class OtherConnection {
public:
    // Creates the database when there is none yet, which the lock tests rely on. EXPECT is used
    // because the ASSERT macros return from the function and do not compile in a constructor.
    explicit OtherConnection(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    }
    // Closing rolls back a transaction left open and frees its locks, so a test may end in the
    // middle of one.
    ~OtherConnection() { sqlite3_close(_db); }
    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

private:
    // Closing a null handle does nothing, so the destructor works even when no handle was made.
    sqlite3* _db = nullptr;
};

// Opens no store of its own, since most tests first have to prepare or spoil the file.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // Has to name the file that OpenInDataFolder uses inside the folder it is given, because tests
    // prepare it here and then open it through the facade.
    std::filesystem::path DbFile() const { return _folder / "prefs.db"; }

    // The store is refused with a log line naming the file and the reason, and the facade
    // then runs on a memory store that works.
    void ExpectRefused(std::string_view reason) {
        {
            // The block ends this capture before the facade opens, so the message about memory is
            // looked for in the facade's own lines.
            LogCapture log;
            EXPECT_EQ(SqlitePreferenceStore::Open(DbFile()), nullptr);
            EXPECT_TRUE(log.Contains(DbFile().string())) << "the log line names the file";
            EXPECT_TRUE(log.Contains(reason)) << "the log line gives the reason: " << reason;
        }
        LogCapture log;
        // This is a second attempt at the same file, so whatever caused the refusal must still
        // hold here: a lock released after the first attempt would let the facade have its
        // database.
        EXPECT_EQ(PlayerPrefs::OpenInDataFolder(_folder.Path()), PreferenceBacking::Memory);
        EXPECT_TRUE(log.Contains("live in memory for this run"));
        PlayerPrefs::SetString("TutorialShowed", "Yes");
        EXPECT_EQ(PlayerPrefs::GetString("TutorialShowed", "No"), "Yes");
        // This fixture has no TearDown that does it; without the reset the next test would find
        // this memory store and its flag.
        engine::Services::Reset<engine::PreferenceStore>();
    }

    ScratchFolder _folder;
};

TEST_F(SqlitePreferenceStoreTest, ACommittedWriteSurvivesACrash) {
    // The child writes and dies without closing the database (no checkpoint, no destructor).
    EXPECT_EXIT(
        {
            auto store = SqlitePreferenceStore::Open(DbFile());
            if (!store) std::_Exit(1);
            store->SetString("TutorialShowed", "Yes");
            store->SetInt("TapCounterForReward", 41);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The child has ended by now, so the values can come only from what it left on disk. Its exit
    // code 1 would have meant that the store did not open at all.
    auto store = SqlitePreferenceStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("TutorialShowed", "No"), "Yes");
    EXPECT_EQ(store->GetInt("TapCounterForReward", 0), 41);
}

TEST_F(SqlitePreferenceStoreTest, AFileFilledBeyondTheBoundsIsReadUpToThemWithOneLogLine) {
    // The returned store is a temporary and closes at the end of the statement, before the other
    // connection writes.
    ASSERT_NE(SqlitePreferenceStore::Open(DbFile()), nullptr);  // makes the table
    {
        OtherConnection other(DbFile());
        other.Exec("INSERT INTO prefs VALUES ('TutorialShowed', 'Yes')");
        // hex writes two digits for each byte, so 32769 zero bytes become 65538 characters.
        other.Exec("INSERT INTO prefs VALUES ('Big', hex(zeroblob(32769)))");  // 65538 bytes of text
        other.Exec("INSERT INTO prefs VALUES (printf('%.*c', 129, 'k'), 1)");  // a key of 129 bytes
        // 5000 more, sorted after the flag: only the first 1023 of them fit beside it.
        other.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
            "INSERT INTO prefs SELECT printf('zz%05d', i), i FROM n");
    }
    LogCapture log;
    auto store = SqlitePreferenceStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("TutorialShowed", "No"), "Yes") << "the game's flag is read";
    EXPECT_FALSE(store->HasKey("Big")) << "a text over the bound is not read";
    EXPECT_FALSE(store->HasKey(std::string(129, 'k'))) << "a key over the bound is not read";
    EXPECT_TRUE(store->HasKey("zz01022"));
    EXPECT_FALSE(store->HasKey("zz01023")) << "no more entries than the bound";
    // 1 flag, 1 long text, 1 long key and 5000 numbered entries make 5003. The flag and zz00000 to
    // zz01022 make 1024 that are read, and 5003 - 1024 = 3979. The two oversized entries sort
    // before the numbered ones but use up no place. A count of 1 means one line for them all, not
    // one for each entry.
    EXPECT_EQ(log.Count("3979 of its 5003 entries are beyond what the game reads"), 1u);
    store.reset();
    auto again = SqlitePreferenceStore::Open(DbFile());
    ASSERT_NE(again, nullptr) << "what was not read stays in the file, which still opens";
}

// The bound here is on the sum, as each text alone is short enough. 17 * 60002 = 1,020,034 stays
// under 1,048,576, while an eighteenth makes 1,080,036. So t00 to t16 are read and t17 to t19 are
// the 3 reported.
TEST_F(SqlitePreferenceStoreTest, TextsWithinTheirBoundAreReadUpToAMegabyteInAll) {
    ASSERT_NE(SqlitePreferenceStore::Open(DbFile()), nullptr);
    {
        OtherConnection other(DbFile());
        // Twenty texts of 60,002 bytes each (keys t00 ... t19): seventeen fit in a megabyte.
        other.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19) "
            "INSERT INTO prefs SELECT printf('t%02d', i), hex(zeroblob(30001)) FROM n");
    }
    LogCapture log;
    auto store = SqlitePreferenceStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("t16", "").size(), 60002u);
    EXPECT_FALSE(store->HasKey("t17"));
    EXPECT_EQ(log.Count("3 of its 20 entries are beyond what the game reads"), 1u);
}

struct DamagedFileCase {
    const char* name;
    // Writes the bad file at the path it is given, where nothing exists yet.
    std::function<void(const std::filesystem::path&)> damage;
    const char* reason;  // in the log line
};

// GoogleTest finds this by its name and the argument's namespace; without it a failing case would
// be printed as raw bytes.
void PrintTo(const DamagedFileCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class DamagedDatabase : public SqlitePreferenceStoreTest,
                        public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedDatabase, IsKeptAsideAndAFreshOneStartsWithOneLogLine) {
    GetParam().damage(DbFile());
    // Taken before the open, which moves the file to another name.
    const std::string before = ReadBytes(DbFile());
    {
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::OpenInDataFolder(_folder.Path()), PreferenceBacking::Sqlite);
        size_t lines = 0;
        // Adds 1 for each line that is not Info, so other notes are allowed but a second warning
        // or error is not.
        for (const auto& line : log.Lines()) lines += line.level != LogLevel::Info;
        EXPECT_EQ(lines, 1u) << "the damage is said once";
        EXPECT_EQ(log.Count("is damaged"), 1u);
        EXPECT_TRUE(log.Contains(GetParam().reason))
            << "the log line gives the reason: " << GetParam().reason;
        PlayerPrefs::SetString("TutorialShowed", "Yes");
        // Closes the fresh database before the folder is listed and before the next start opens it
        // again.
        engine::Services::Reset<engine::PreferenceStore>();
    }
    // The bad file is kept byte for byte beside the fresh one.
    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(_folder.Path())) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 tests for a prefix. The -wal and -shm files that SQLite keeps
        // beside a database may have been moved too and are not counted as a second damaged file.
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            aside.push_back(e.path());
    }
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), before) << "a damaged file is never overwritten";

    // The next start finds the fresh database with what the game set, and nothing to complain about.
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::OpenInDataFolder(_folder.Path()), PreferenceBacking::Sqlite);
    EXPECT_EQ(PlayerPrefs::GetString("TutorialShowed", "No"), "Yes");
    EXPECT_FALSE(log.Contains("damaged"));
    engine::Services::Reset<engine::PreferenceStore>();
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
void WriteRandomBytes(const std::filesystem::path& file) {
    std::mt19937 gen(12345);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
    WriteBytes(file, bytes);
}

// A real store with enough values to fill several pages, cut in the middle.
void WriteTruncatedDatabase(const std::filesystem::path& file) {
    {
        auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    // Read only after the block has closed the store, so that the main file holds the rows.
    const std::string bytes = ReadBytes(file);
    // More than four pages of 4096 bytes means that the half kept is longer than 8192. The first
    // page with the header survives, and the file fails as malformed rather than as no database.
    ASSERT_GT(bytes.size(), 4u * 4096u);
    WriteBytes(file, bytes.substr(0, bytes.size() / 2));
}

// A real store whose table pages have been overwritten with noise (header intact).
void WriteScribbledDatabase(const std::filesystem::path& file) {
    {
        auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadBytes(file);
    std::mt19937 gen(99);
    // Starts after the first 4096 bytes, SQLite's default page size, to spare the header, and
    // changes every seventh byte from there to the end.
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(gen() & 0xFF);
    WriteBytes(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDatabase,
    ::testing::Values(DamagedFileCase{"RandomBytes", WriteRandomBytes, "not a database"},
                      DamagedFileCase{"Text", [](const auto& f) { WriteBytes(f, "TutorialShowed=Yes\n"); },
                                      "not a database"},
                      DamagedFileCase{"Truncated", WriteTruncatedDatabase, "malformed"},
                      DamagedFileCase{"Scribbled", WriteScribbledDatabase, "malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The statements run in order on one connection, and the last of them leaves the lock held.
struct LockCase {
    const char* name;
    std::vector<const char*> otherStatements;
};

class LockedDatabase : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedDatabase, IsGivenUpAfterTheBusyTimeout) {
    // Lives until the end of the test, so the lock holds through both attempts in ExpectRefused.
    OtherConnection other(DbFile());
    for (const char* sql : GetParam().otherStatements) other.Exec(sql);
    ExpectRefused("locked");
}

INSTANTIATE_TEST_SUITE_P(
    Holders, LockedDatabase,
    ::testing::Values(
        // Another program holding an exclusive lock on a plain (rollback journal) database.
        LockCase{"ExclusiveTransaction",
                 {"CREATE TABLE t (x)", "BEGIN EXCLUSIVE", "INSERT INTO t VALUES (1)"}},
        // A second copy of the game in the middle of a write.
        LockCase{"WalWriter",
                 {"PRAGMA journal_mode = WAL",
                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                  "BEGIN IMMEDIATE", "INSERT INTO prefs VALUES ('a', 1)"}},
        // A connection that keeps the whole file to itself.
        LockCase{"ExclusiveLockingMode",
                 {"PRAGMA journal_mode = WAL", "PRAGMA locking_mode = EXCLUSIVE", "CREATE TABLE t (x)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The value goes from 0 on disk to 1 in memory while another connection holds the write lock.
// Reads follow the memory during the run; the reopened store shows what reached the file.
TEST_F(SqlitePreferenceStoreTest, AWriteThatFailsIsLoggedAndKeptForTheRun) {
    auto store = SqlitePreferenceStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    store->SetInt("ShowSecondBusinessTutorial", 0);
    {
        OtherConnection other(DbFile());
        other.Exec("BEGIN IMMEDIATE");
        other.Exec("INSERT INTO prefs VALUES ('other', 1)");
        LogCapture log;
        store->SetInt("ShowSecondBusinessTutorial", 1);
        store->SetString("showMoneyTree", "Yes");
        // One line for each of the two failed writes.
        EXPECT_EQ(log.Count("kept for this run only"), 2u);
        EXPECT_TRUE(log.Contains("'ShowSecondBusinessTutorial'"));
        EXPECT_TRUE(log.Contains(DbFile().string()));
        EXPECT_EQ(store->GetInt("ShowSecondBusinessTutorial", 0), 1);
        EXPECT_EQ(store->GetString("showMoneyTree", "No"), "Yes");
        // Frees the lock and drops the row 'other' with it.
        other.Exec("ROLLBACK");
    }
    // Once the lock is gone the store writes again.
    store->SetInt("ActivePurchasePanelsOnceOnly", 1);
    store.reset();
    store = SqlitePreferenceStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    // The file still has the 0 from before the lock: a failed write is not made up for by a later
    // one that succeeds, nor on closing. The default -1 tells the stored 0 from a missing key.
    EXPECT_EQ(store->GetInt("ShowSecondBusinessTutorial", -1), 0);
    EXPECT_FALSE(store->HasKey("showMoneyTree"));
    EXPECT_EQ(store->GetInt("ActivePurchasePanelsOnceOnly", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotExistIsRefused) {
    WriteBytes(_folder / "file", "a regular file");
    // A regular file stands where a parent folder would be needed, so creating the folder fails
    // for every user, root included.
    const std::filesystem::path file = _folder / "file" / "data" / "prefs.db";
    LogCapture log;
    EXPECT_EQ(SqlitePreferenceStore::Open(file), nullptr);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains("folder cannot be created"));

    log.Clear();
    EXPECT_EQ(PlayerPrefs::OpenInDataFolder(_folder / "file"), PreferenceBacking::Memory);
    EXPECT_TRUE(log.Contains("live in memory for this run"));
    engine::Services::Reset<engine::PreferenceStore>();
}

struct PermissionCase {
    const char* name;
    // Picks which obstacle is met: a file that cannot be created, or one that exists but cannot be
    // written.
    bool createDatabaseFirst;  // else the folder is empty
    const char* reason;
};

class UnwritableFolder : public SqlitePreferenceStoreTest,
                         public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(UnwritableFolder, IsRefused) {
    if (GetParam().createDatabaseFirst) {
        // Closed at the end of the block, while the folder can still be written.
        auto store = SqlitePreferenceStore::Open(DbFile());
        ASSERT_NE(store, nullptr);
        store->SetInt("RemoveAds", 1);
    }
    namespace fs = std::filesystem;
    // The execute right stays, since without it the file inside could not be reached at all.
    // ScratchFolder gives the rights back before it removes the folder.
    fs::permissions(_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (GetParam().createDatabaseFirst) fs::permissions(DbFile(), fs::perms::owner_read);
    // Root writes whatever the permissions say.
    if (::access(_folder.Path().c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not deny this user";
    ExpectRefused(GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Permissions, UnwritableFolder,
                         ::testing::Values(PermissionCase{"EmptyFolder", false, "unable to open"},
                                           PermissionCase{"ReadOnlyDatabase", true, "not writable"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The facade.

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the database is closed before its folder is
    // removed.
    void TearDown() override { engine::Services::Reset<engine::PreferenceStore>(); }
    ScratchFolder _folder;
};

TEST_F(PlayerPrefsTest, OpenInDataFolderKeepsValuesBetweenRuns) {
    // The subfolder does not exist yet; opening has to create it.
    EXPECT_EQ(PlayerPrefs::OpenInDataFolder(_folder / "meadowmere"), PreferenceBacking::Sqlite);
    EXPECT_TRUE(std::filesystem::exists(_folder / "meadowmere" / "prefs.db"));
    PlayerPrefs::SetInt("SelectedLanguage", 4);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("AppLaunchDate", "2026-01-02 03:04:05");

    engine::Services::Reset<engine::PreferenceStore>();
    // Without a store the facade answers as if nothing were set. It also shows that the values
    // read further down come from the file and not from a copy kept by the facade.
    EXPECT_FALSE(PlayerPrefs::HasKey("SelectedLanguage"));

    EXPECT_EQ(PlayerPrefs::OpenInDataFolder(_folder / "meadowmere"), PreferenceBacking::Sqlite);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage", 0), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 1.0f), 0.25f);
    EXPECT_TRUE(PlayerPrefs::HasKey("AppLaunchDate"));
    PlayerPrefs::DeleteKey("SelectedLanguage");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("AppLaunchDate"));
}

// Each thread writes 200 keys of its own, and all four fight over "EnableAds". Only the 800
// separate keys are checked, as the last writer of the shared one depends on timing.
TEST_F(PlayerPrefsTest, CallsFromSeveralThreadsAreSerialised) {
    ASSERT_EQ(PlayerPrefs::OpenInDataFolder(_folder.Path()), PreferenceBacking::Sqlite);
    constexpr int kThreads = 4;
    constexpr int kWrites = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kWrites; ++i) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                PlayerPrefs::SetInt(key, i);
                PlayerPrefs::GetString("EnableAds", "");
                PlayerPrefs::SetInt("EnableAds", t);
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWrites; ++i) {
            // 0 is a value that was written, so -1 marks a lost write. ASSERT stops at the first
            // loss instead of reporting up to 800.
            ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), i);
        }
    }
}

}  // namespace
}  // namespace engine
