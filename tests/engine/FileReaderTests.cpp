/*
 * Checks what FileReader::Read reports for a path and a byte cap: a status, a reason and the
 * bytes. One table puts something in a fresh scratch folder, or names a system path, and expects a
 * refusal that carries no bytes. A second table reads /proc files that report size 0 and compares
 * the result with a plain stream read. The remaining tests read files exactly as long as the cap
 * and a file stripped of its permissions. The tests need a system with /proc and /dev/zero.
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

// The stream is a temporary, so the text is flushed and the file closed when the statement ends,
// before a reader opens it.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct ReadCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits or underscores.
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
    // Each case in this table expects a refusal. For TooLarge this matters most: bytes taken in
    // before the cap was passed must not be handed back.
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
                                   // A regular file stands where the path needs a folder, so the
                                   // system reports "not a directory" instead of "no such file";
                                   // both have to come out as Missing.
                                   Write(s / "plain", "x");
                                   return s / "plain" / "inner.json";
                               },
                               100, FileReadStatus::Missing, "does not exist"},
                      ReadCase{"Folder", [](const ScratchFolder& s) { return s.Path(); }, 100,
                               FileReadStatus::NotAFile, "a folder"},
                      ReadCase{"NamedPipe",
                               [](const ScratchFolder& s) {
                                   ::mkfifo((s / "pipe").c_str(), 0600);
                                   // Nothing writes to this pipe, so an ordinary blocking open for
                                   // reading would wait forever and hang the test.
                                   return s / "pipe";
                               },
                               100, FileReadStatus::NotAFile, "a named pipe"},
                      ReadCase{"LinkToAnEndlessDevice",
                               [](const ScratchFolder& s) {
                                   // The link has an ordinary name, but its target never reaches
                                   // an end. The type has to be judged on what the link leads to.
                                   fs::create_symlink("/dev/zero", s / "zero.json");
                                   return s / "zero.json";
                               },
                               100, FileReadStatus::NotAFile, "a device"},
                      ReadCase{"OneByteOverTheCap",
                               [](const ScratchFolder& s) {
                                   Write(s / "big", std::string(101, 'a'));
                                   return s / "big";
                               },
                               100, FileReadStatus::TooLarge, "larger than 100 bytes"},
                      // Refused by its size before a byte of it is read.
                      ReadCase{"HundredMegabytes",
                               [](const ScratchFolder& s) {
                                   Write(s / "huge", "");
                                   // Sets the length to 104857600 bytes without writing them,
                                   // against a cap of 4194304.
                                   fs::resize_file(s / "huge", 100u << 20);
                                   return s / "huge";
                               },
                               4u << 20, FileReadStatus::TooLarge, "larger than"},
                      // Its size says 0, yet it has more to read: reading stops one byte past the cap.
                      ReadCase{"GrowsWhileRead",
                               [](const ScratchFolder&) { return fs::path("/proc/self/maps"); }, 10,
                               FileReadStatus::TooLarge, "larger than 10 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files under /proc say they are empty and yet hold text, some of it more than a page: the
// reader goes on past the reported size to the true end, as a file that grows while it is read.
struct ProcCase {
    const char* name;
    const char* path;
    std::size_t atLeast;  // bytes, so that a short read shows
};

class FileReaderProc : public ::testing::TestWithParam<ProcCase> {};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads until the stream ends and never asks for the size, so a reported 0 does not cut it
    // short.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(FileReaderProc, ReadsAFileLargerThanItsReportedSizeToItsEnd) {
    const ProcCase& c = GetParam();
    struct stat st {};
    ASSERT_EQ(::stat(c.path, &st), 0);
    ASSERT_EQ(st.st_size, 0) << "the case needs a file that says it is empty";
    const std::string expected = ReadAll(c.path);
    // A shorter file would not show reading past the reported size as the case intends. The limit
    // also keeps the size above zero, so that size() - 1 below cannot wrap round.
    if (expected.size() < c.atLeast)
        GTEST_SKIP() << c.path << " holds only " << expected.size() << " bytes here";
    FileReadResult r = FileReader::Read(c.path, 64u << 20);
    ASSERT_TRUE(r.Ok()) << r.Reason;
    EXPECT_EQ(r.Bytes.size(), expected.size());
    EXPECT_EQ(r.Bytes, expected);
    // Capped one byte short of its end, it is too large; at its end it is read whole.
    EXPECT_EQ(FileReader::Read(c.path, expected.size() - 1).Status, FileReadStatus::TooLarge);
    EXPECT_EQ(FileReader::Read(c.path, expected.size()).Bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(Proc, FileReaderProc,
                         ::testing::Values(ProcCase{"ShorterThanAPage", "/proc/version", 16},
                                           ProcCase{"ManyPages", "/proc/kallsyms", 64u << 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileReader, ReadsTheWholeFileByteForByteUpToTheCap) {
    using namespace std::string_literals;
    ScratchFolder scratch;
    // The s suffix keeps the full length: the second text is 5 bytes with a zero byte inside,
    // where a plain literal would end after "a". The empty text is read with a cap of 0 and must
    // still succeed.
    for (const std::string& text : {""s, "a\0b\r\n"s, std::string(10000, 'z')}) {
        Write(scratch / "f", text);
        const FileReadResult r = FileReader::Read(scratch / "f", text.size());
        ASSERT_TRUE(r.Ok()) << r.Reason;
        EXPECT_EQ(r.Bytes, text);
    }
}

TEST(FileReader, FileWithoutReadPermissionIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    ScratchFolder scratch;
    Write(scratch / "secret", "x");
    // Taken away only after the write, which itself needs permission to create and fill the file.
    fs::permissions(scratch / "secret", fs::perms::none);
    const FileReadResult r = FileReader::Read(scratch / "secret", 100);
    EXPECT_EQ(r.Status, FileReadStatus::Unreadable);
    EXPECT_TRUE(r.Refused());
}

}  // namespace
}  // namespace engine
