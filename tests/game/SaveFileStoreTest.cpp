/*
 * Runs the save store against real files in a throw-away folder: a test saves one or more games,
 * spoils, removes or blocks something on disk, and checks what the next load or save does. Saving
 * a and then b leaves b in the main file and a in the backup, which is where many of the tests
 * start. A replaced wall clock makes the names of files put aside predictable. Two table-driven
 * suites reuse the same fixture, one for a bad backup and one that crosses the kinds of main-file
 * damage with the states of the backup.
 */
#include "game/core/SaveFileStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "tests/game/SaveFixtures.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using savetest::MakeFullGame;
using savetest::ReadBytes;
using savetest::SameGame;
using savetest::WriteBytes;

class SaveFileStoreTest : public ::testing::Test {
protected:
    // Neither "data" nor "userData" exists yet, so the first Save has to create both levels. The
    // file name starts with a slash on purpose; the path test depends on it.
    SaveFileStoreTest() : store((folder.Path() / "data").string() + "/userData", "/myGameData.dat") {}

    void SetUp() override {
        // The clock reads the same moment on every call, so two files put aside in one test get
        // the same time stamp and their names must differ in some other part.
        engine::Services::Set<game::WallClock>(std::make_shared<game::FunctionWallClock>(
            [] { return DateTime::FromLocal(2024, 7, 1, 9, 15, 0, 120); }));
    }
    // The service registry is shared by the whole test process. Without the reset, the fixed clock
    // would stay in place for tests that run later.
    void TearDown() override { engine::Services::Reset<game::WallClock>(); }

    // Finds the files put aside by the marker in their names, for the main file and the backup
    // alike. The folder must exist, since directory_iterator throws on a missing one, so call this
    // after a save has succeeded.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(store.Folder())) {
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
        }
        // Directory order is unspecified. Sorting lets a test index the result and expect the file
        // put aside first at position 0.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Must stay declared before the store: members are initialised in declaration order and the
    // store's path is built from this folder. Destruction runs the other way, so the store is gone
    // before the folder is removed.
    savetest::TempFolder folder;
    SaveFileStore store;
    std::shared_ptr<GameDataModel> a = MakeFullGame(1);
    std::shared_ptr<GameDataModel> b = MakeFullGame(2);
};

TEST_F(SaveFileStoreTest, PathIsTheFolderJoinedWithTheFileName) {
    // The folder, a separator and the name's own leading slash give the double slash. Joining with
    // the path operator would not do here: a right-hand side that starts with a slash is absolute
    // and would replace the folder.
    EXPECT_EQ(store.FilePath().string(), (folder.Path() / "data").string() + "/userData//myGameData.dat");
    ASSERT_TRUE(store.Save(*a));
    // The system reads repeated slashes as one, so the file is found under the ordinary path as
    // well.
    EXPECT_TRUE(fs::exists(folder.Path() / "data" / "userData" / "myGameData.dat"));
}

TEST_F(SaveFileStoreTest, NoFileIsANewGameWithoutComplaint) {
    engine::LogCapture log;
    const auto r = store.Load();
    EXPECT_EQ(r.Source, SaveSource::NewGame);
    EXPECT_EQ(r.Data, nullptr);
    EXPECT_TRUE(r.KeptAside.empty());
    // A first start is normal, so the load may log, but nothing at error level.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(SaveFileStoreTest, SaveThenLoadAndThePreviousSaveBecomesTheBackup) {
    ASSERT_TRUE(store.Save(*a));
    // The first save has no earlier file to turn into a backup.
    EXPECT_FALSE(fs::exists(store.BackupPath()));
    ASSERT_TRUE(store.Save(*b));
    auto r = store.Load();
    ASSERT_EQ(r.Source, SaveSource::Main);
    EXPECT_TRUE(SameGame(*r.Data, *b));
    // Comparing with a fresh encoding works because Save writes exactly what Encode returns, and
    // the same record encodes to the same bytes each time.
    EXPECT_EQ(ReadBytes(store.BackupPath()), SaveCodec::Encode(*a));
    EXPECT_FALSE(fs::exists(store.TempPath()));

    auto c = MakeFullGame(3);
    // Only one earlier generation is kept: after a, b, c the main file holds c, the backup holds
    // b, and a is gone.
    ASSERT_TRUE(store.Save(*c));
    EXPECT_EQ(ReadBytes(store.BackupPath()), SaveCodec::Encode(*b));
}

