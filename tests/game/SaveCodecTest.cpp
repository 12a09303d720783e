/*
 * Checks that a game turned into bytes comes back the same, and that bytes which are no sound save
 * give a named error and no data. Damage is done at two depths: to the whole file, where header
 * and checksum must notice it, and to a bare payload wrapped again in a valid header, so that it
 * reaches the record reader. The offsets are written by hand and so pin the layout: little-endian
 * numbers, format version at byte 8, payload size at byte 12, then the checksum, and the payload
 * from HeaderSize on. Stored saves of older formats are decoded, compared with a table and encoded
 * again. The last test drives the archive's writer and reader without the codec.
 */
#include "game/core/SaveCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <cereal/types/string.hpp>

#include "game/core/SaveArchive.h"
#include "tests/game/SaveFixtures.h"

namespace game {
namespace {

using savetest::MakeFullGame;
using savetest::ReadBytes;
using savetest::SameGame;

TEST(SaveCodec, RoundTripKeepsEveryField) {
    const auto game = MakeFullGame(3);
    const auto decoded = SaveCodec::Decode(SaveCodec::Encode(*game));
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    EXPECT_TRUE(SameGame(*game, *decoded.Data));
    // Decoding builds fresh records; the caller's stay untouched.
    EXPECT_NE(decoded.Data->Businesses[0].get(), game->Businesses[0].get());
}

TEST(SaveCodec, AbsentValuesStayAbsent) {
    GameDataModel empty;  // no names, no settings, no lists, Upgrades absent
    auto decoded = SaveCodec::Decode(SaveCodec::Encode(empty));
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    EXPECT_FALSE(decoded.Data->WorldName.has_value());
    EXPECT_EQ(decoded.Data->GameSettings, nullptr);
    EXPECT_FALSE(decoded.Data->Upgrades.has_value());

    // Present but empty is not the same as absent.
    empty.WorldName = "";
    // emplace() makes the optional hold an empty list, which the file must tell apart from an
    // optional that holds nothing.
    empty.Upgrades.emplace();
    decoded = SaveCodec::Decode(SaveCodec::Encode(empty));
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    // Compared as an optional on purpose: value_or("") would give the same text for an absent name
    // and hide the difference.
    EXPECT_EQ(decoded.Data->WorldName, std::optional<std::string>(""));
    ASSERT_TRUE(decoded.Data->Upgrades.has_value());
    EXPECT_TRUE(decoded.Data->Upgrades->empty());
}

TEST(SaveCodec, ARecordHeldTwiceDecodesAsOneObject) {
    auto game = MakeFullGame();
    // The list now holds the same pointer at index 2 and at its end. Were each entry written out
    // in full, the decoded game would hold two records that start equal and drift apart with the
    // first change.
    game->Businesses.push_back(game->Businesses[2]);
    game->Achievements[5] = game->Achievements[1];
    const auto decoded = SaveCodec::Decode(SaveCodec::Encode(*game));
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    const auto& d = *decoded.Data;
    EXPECT_EQ(d.Businesses[2].get(), d.Businesses.back().get());
    EXPECT_EQ(d.Achievements[1].get(), d.Achievements[5].get());
    // The opposite mistake: two records that were separate must not be merged into one.
    EXPECT_NE(d.Businesses[2].get(), d.Businesses[3].get());
    // The game is const here, but a shared_ptr passes no constness on to what it points at, so the
    // record can be changed. The change must show through the other entry.
    d.Businesses[2]->BusinessCount = 99;
    EXPECT_EQ(d.Businesses.back()->BusinessCount, 99);
}

// GameSettings may be null, a list entry may not. The encoder throws, so no file is made that the
// decoder would have to refuse.
TEST(SaveCodec, NullListEntryIsRefusedWhenEncoding) {
    auto game = MakeFullGame();
    game->Managers[4] = nullptr;
    EXPECT_THROW(SaveCodec::Encode(*game), SaveEncodeError);
}

// Each case damages a good file in one way and expects the decoder to name it.
struct Damage {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    SaveDecodeError expected;
};

// Overwrites four bytes in place, lowest byte first, and needs b to reach at least to at + 4.
// PutU32(b, 8, 2) leaves 02 00 00 00 in bytes 8 to 11, where the format version is.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

class SaveCodecDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SaveCodecDamage, IsDetectedAndNamed) {
    auto bytes = SaveCodec::Encode(*MakeFullGame());
    GetParam().apply(bytes);
    // Every kind of damage has to keep the same contract: the expected error, no data at all
    // rather than a half-read game, and a text that says what was wrong.
    const auto result = SaveCodec::Decode(bytes);
    EXPECT_EQ(result.Error, GetParam().expected) << result.Detail;
    EXPECT_EQ(result.Data, nullptr);
    EXPECT_FALSE(result.Detail.empty());
}

constexpr size_t H = SaveCodec::HeaderSize;

// The rows also fix which error wins. CutInsideMagic and TextFile both leave five bytes, yet the
// first is Truncated and the second BadMagic: the bytes that are there get compared before their
// number is judged. SizeByteFlipped adds 0x80 * 256 = 32768 to the claimed size, since that bit is
// clear in this game's file, so the payload seems cut short. The row would need another byte if
// the full game grew enough to set the bit.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveCodecDamage,
    ::testing::Values(
        Damage{"Empty", [](auto& b) { b.clear(); }, SaveDecodeError::Empty},
        Damage{"CutInsideMagic", [](auto& b) { b.resize(5); }, SaveDecodeError::Truncated},
        Damage{"CutInsideHeader", [](auto& b) { b.resize(H - 1); }, SaveDecodeError::Truncated},
        Damage{"HeaderOnly", [](auto& b) { b.resize(H); }, SaveDecodeError::Truncated},
        Damage{"CutInPayload", [](auto& b) { b.resize(H + (b.size() - H) / 2); }, SaveDecodeError::Truncated},
        Damage{"LastByteMissing", [](auto& b) { b.pop_back(); }, SaveDecodeError::Truncated},
        Damage{"WrongMagic", [](auto& b) { b[0] = 'X'; }, SaveDecodeError::BadMagic},
        Damage{"TextFile",
               [](auto& b) {
                   b.assign({'{', '"', 'a', '"', '}'});
               },
               SaveDecodeError::BadMagic},
        Damage{"NewerVersion", [](auto& b) { PutU32(b, 8, SaveCodec::FormatVersion + 1); },
               SaveDecodeError::UnknownVersion},
        Damage{"VersionZero", [](auto& b) { PutU32(b, 8, 0); }, SaveDecodeError::UnknownVersion},
        Damage{"SizeByteFlipped", [](auto& b) { b[13] ^= 0x80; }, SaveDecodeError::Truncated},
        Damage{"MagicByteFlipped", [](auto& b) { b[3] ^= 0x20; }, SaveDecodeError::BadMagic},
        Damage{"HugeSize", [](auto& b) { b[19] = 0x7f; }, SaveDecodeError::Truncated},
        Damage{"ChecksumByteFlipped", [](auto& b) { b[21] ^= 0x40; }, SaveDecodeError::ChecksumMismatch},
        Damage{"PayloadByteFlipped", [](auto& b) { b[H + 40] ^= 0x10; }, SaveDecodeError::ChecksumMismatch},
        Damage{"LastPayloadByteFlipped", [](auto& b) { b.back() ^= 0xff; },
               SaveDecodeError::ChecksumMismatch},
        Damage{"TrailingJunk",
               [](auto& b) {
                   // The header and the payload it covers are still intact; only the file's length
                   // disagrees with the claimed size.
                   b.insert(b.end(), {0, 1, 2});
               },
               SaveDecodeError::TrailingData},
        Damage{"SaveTwice",
               [](auto& b) {
                   // The copy is needed: a vector must not be given iterators into itself as the
                   // range to insert.
                   auto copy = b;
                   b.insert(b.end(), copy.begin(), copy.end());
               },
               SaveDecodeError::TrailingData}),
    [](const auto& info) { return std::string(info.param.name); });

