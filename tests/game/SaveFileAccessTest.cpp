// The save's paths hold something the player (or a tool) put there: a file the game may not read,
// or a link. Neither is damage: nothing is moved aside or written over what cannot be read, and
// the game writes its save and backup as regular files only.
#include "game/core/SaveFileStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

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

enum class Slot { Main, Backup };
enum class Content { Good, Damaged, Missing };

// ---------------------------------------------------------------------------------------------
// A file the game may not read. Root reads everything, so the game runs in a child process as
// the unprivileged user "nobody" over a folder it may write.

constexpr uid_t kNobody = 65534;

// Runs `body` as nobody in a child; its exit code, or -1 when the child could not drop root.
int ExitCodeAsNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(255);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -3;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

struct UnreadableCase {
    const char* name;
    Slot unreadable;  // the file whose permissions deny reading
    Content main;     // what the main file holds
    Content backup;   // what the backup holds
    SaveSource loads;
    bool saveWrites;  // whether a save after that load may write
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileUnreadable : public ::testing::TestWithParam<UnreadableCase> {
protected:
    void SetUp() override {
        fs::permissions(folder.Path(), fs::perms::all);
        fs::create_directories(store.Folder());
        fs::permissions(store.Folder(), fs::perms::all);
        fs::permissions(store.Folder().parent_path(), fs::perms::all);
    }

    static std::vector<uint8_t> Bytes(Content c, int variant) {
        auto bytes = SaveCodec::Encode(*MakeFullGame(variant));
        if (c == Content::Damaged) bytes.resize(bytes.size() / 2);
        return bytes;
    }

    void Put(const fs::path& path, Content c, int variant, bool readable) {
        if (c == Content::Missing) return;
        WriteBytes(path, Bytes(c, variant));
        fs::permissions(path, readable ? fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read
                                       : fs::perms::none);
    }

    // Every file of the save folder with its bytes and permissions.
    std::map<std::string, std::pair<std::vector<uint8_t>, fs::perms>> Files() const {
        std::map<std::string, std::pair<std::vector<uint8_t>, fs::perms>> out;
        for (const auto& e : fs::directory_iterator(store.Folder())) {
            const auto perms = fs::symlink_status(e.path()).permissions();
            fs::permissions(e.path(), fs::perms::owner_read, fs::perm_options::add);
            out[e.path().filename().string()] = {ReadBytes(e.path()), perms};
            fs::permissions(e.path(), perms);
        }
        return out;
    }

    savetest::TempFolder folder;
    SaveFileStore store{(folder.Path() / "data").string() + "/userData", "/myGameData.dat"};
};

TEST_P(SaveFileUnreadable, IsNotDamageAndNothingIsWrittenOverIt) {
    const UnreadableCase& c = GetParam();
    Put(store.FilePath(), c.main, 2, c.unreadable != Slot::Main);
    Put(store.BackupPath(), c.backup, 1, c.unreadable != Slot::Backup);
    const auto before = Files();
    const fs::path deniedFile = c.unreadable == Slot::Main ? store.FilePath() : store.BackupPath();

    enum : int { kSourceMask = 0x0f, kNamesFileAndReason = 0x10, kSaveWritten = 0x20 };
    const int code = ExitCodeAsNobody([&] {
        if (::access(deniedFile.c_str(), R_OK) == 0) return 254;  // this user reads it anyway
        engine::LogCapture log;
        const SaveLoadResult r = store.Load();
        int out = static_cast<int>(r.Source);
        if (store.Save(*MakeFullGame(3))) out |= kSaveWritten;
        if (log.Contains(deniedFile.string()) && log.Contains("Permission denied"))
            out |= kNamesFileAndReason;
        return out;
    });
    if (code == -1 || code == 254) GTEST_SKIP() << "this user cannot be denied reading a file";
    ASSERT_GE(code, 0);
    EXPECT_EQ(static_cast<SaveSource>(code & kSourceMask), c.loads);
    EXPECT_TRUE(code & kNamesFileAndReason) << "the log names the file and why it cannot be read";
    EXPECT_EQ(static_cast<bool>(code & kSaveWritten), c.saveWrites);

    // The file that cannot be read is where it was, as it was: not moved aside, not replaced.
    const auto after = Files();
    const std::string denied = deniedFile.filename().string();
    ASSERT_TRUE(after.count(denied));
    EXPECT_EQ(after.at(denied), before.at(denied));
    size_t keptAside = 0;
    for (const auto& [name, file] : after) keptAside += name.find(".damaged-") != std::string::npos;
    EXPECT_EQ(keptAside, c.main == Content::Damaged ? 1u : 0u) << "only damage is kept aside";
    if (!c.saveWrites) {
        for (const auto& [name, file] : before) {
            if (c.main == Content::Damaged && name == "myGameData.dat") continue;  // kept aside
            EXPECT_EQ(after.count(name) ? after.at(name) : decltype(file){}, file) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFileUnreadable,
    ::testing::Values(
        // The newest progress is in the file that cannot be read: no going back to the backup.
        UnreadableCase{"MainDenied_GoodBackup", Slot::Main, Content::Good, Content::Good,
                       SaveSource::Unreadable, false},
        UnreadableCase{"MainDenied_NoBackup", Slot::Main, Content::Good, Content::Missing,
                       SaveSource::Unreadable, false},
        UnreadableCase{"MainDenied_DamagedBackup", Slot::Main, Content::Good, Content::Damaged,
                       SaveSource::Unreadable, false},
        // The main file is damaged and the backup cannot be read: no new game over it either.
        // A later save may still write the save file: the backup is left alone.
        UnreadableCase{"BackupDenied_DamagedMain", Slot::Backup, Content::Damaged, Content::Good,
                       SaveSource::Unreadable, true},
        UnreadableCase{"BackupDenied_NoMain", Slot::Backup, Content::Missing, Content::Good,
                       SaveSource::Unreadable, true},
        // A good main file loads; the older backup that cannot be read is not replaced by a save.
        UnreadableCase{"BackupDenied_GoodMain", Slot::Backup, Content::Good, Content::Good, SaveSource::Main,
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Links at the save's paths.

enum class Link {
    MainToBackup,   // the save file is a link to the backup
    MainToOutside,  // to a save elsewhere
    BackupToMain,   // the backup is a link to the save file
    MainToItself,   // a link that points at itself
    MainDangling,   // to nothing
    MainTwoHops,    // to a link to a save elsewhere
};

struct LinkCase {
    const char* name;
    Link link;
    int loads;        // the game the first load finds (1 the backup's, 2 the main's, 9 outside)
    int backupAfter;  // the game the backup holds after the next save
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileLink : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        engine::Services::Set<game::WallClock>(std::make_shared<game::FunctionWallClock>(
            [] { return DateTime::FromLocal(2024, 7, 1, 9, 15, 0, 120); }));
        ASSERT_TRUE(store.Save(*MakeFullGame(1)));
        ASSERT_TRUE(store.Save(*MakeFullGame(2)));  // main 2, backup 1
        WriteBytes(outside, SaveCodec::Encode(*MakeFullGame(9)));
        const fs::path main = store.FilePath(), backup = store.BackupPath();
        switch (GetParam().link) {
            case Link::MainToBackup:
                fs::remove(main);
                fs::create_symlink(backup.filename(), main);
                break;
            case Link::MainToOutside:
                fs::remove(main);
                fs::create_symlink(outside, main);
                break;
            case Link::BackupToMain:
                fs::remove(backup);
                fs::create_symlink(main.filename(), backup);
                break;
            case Link::MainToItself:
                fs::remove(main);
                fs::create_symlink(main.filename(), main);
                break;
            case Link::MainDangling:
                fs::remove(main);
                fs::create_symlink(folder.Path() / "nothing-here", main);
                break;
            case Link::MainTwoHops:
                fs::remove(main);
                fs::create_symlink(outside, folder.Path() / "hop");
                fs::create_symlink(folder.Path() / "hop", main);
                break;
        }
    }
    void TearDown() override { engine::Services::Reset<game::WallClock>(); }

    static int Which(const GameDataModel& g) {
        for (int v : {1, 2, 9})
            if (SameGame(g, *MakeFullGame(v))) return v;
        return -1;
    }

    savetest::TempFolder folder;
    SaveFileStore store{(folder.Path() / "data").string() + "/userData", "/myGameData.dat"};
    fs::path outside = folder.Path() / "elsewhere.dat";
};

TEST_P(SaveFileLink, SavesAreRegularFilesAndNoLinkPointsAtItself) {
    const auto outsideBefore = ReadBytes(outside);
    engine::LogCapture log;
    const SaveLoadResult first = store.Load();
    EXPECT_EQ(first.Data ? Which(*first.Data) : 0, GetParam().loads);

    int previous = GetParam().backupAfter;
    for (int save : {3, 4}) {
        ASSERT_TRUE(store.Save(*MakeFullGame(save)));
        // Both slots are regular files holding the last two saves; no link leads nowhere.
        for (const fs::path& p : {store.FilePath(), store.BackupPath()})
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p))) << p << " after save " << save;
        for (const auto& e : fs::directory_iterator(store.Folder())) {
            if (!fs::is_symlink(fs::symlink_status(e.path()))) continue;
            std::error_code ec;
            (void)fs::canonical(e.path(), ec);
            EXPECT_FALSE(ec) << e.path() << " leads nowhere after save " << save << ": " << ec.message();
        }
        const SaveLoadResult r = store.Load();
        ASSERT_EQ(r.Source, SaveSource::Main);
        EXPECT_TRUE(SameGame(*r.Data, *MakeFullGame(save)));
        EXPECT_EQ(ReadBytes(store.BackupPath()), SaveCodec::Encode(*MakeFullGame(previous)))
            << "after save " << save;
        previous = save;
    }
    EXPECT_TRUE(log.Contains("link")) << "the log says what was done with the link";
    // What the link pointed at outside the save folder is the player's: left as it was.
    EXPECT_EQ(ReadBytes(outside), outsideBefore);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFileLink,
                         ::testing::Values(LinkCase{"MainToBackup", Link::MainToBackup, 1, 1},
                                           LinkCase{"MainToOutside", Link::MainToOutside, 9, 9},
                                           LinkCase{"BackupToMain", Link::BackupToMain, 2, 2},
                                           LinkCase{"MainToItself", Link::MainToItself, 1, 1},
                                           LinkCase{"MainDangling", Link::MainDangling, 1, 1},
                                           LinkCase{"MainTwoHops", Link::MainTwoHops, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