// A record without a world is no game the player could have saved: it counts as damage.
TEST_F(SaveFileStoreTest, AnEmptyOrAbsentWorldNameIsDamagedAndTheBackupIsUsed) {
    for (std::optional<std::string> name : {std::optional<std::string>(""), std::optional<std::string>()}) {
        // Clears the files of the previous round. A leftover main file or backup would change what
        // the two saves below rotate.
        fs::remove_all(store.Folder());
        ASSERT_TRUE(store.Save(*a));
        auto noWorld = MakeFullGame(2);
        noWorld->WorldName = name;
        // Save accepts a game without a world; the rule is applied when the file is read back.
        ASSERT_TRUE(store.Save(*noWorld));  // a is the backup
        // Has to be read before the load, which moves the file to another name.
        const auto noWorldBytes = ReadBytes(store.FilePath());
        engine::LogCapture log;
        const auto r = store.Load();
        ASSERT_EQ(r.Source, SaveSource::Backup) << name.has_value();
        EXPECT_TRUE(SameGame(*r.Data, *a));
        ASSERT_EQ(r.KeptAside.size(), 1u);
        EXPECT_EQ(ReadBytes(r.KeptAside[0]), noWorldBytes);
        EXPECT_TRUE(log.Contains("holds no world"));

        // With no backup either, a new game starts and the file is still kept.
        fs::remove(store.BackupPath());
        // The load above moved the main file aside and the backup has just been removed, so this
        // save has nothing to rotate and the file without a world stands alone.
        ASSERT_TRUE(store.Save(*noWorld));
        const auto alone = store.Load();
        EXPECT_EQ(alone.Source, SaveSource::NewGame);
        EXPECT_EQ(alone.KeptAside.size(), 1u);
    }
}

// What the backup slot may hold when a save is about to replace it.
struct BackupDamage {
    const char* name;
    // A function rather than finished bytes, so a row that needs an encoded game builds it when
    // its test runs.
    std::function<std::vector<uint8_t>()> bytes;
};

class SaveFileStoreBadBackup : public SaveFileStoreTest,
                               public ::testing::WithParamInterface<BackupDamage> {};