// Payloads with a valid header around them: only the record reader stands between them and the game.
std::vector<uint8_t> Wrapped(const std::vector<uint8_t>& payload) {
    return SaveCodec::WrapPayload(payload);
}

// Appends the low `bytes` bytes of v, lowest first: PutLE(b, 2, 4) adds 02 00 00 00. More than 8
// bytes would shift a 64-bit value by its full width, which is undefined.
void PutLE(std::vector<uint8_t>& b, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The tail of a payload whose lists after Businesses are all empty: Managers, Achievements (8-byte
// counts), the absent Upgrades (one flag) and the granted purchases (an 8-byte count).
constexpr size_t kEmptyTail = 8 + 8 + 1 + 8;

// The smallest payload the forging tests build on. They rely on the order in which its records get
// their ids and on every list after Businesses being empty, so a change here changes what their
// hand-written bytes mean.
std::vector<uint8_t> PayloadWithOneBusiness() {
    GameDataModel g;
    g.WorldName = "Meadowmere";
    g.GameSettings = std::make_shared<GameSettingModel>();      // shared record id 1
    g.Businesses.push_back(std::make_shared<BusinessModel>());  // shared record id 2
    g.Businesses[0]->TimerInSeconds = 1.5f;  // an empty record's cycle of 0 is out of range
    g.Businesses[0]->CostMultiplier = 1.07f;
    return SaveCodec::EncodePayload(g);
}

TEST(SaveCodecForged, AReferenceToARecordOfAnotherKindIsRefused) {
    auto payload = PayloadWithOneBusiness();
    // The untouched payload must load, so that the refusal below can only come from the forged
    // tail.
    ASSERT_TRUE(SaveCodec::Decode(Wrapped(payload)).Ok());
    // Cuts the 25 bytes of the empty tail, so the payload ends right after Businesses and the next
    // bytes are read as the number of managers. The new tail has 8 + 4 + 8 + 1 + 8 = 29 bytes and
    // is well formed but for the reference.
    payload.resize(payload.size() - kEmptyTail);
    PutLE(payload, 1, 8);  // one manager...
    PutLE(payload, 2, 4);  // ...that is a back-reference to the business
    PutLE(payload, 0, 8);
    // A flag of 1 says that Upgrades is absent; no list follows it.
    payload.push_back(1);
    PutLE(payload, 0, 8);
    const auto result = SaveCodec::Decode(Wrapped(payload));
    EXPECT_EQ(result.Error, SaveDecodeError::NotAGameRecord);
    // Several faults share NotAGameRecord, so the text is checked too: it shows that the kind of
    // the record was the reason.
    EXPECT_NE(result.Detail.find("another kind"), std::string::npos) << result.Detail;
}

TEST(SaveCodecForged, AnUnknownReferenceIsRefused) {
    auto payload = PayloadWithOneBusiness();
    payload.resize(payload.size() - kEmptyTail);
    PutLE(payload, 1, 8);
    PutLE(payload, 7, 4);  // no record 7 was ever read
    PutLE(payload, 0, 8);
    payload.push_back(1);
    PutLE(payload, 0, 8);
    EXPECT_EQ(SaveCodec::Decode(Wrapped(payload)).Error, SaveDecodeError::NotAGameRecord);
}

TEST(SaveCodecForged, AHugeListLengthIsRefusedBeforeAllocating) {
    auto payload = PayloadWithOneBusiness();
    payload.resize(payload.size() - kEmptyTail);
    // Claims 2^60 managers with not one byte behind the number.
    PutLE(payload, uint64_t{1} << 60, 8);
    const auto result = SaveCodec::Decode(Wrapped(payload));
    EXPECT_EQ(result.Error, SaveDecodeError::NotAGameRecord);
    EXPECT_NE(result.Detail.find("length"), std::string::npos) << result.Detail;
}

TEST(SaveCodecForged, ANullEntryAFlagOtherThanZeroOrOneAndLeftoverBytesAreRefused) {
    auto nullEntry = PayloadWithOneBusiness();
    nullEntry.resize(nullEntry.size() - kEmptyTail);
    PutLE(nullEntry, 1, 8);
    PutLE(nullEntry, 0, 4);  // a null manager
    PutLE(nullEntry, 0, 8);
    nullEntry.push_back(1);
    PutLE(nullEntry, 0, 8);
    EXPECT_EQ(SaveCodec::Decode(Wrapped(nullEntry)).Error, SaveDecodeError::NotAGameRecord);

    auto badFlag = PayloadWithOneBusiness();
    badFlag.back() = 7;  // the "Upgrades absent" flag
    EXPECT_EQ(SaveCodec::Decode(Wrapped(badFlag)).Error, SaveDecodeError::NotAGameRecord);

    // The extra byte is added before wrapping, so the header's size counts it. That makes it a
    // fault of the record and not TrailingData, which is for bytes after the claimed payload.
    auto leftover = PayloadWithOneBusiness();
    leftover.push_back(0);
    EXPECT_EQ(SaveCodec::Decode(Wrapped(leftover)).Error, SaveDecodeError::NotAGameRecord);
}

// The encoder writes these values without complaint; the range check is the decoder's. 9 lies
// above the enum's range and -1 below it, and an offset of 24 * 60 = 1440 minutes is a whole day.
TEST(SaveCodecForged, OutOfRangeEnumsAndDatesAreRefused) {
    auto game = MakeFullGame();
    game->Achievements[3]->Type = static_cast<AchievmentType>(9);
    EXPECT_EQ(SaveCodec::Decode(SaveCodec::Encode(*game)).Error, SaveDecodeError::NotAGameRecord);

    game = MakeFullGame();
    game->Achievements[3]->RType = static_cast<RewardType>(-1);
    EXPECT_EQ(SaveCodec::Decode(SaveCodec::Encode(*game)).Error, SaveDecodeError::NotAGameRecord);

    game = MakeFullGame();
    game->TimeStamp.OffsetMinutes = 24 * 60;
    EXPECT_EQ(SaveCodec::Decode(SaveCodec::Encode(*game)).Error, SaveDecodeError::NotAGameRecord);
}

// Random damage of every kind, with and without a repaired checksum: the decoder must answer each
// time (here and under the sanitizers), and whatever it accepts must be a usable record.
TEST(SaveCodecFuzz, RandomDamageNeverCrashes) {
    const auto good = SaveCodec::Encode(*MakeFullGame());
    const std::vector<uint8_t> goodPayload(good.begin() + H, good.end());
    // A fixed seed, so a failing round comes back on the next run with the same standard library.
    std::mt19937 rng(20240331);
    // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest size_t; the loop
    // below therefore stops as soon as no bytes are left.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        // Even rounds damage the whole file. Odd rounds damage the bare payload and wrap it
        // afterwards, because otherwise the checksum would catch nearly everything before the
        // record reader saw it.
        const bool repairChecksum = round % 2 == 1;
        std::vector<uint8_t> bytes = repairChecksum ? goodPayload : good;
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            switch (pick(5)) {
                case 0:
                    bytes[pick(bytes.size())] ^= static_cast<uint8_t>(1u << pick(8));
                    break;
                case 1:
                    bytes[pick(bytes.size())] = static_cast<uint8_t>(pick(256));
                    break;
                case 2:
                    // The new size is always smaller than the old one and can be 0, which ends
                    // this round's edits early.
                    bytes.resize(pick(bytes.size()));
                    break;
                case 3:
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())),
                                 static_cast<uint8_t>(pick(256)));
                    break;
                default: {  // a run of 0xff, the shape of a huge length or id
                    const size_t at = pick(bytes.size());
                    // Stops at the end of the bytes: a run that starts 3 bytes before it is 3
                    // long, not 8.
                    for (size_t i = at; i < std::min(bytes.size(), at + 8); ++i) bytes[i] = 0xff;
                }
            }
        }
        const auto result = repairChecksum ? SaveCodec::Decode(Wrapped(bytes)) : SaveCodec::Decode(bytes);
        // Being accepted is no failure. A changed number can still be in range, and an edit may
        // even write the value that was there already.
        if (result.Ok()) {
            ++accepted;
            ASSERT_NE(result.Data, nullptr);
            for (const auto& b : result.Data->Businesses) ASSERT_NE(b, nullptr);
            for (const auto& m : result.Data->Managers) ASSERT_NE(m, nullptr);
            for (const auto& a : result.Data->Achievements) ASSERT_NE(a, nullptr);
        } else {
            ASSERT_EQ(result.Data, nullptr);
        }
    }
    // Changed numbers inside a repaired payload are still a record; most damage is not.
    EXPECT_LT(accepted, 4000);
}

