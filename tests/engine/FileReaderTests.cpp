/*
 * Checks that the file reader returns a regular file's bytes in full when they fit the cap, and
 * otherwise refuses with a status and a readable reason. A table of cases puts something awkward
 * into a scratch folder, or names a system path, and one parameterised body reads it and checks
 * the status, the reason and that no bytes come back. Two more tests cover exact contents at the
 * cap and a file whose permissions deny reading.
 */
#include "engine/FileReader.h"

#include "tests/engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::ScratchFolder;

// Binary mode keeps line ends and NUL bytes as given. The temporary stream closes at the end of
// the statement, so the file is complete before the reader opens it.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct ReadCase {
    const char* name;
    std::function<fs::path(const ScratchFolder&)> make;  // puts something in place, returns its path
    std::size_t cap;
    FileReadStatus expected;
    const char* reasonPart;  // found in the reason; empty for none
};

class FileReaderFiles : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FileReaderFiles, ReadsOnlyARegularFileWithinTheCap) {
    ScratchFolder scratch;
    const fs::path path = GetParam().make(scratch);
    const FileReadResult r = FileReader::Read(path, GetParam().cap);
    EXPECT_EQ(r.Status, GetParam().expected) << r.Reason;
    EXPECT_NE(r.Reason.find(GetParam().reasonPart), std::string::npos) << r.Reason;
    if (!r.Ok()) {
        EXPECT_TRUE(r.Bytes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileReaderFiles,
    ::testing::Values(ReadCase{"Missing", [](const ScratchFolder& s) { return s / "none.json"; }, 100,
                               FileReadStatus::Missing, "does not exist"},
                      ReadCase{"FileInPlaceOfAFolder",
                               [](const ScratchFolder& s) {
                                   // A path that leads through a regular file fails with ENOTDIR
                                   // rather than ENOENT, and is expected to count as missing all
                                   // the same.
                                   Write(s / "plain", "x");
                                   return s / "plain" / "inner.json";
                               },
                               100, FileReadStatus::Missing, "does not exist"},
                      ReadCase{"Folder", [](const ScratchFolder& s) { return s.Path(); }, 100,
                               FileReadStatus::NotAFile, "a folder"},
                      ReadCase{"NamedPipe",
                               [](const ScratchFolder& s) {
                                   ::mkfifo((s / "pipe").c_str(), 0600);
                                   // A plain open of a pipe for reading blocks until a writer
                                   // comes, so a reader that did that would hang here.
                                   return s / "pipe";
                               },
                               100, FileReadStatus::NotAFile, "a named pipe"},
                      ReadCase{"LinkToAnEndlessDevice",
                               [](const ScratchFolder& s) {
                                   // The link looks like a data file, but its target decides:
                                   // /dev/zero never reaches an end, so reading until end of file
                                   // would not return.
                                   fs::create_symlink("/dev/zero", s / "zero.json");
                                   return s / "zero.json";
                               },
                               100, FileReadStatus::NotAFile, "a device"},
                      ReadCase{"OneByteOverTheCap",
                               [](const ScratchFolder& s) {
                                   // 101 bytes against a cap of 100 is the smallest size that must
                                   // be refused.
                                   Write(s / "big", std::string(101, 'a'));
                                   return s / "big";
                               },
                               100, FileReadStatus::TooLarge, "larger than 100 bytes"},
                      // Refused by its size before a byte of it is read.
                      ReadCase{"HundredMegabytes",
                               [](const ScratchFolder& s) {
                                   Write(s / "huge", "");
                                   // Extends the empty file without writing its contents: 100u <<
                                   // 20 is 104857600 bytes, against a cap of 4u << 20, or 4194304.
                                   fs::resize_file(s / "huge", 100u << 20);
                                   return s / "huge";
                               },
                               4u << 20, FileReadStatus::TooLarge, "larger than"},
                      // Its size says 0, yet it has more to read: reading stops one byte past the cap.
                      ReadCase{"GrowsWhileRead",
                               [](const ScratchFolder&) { return fs::path("/proc/self/maps"); }, 10,
                               FileReadStatus::TooLarge, "larger than 10 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileReader, ReadsTheWholeFileByteForByteUpToTheCap) {
    using namespace std::string_literals;
    ScratchFolder scratch;
    for (const std::string& text : {""s, "a\0b\r\n"s, std::string(10000, 'z')}) {
        Write(scratch / "f", text);
        // The cap equals the length of the text, so each file sits right on the limit: 10000 bytes
        // are read with a cap of 10000.
        const FileReadResult r = FileReader::Read(scratch / "f", text.size());
        ASSERT_TRUE(r.Ok()) << r.Reason;
        EXPECT_EQ(r.Bytes, text);
    }
}

TEST(FileReader, FileWithoutReadPermissionIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    ScratchFolder scratch;
    Write(scratch / "secret", "x");
    // Taken away after the write, which needs them.
    fs::permissions(scratch / "secret", fs::perms::none);
    const FileReadResult r = FileReader::Read(scratch / "secret", 100);
    EXPECT_EQ(r.Status, FileReadStatus::Unreadable);
    EXPECT_TRUE(r.Refused());
}

}  // namespace
}  // namespace engine