TEST_P(SaveFileStoreBadBackup, IsKeptAsideBeforeASaveReplacesIt) {
    ASSERT_TRUE(store.Save(*a));
    ASSERT_TRUE(store.Save(*b));
    const auto bad = GetParam().bytes();
    WriteBytes(store.BackupPath(), bad);
    // Before this save the main file holds b and the backup slot holds the bad bytes. The save
    // must move b into that slot, so the bad file has to be renamed first or its bytes would be
    // lost.
    ASSERT_TRUE(store.Save(*MakeFullGame(3)));
    EXPECT_EQ(ReadBytes(store.BackupPath()), SaveCodec::Encode(*b));
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0]), bad);
    // The new name is built on the backup's own name, so ".bak" comes before the marker and tells
    // it from a damaged main file.
    EXPECT_NE(damaged[0].string().find("myGameData.dat.bak.damaged-"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFileStoreBadBackup,
                         ::testing::Values(BackupDamage{"Junk",
                                                        [] {
                                                            return std::vector<uint8_t>{7, 7, 7, 7};
                                                        }},
                                           BackupDamage{"Truncated",
                                                        [] {
                                                            auto f = SaveCodec::Encode(*MakeFullGame(5));
                                                            // Begins like a valid save but ends 3 bytes early,
                                                            // so a look at its start alone would not reveal the
                                                            // damage.
                                                            f.resize(f.size() - 3);
                                                            return f;
                                                        }},
                                           BackupDamage{"NoWorld",
                                                        [] {
                                                            auto g = MakeFullGame(5);
                                                            // The file itself is intact; only a check of the
                                                            // decoded content can turn it down.
                                                            g->WorldName = "";
                                                            return SaveCodec::Encode(*g);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileStoreTest, AMissingMainFileFallsBackToTheBackup) {
    // What a crash between the two renames of a save leaves behind.
    ASSERT_TRUE(store.Save(*a));
    ASSERT_TRUE(store.Save(*b));
    fs::remove(store.FilePath());
    const auto r = store.Load();
    ASSERT_EQ(r.Source, SaveSource::Backup);
    EXPECT_TRUE(SameGame(*r.Data, *a));
}

// The damaged-file table: each damage of the main file, with a good, a damaged or no backup.
enum class BackupState { Good, Damaged, Missing };

struct FileDamage {
    const char* name;
    // Edits the bytes of a valid save in place; the test then writes them back over the main file.
    std::function<void(std::vector<uint8_t>&)> apply;
};

// Fixed indexes reach up to 22 and are not checked, so the input must be a real save. Halves and
// thirds of the size follow the save's length and land well past the header of a full game. The
// flips use XOR because it is sure to change the byte, whatever it held. Eleven rows with three
// backup states give 33 tests.
const FileDamage kDamages[] = {
    {"Empty", [](auto& f) { f.clear(); }},
    {"CutInHeader", [](auto& f) { f.resize(10); }},
    {"CutAfterHeader", [](auto& f) { f.resize(SaveCodec::HeaderSize); }},
    {"CutInPayload", [](auto& f) { f.resize(f.size() / 2); }},
    {"CutLastByte", [](auto& f) { f.pop_back(); }},
    {"FlippedHeaderByte", [](auto& f) { f[9] ^= 0x04; }},
    {"FlippedPayloadByte", [](auto& f) { f[f.size() / 3] ^= 0x01; }},
    {"FlippedChecksumByte", [](auto& f) { f[22] ^= 0x80; }},
    {"WrongMagic", [](auto& f) { f[1] = 'Z'; }},
    {"NewerVersion", [](auto& f) { f[8] = static_cast<uint8_t>(SaveCodec::FormatVersion + 1); }},
    {"TrailingJunk", [](auto& f) { f.push_back(0x42); }},
};

class SaveFileStoreDamage : public SaveFileStoreTest,
                            public ::testing::WithParamInterface<std::tuple<FileDamage, BackupState>> {};

TEST_P(SaveFileStoreDamage, LoadsTheBackupOrANewGameAndKeepsTheBadFileAside) {
    const auto& [damage, backupState] = GetParam();
    ASSERT_TRUE(store.Save(*a));
    ASSERT_TRUE(store.Save(*b));  // main: b, backup: a
    auto mainBytes = ReadBytes(store.FilePath());
    damage.apply(mainBytes);
    WriteBytes(store.FilePath(), mainBytes);
    std::vector<uint8_t> backupBytes;
    if (backupState == BackupState::Damaged) {
        backupBytes = ReadBytes(store.BackupPath());
        // Cuts the good backup short, so both candidates fail and the load has to end in a new
        // game.
        backupBytes.resize(backupBytes.size() - 7);
        WriteBytes(store.BackupPath(), backupBytes);
    } else if (backupState == BackupState::Missing) {
        fs::remove(store.BackupPath());
    }

    engine::LogCapture log;
    const auto r = store.Load();
    if (backupState == BackupState::Good) {
        ASSERT_EQ(r.Source, SaveSource::Backup);
        EXPECT_TRUE(SameGame(*r.Data, *a));
    } else {
        EXPECT_EQ(r.Source, SaveSource::NewGame);
        EXPECT_EQ(r.Data, nullptr);
    }
    EXPECT_TRUE(log.Contains("is damaged"));

    // The bad files are kept byte for byte under new names, never overwritten.
    const size_t expectedAside = backupState == BackupState::Damaged ? 2 : 1;
    // Good and missing backups add nothing to the list, so the count is 1; a damaged backup makes
    // it 2.
    ASSERT_EQ(r.KeptAside.size(), expectedAside);
    // The order is fixed: the main file's new name comes first, the backup's second.
    EXPECT_EQ(ReadBytes(r.KeptAside[0]), mainBytes);
    // The bad file is moved, not copied, so it cannot be taken for a save at the next start.
    EXPECT_FALSE(fs::exists(store.FilePath()));
    if (backupState == BackupState::Damaged) {
        EXPECT_EQ(ReadBytes(r.KeptAside[1]), backupBytes);
    }
    EXPECT_EQ(DamagedFiles().size(), expectedAside);

    // The game goes on: the next save works and loads.
    ASSERT_TRUE(store.Save(*b));
    const auto again = store.Load();
    ASSERT_EQ(again.Source, SaveSource::Main);
    EXPECT_TRUE(SameGame(*again.Data, *b));
    // An unchanged count shows that the later save and load found nothing more to put aside.
    EXPECT_EQ(DamagedFiles().size(), expectedAside);
}

std::string DamageCaseName(const ::testing::TestParamInfo<std::tuple<FileDamage, BackupState>>& info) {
    // Indexed by the enum's value, so the order must match BackupState. The "Empty" row with a
    // damaged backup becomes "Empty_DamagedBackup"; test names may hold only letters, digits and
    // underscores.
    static const char* const kBackup[] = {"GoodBackup", "DamagedBackup", "NoBackup"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kBackup[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFileStoreDamage,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::Values(BackupState::Good, BackupState::Damaged,
                                                              BackupState::Missing)),
                         DamageCaseName);

TEST_F(SaveFileStoreTest, ADamagedFileIsNeverOverwrittenByALaterDamagedFile) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(store.Save(*a));
        // The last byte is the round number, which tells the two junk files apart afterwards.
        WriteBytes(store.FilePath(), {1, 2, 3, static_cast<uint8_t>(round)});
        store.Load();  // same clock second both times
    }
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 2u);
    // Byte 0 in the first file and 1 in the second show that the later name also sorts after the
    // earlier one, even with equal time stamps.
    EXPECT_EQ(ReadBytes(damaged[0]), (std::vector<uint8_t>{1, 2, 3, 0}));
    EXPECT_EQ(ReadBytes(damaged[1]), (std::vector<uint8_t>{1, 2, 3, 1}));
    EXPECT_NE(damaged[0].string().find("myGameData.dat.damaged-20240701-091500"), std::string::npos);
}

TEST_F(SaveFileStoreTest, AFileDamagedSinceTheLoadIsKeptAsideByTheNextSaveAndTheBackupStays) {
    ASSERT_TRUE(store.Save(*a));
    ASSERT_TRUE(store.Save(*b));
    WriteBytes(store.FilePath(), {9, 9, 9});
    // Save looks at the file on disk again before making it the backup; an earlier good save
    // through the same store is not enough.
    ASSERT_TRUE(store.Save(*MakeFullGame(3)));
    EXPECT_EQ(ReadBytes(store.BackupPath()), SaveCodec::Encode(*a));  // the last good file, not the junk
    ASSERT_EQ(DamagedFiles().size(), 1u);
    EXPECT_EQ(ReadBytes(DamagedFiles()[0]), (std::vector<uint8_t>{9, 9, 9}));
}

TEST_F(SaveFileStoreTest, AFileWithoutAWorldNeverReplacesTheBackup) {
    ASSERT_TRUE(store.Save(*a));
    ASSERT_TRUE(store.Save(*b));  // a is the backup
    auto empty = MakeFullGame(3);
    empty->WorldName.reset();
    ASSERT_TRUE(store.Save(*empty));  // b is the backup; the save file counts as no save
    // Before this save the main file has no world and the backup is b. Rotating as usual would
    // push b out, so the worldless file must not enter the backup slot.
    ASSERT_TRUE(store.Save(*MakeFullGame(4)));
    EXPECT_EQ(ReadBytes(store.BackupPath()), SaveCodec::Encode(*b)) << "the last save that holds a game";
    fs::remove(store.FilePath());
    const auto r = store.Load();
    ASSERT_EQ(r.Source, SaveSource::Backup);
    EXPECT_TRUE(SameGame(*r.Data, *b));
}

TEST_F(SaveFileStoreTest, AnUnusableFolderFailsTheSaveAndTheNextSaveTriesAgain) {
    // A regular file where the data folder should be (chmod would not stop root).
    const fs::path blocker = folder.Path() / "data";
    // The store's folder lies below "data", and no directory can be created under a regular file.
    WriteBytes(blocker, {0});
    engine::LogCapture log;
    EXPECT_FALSE(store.Save(*a));
    EXPECT_TRUE(log.Contains("cannot be saved"));
    EXPECT_EQ(store.Load().Source, SaveSource::NewGame);

    fs::remove(blocker);
    // The same store object is used again, so one failure must not be remembered as permanent.
    EXPECT_TRUE(store.Save(*a));
    EXPECT_EQ(store.Load().Source, SaveSource::Main);
}

TEST_F(SaveFileStoreTest, AFailedWriteLeavesTheSaveAndTheBackupAsTheyWere) {
    ASSERT_TRUE(store.Save(*a));
    ASSERT_TRUE(store.Save(*b));
    const auto mainBefore = ReadBytes(store.FilePath());
    const auto backupBefore = ReadBytes(store.BackupPath());
    // A folder where the temporary file should go: it cannot be created.
    fs::create_directory(store.TempPath());
    // A non-empty folder cannot be cleared away with a plain remove, so the blockage holds.
    WriteBytes(store.TempPath() / "x", {1});

    engine::LogCapture log;
    EXPECT_FALSE(store.Save(*MakeFullGame(3)));
    EXPECT_TRUE(log.Contains("cannot create"));
    // The temporary file is written before the other two are touched, so a failure at that point
    // changes neither.
    EXPECT_EQ(ReadBytes(store.FilePath()), mainBefore);
    EXPECT_EQ(ReadBytes(store.BackupPath()), backupBefore);
    const auto r = store.Load();
    ASSERT_EQ(r.Source, SaveSource::Main);
    EXPECT_TRUE(SameGame(*r.Data, *b));

    fs::remove_all(store.TempPath());
    EXPECT_TRUE(store.Save(*MakeFullGame(3)));
}

TEST_F(SaveFileStoreTest, AFullDiskFailsTheSaveWithoutPromotingThePartialFile) {
    ASSERT_TRUE(store.Save(*a));
    ASSERT_TRUE(store.Save(*b));
    const auto mainBefore = ReadBytes(store.FilePath());
    const auto backupBefore = ReadBytes(store.BackupPath());
    const auto c = MakeFullGame(3);

    // A file-size limit below the save's size makes the write stop part-way, as a full disk does.
    const pid_t child = fork();
    // The limit belongs to a process, and a lowered hard limit cannot be raised again without
    // privilege. Setting it in a child leaves the other tests unaffected.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. When ignored, the write past the limit returns
        // an error that Save can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = store.Save(*c);
        // _exit skips destructors, so the child does not delete the temporary folder it shares
        // with the parent. Code 0 needs both a reported failure and no temporary file left.
        _exit(saved ? 1 : (fs::exists(store.TempPath()) ? 2 : 0));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this check comes before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: left its temporary file";
    EXPECT_EQ(ReadBytes(store.FilePath()), mainBefore);
    EXPECT_EQ(ReadBytes(store.BackupPath()), backupBefore);

    EXPECT_TRUE(store.Save(*c));
    EXPECT_TRUE(SameGame(*store.Load().Data, *c));
}

TEST_F(SaveFileStoreTest, AnAbsurdlyLargeFileIsNotRead) {
    ASSERT_TRUE(store.Save(*a));
    ASSERT_TRUE(store.Save(*b));
    // One byte over the limit is the smallest size that must be refused. Growing the file keeps
    // the old save at its start and fills the rest with zeros.
    fs::resize_file(store.FilePath(), SaveFileStore::MaxFileSize + 1);  // sparse: costs no disk
    const auto r = store.Load();
    ASSERT_EQ(r.Source, SaveSource::Backup);
    EXPECT_TRUE(SameGame(*r.Data, *a));
}

}  // namespace
}  // namespace game