// Saves written by earlier versions of the game, kept in the source tree as they were written.
struct OldSave {
    const char* file;
    // Not the number in the file's name: v3_new_game.dat has format 2 in its header, and only its
    // root record is of version 3.
    uint32_t format;  // the format version in its header
    double balance;
    int32_t gems;
    bool music;
    size_t businesses, managers, achievements;
    int32_t firstStores;  // Businesses[0].BusinessCount
    int32_t hired;        // managers hired
    int upgradesBought;   // -1: no upgrade list at all
    bool businessShared;  // Businesses[3] is the very record of Businesses[0]
    bool booted = false;  // written with the boot it ran in (root record version 3)
};

std::filesystem::path OldSavePath(const char* file) {
    return std::filesystem::path(MM_SOURCE_DIR) / "tests" / "game" / "fixtures" / "saves" / file;
}

class SaveCodecOldSaves : public ::testing::TestWithParam<OldSave> {};

TEST_P(SaveCodecOldSaves, LoadIntoTodaysRecordsWithDefaultsForWhatTheyLack) {
    const OldSave& c = GetParam();
    const auto bytes = ReadBytes(OldSavePath(c.file));
    // Must come before the next check, which reads byte 8.
    ASSERT_GT(bytes.size(), SaveCodec::HeaderSize) << c.file << " is missing";
    // Byte 8 is the lowest byte of the version, enough for versions below 256. It shows that the
    // fixture is still in its old format; one saved again by today's code would no longer test the
    // old reading path.
    ASSERT_EQ(bytes[8], c.format) << "a fixture is never rewritten";
    const auto decoded = SaveCodec::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    const GameDataModel& g = *decoded.Data;
    EXPECT_EQ(g.WorldName.value_or(""), "Meadowmere");
    EXPECT_EQ(g.CurrencyName.value_or(""), "Dollars");
    EXPECT_DOUBLE_EQ(g.CurrentBalance, c.balance);
    EXPECT_EQ(g.TotalGems, c.gems);
    ASSERT_TRUE(g.GameSettings);
    EXPECT_EQ(g.GameSettings->Music, c.music);
    EXPECT_TRUE(g.GameSettings->SoundFx);
    ASSERT_EQ(g.Businesses.size(), c.businesses);
    ASSERT_EQ(g.Managers.size(), c.managers);
    ASSERT_EQ(g.Achievements.size(), c.achievements);
    EXPECT_EQ(g.Businesses[0]->BusinessCount, c.firstStores);
    EXPECT_EQ(g.Businesses[0]->Id, 1);
    EXPECT_GT(g.Businesses[0]->TimerInSeconds, 0.0f);
    int hired = 0;
    for (const auto& m : g.Managers) hired += m->ManagerUnlocked ? 1 : 0;
    EXPECT_EQ(hired, c.hired);
    if (c.upgradesBought < 0) {
        EXPECT_FALSE(g.Upgrades.has_value());
    } else {
        ASSERT_TRUE(g.Upgrades.has_value());
        int bought = 0;
        for (const auto& u : *g.Upgrades) bought += u->Unlocked ? 1 : 0;
        EXPECT_EQ(bought, c.upgradesBought);
    }
    // Compares the pointers and not the contents, so two equal but separate records count as not
    // shared.
    EXPECT_EQ(g.Businesses[3] == g.Businesses[0], c.businessShared);
    // What the records gained since: its default.
    EXPECT_EQ(g.ClockSetBackSeconds, 0.0);
    EXPECT_EQ(g.ClockAheadSeconds, 0.0);
    // Only a save written with its boot may have a BootId. For the others BootSeconds must be the
    // default as well.
    EXPECT_EQ(g.BootId.has_value(), c.booted);
    if (!c.booted) {
        EXPECT_EQ(g.BootSeconds, 0.0);
    }
    EXPECT_TRUE(g.GrantedPurchases.empty());

    // Written again, it is a save of today's format that reads back the same.
    auto again = SaveCodec::Encode(g);
    // Loading and saving is how an old file moves to today's format, so nothing may be lost on the
    // way: the game read back is compared with the one the old file gave.
    EXPECT_EQ(again[8], SaveCodec::FormatVersion);
    const auto reread = SaveCodec::Decode(again);
    ASSERT_TRUE(reread.Ok()) << reread.Detail;
    EXPECT_TRUE(SameGame(g, *reread.Data));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveCodecOldSaves,
    ::testing::Values(OldSave{"new_game.dat", 1, 5, 40, true, 16, 16, 6, 0, 0, 0, false},
                      OldSave{"mid_game.dat", 1, 15234567.25, 73, false, 16, 16, 6, 60, 3, 2, false},
                      OldSave{"shared_record.dat", 1, 999, 40, true, 16, 16, 6, 12, 0, 0, true},
                      OldSave{"early_no_upgrades.dat", 1, 42.5, 38, true, 8, 8, 6, 0, 1, -1, false},
                      OldSave{"v2_new_game.dat", 2, 5, 40, true, 16, 16, 45, 0, 0, 0, false},
                      OldSave{"v3_new_game.dat", 2, 5, 40, true, 16, 16, 45, 0, 0, 0, false, true}),
    [](const auto& info) {
        // Test names cannot hold a dot, so the ending goes: "mid_game.dat" becomes "mid_game".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(SaveCodecVersions, ARecordVersionNewerThanThisGameIsRefusedAsNewer) {
    auto payload = SaveCodec::EncodePayload(*MakeFullGame());
    // The table: a count, then (kind, version) pairs; the first pair is the root record's.
    payload[8] = 99;
    const auto result = SaveCodec::Decode(SaveCodec::WrapPayload(payload));
    EXPECT_EQ(result.Error, SaveDecodeError::UnknownVersion);
    EXPECT_NE(result.Detail.find("version 99"), std::string::npos) << result.Detail;

    auto unknownKind = SaveCodec::EncodePayload(*MakeFullGame());
    // A kind this game does not know is reported like a newer version, not as a broken record.
    unknownKind[4] = 77;
    EXPECT_EQ(SaveCodec::Decode(SaveCodec::WrapPayload(unknownKind)).Error, SaveDecodeError::UnknownVersion);
}

TEST(SaveCodecVersions, TheMidGameFixtureStillHoldsItsPlay) {
    const auto decoded = SaveCodec::Decode(ReadBytes(OldSavePath("mid_game.dat")));
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    const GameDataModel& g = *decoded.Data;
    EXPECT_EQ(g.TimeStamp, DateTime::FromLocal(2026, 12, 1, 21, 40, 30.5, 60));
    // The table test looks only at the first business; here five different counts show that the
    // records also keep their order.
    const int32_t stores[] = {60, 50, 40, 30, 20};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(g.Businesses[i]->BusinessCount, stores[i]) << i;
    EXPECT_TRUE(g.Businesses[4]->CollectProfit);
    EXPECT_FLOAT_EQ(g.Businesses[2]->TimerCurrent, 1.0f);
    EXPECT_EQ(g.Managers[0]->ManagerUpgradeLevel, 3);
    EXPECT_EQ(g.Managers[2]->ManagerUpgradeLevel, 1);
    EXPECT_TRUE(g.Achievements[0]->IsCollected);
    // Unlocked and collected are stored apart: this achievement is earned, but its reward has not
    // been taken.
    EXPECT_TRUE(g.Achievements[1]->IsUnlocked);
    EXPECT_FALSE(g.Achievements[1]->IsCollected);
}

}  // namespace
}  // namespace game

// A text longer than any field's bound is read only as far as the bound of what is read; the rest
// is skipped, so a file that claims a huge name takes no memory for it, and what follows reads on.
namespace game {
namespace {

TEST(SaveArchiveText, ReadsNoMoreThanTheLongestTextAndGoesOnAfterIt) {
    // Covers the empty text, both sides of the bound and a long text.
    for (const std::size_t length : {std::size_t{0}, save_archive::kLongestTextRead,
                                     save_archive::kLongestTextRead + 1, std::size_t{100000}}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> bytes;
        {
            save_archive::Writer out(bytes);
            // The number behind the text shows whether the reader skipped exactly the rest. With
            // one 'n' (0x6e) left over it would read the bytes 6e d2 04 00, which is 316014 and
            // not 1234.
            out(std::string(length, 'n'), int32_t{1234});
        }
        save_archive::Reader in(bytes);
        std::string text;
        int32_t after = 0;
        in(text, after);
        // A text that is too long is cut at the bound without an error.
        EXPECT_EQ(text, std::string(std::min(length, save_archive::kLongestTextRead), 'n'));
        EXPECT_EQ(after, 1234);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

}  // namespace
}  // namespace game
