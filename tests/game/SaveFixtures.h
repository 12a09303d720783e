/*
 * Provides what save tests need around the code under test: an isolated folder that removes
 * itself, raw byte access to files, and game records that depend only on a variant number, so a
 * test can rebuild the game it expects. SameGame compares root values, settings and then the
 * record lists through SameList, and stops at the first difference with a message that names the
 * place.
 */
#pragma once
// Shared helpers of the save tests: a throw-away folder, a full game record, deep comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/core/GameRecords.h"

namespace game::savetest {

// Owns its folder for the lifetime of the object. Copying is disabled because the first of two
// owners to be destroyed would delete the folder under the other.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mm-save-XXXXXX").string();
        // mkdtemp creates the folder and writes the chosen name over the X characters, so it needs
        // a writable buffer and the path is taken from it only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempFolder() {
        // The overload with an error code does not report failures by throwing; an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A file that cannot be opened gives an empty vector, the same as an empty file. Stream buffer
// iterators are used because they do not skip white space bytes.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, creating the file if needed. A failed open goes unreported, so the
// parent folder must already exist.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A full save: 16 businesses, 16 managers, 12 achievements, 16 upgrades. `variant` changes every
// value that play changes, so two variants differ in each record.
inline std::shared_ptr<GameDataModel> MakeFullGame(int variant = 0) {
    auto g = std::make_shared<GameDataModel>();
    g->WorldName = "Meadowmere";
    g->CurrencyName = "Dollars";
    g->CurrentBalance = 1234.5 + variant;
    g->TotalBalance = 0.25 * variant;
    g->TotalGems = 40 + variant;
    g->TimeStamp = DateTime::FromLocal(2024, 3, 31, 1, 30, 15.25 + variant, 60);
    g->ClockSetBackSeconds = 90.5 * variant;
    g->ClockAheadSeconds = 30.25 * variant;
    // Two digits keep the text the same length for variants 0 to 99; variant 3 ends in "03".
    g->BootId = fmt::format("0f3c2d9e-7d3a-4f5e-9b1c-6a2b3c4d5e{:02}", variant);
    g->BootSeconds = 3600.125 + variant;
    g->GameSettings = std::make_shared<GameSettingModel>();
    g->GameSettings->Music = variant % 2 == 0;
    g->GameSettings->SoundFx = true;
    g->GameSettings->Notifications = variant % 2 == 1;
    for (int i = 0; i < 16; ++i) {
        auto b = std::make_shared<BusinessModel>();
        b->Id = i + 1;
        b->Name = fmt::format("Business {}", i + 1);
        b->BusinessCount = i + variant;
        b->BaseCost = 4.0 * (i + 1) * (i + 1);
        b->BaseProfit = 1.5 * (i + 1);
        b->ProfitMultiplier = variant % 2 == 0 ? 1.0 : 3.0;
        b->ManagerID = i + 1;
        b->UpgradeUnlocked = (i + variant) % 3 == 0;
        b->TimerInSeconds = 1.5f * static_cast<float>(i + 1);
        // The timer must not pass its cycle or the range check refuses the game. The first
        // business is the tightest: 0.125 times the variant against 1.5 seconds, so variants 0 to
        // 12 fit.
        b->TimerCurrent = 0.125f * static_cast<float>(variant + i % 4);
        b->CostMultiplier = 1.07f + 0.005f * static_cast<float>(i);
        b->TimerDivision = 25;
        b->CollectProfit = (i + variant) % 2 == 0;
        g->Businesses.push_back(b);

        auto m = std::make_shared<ManagerModel>();
        m->ManagerID = i + 1;
        m->BusinessId = i + 1;
        m->ManagerName = fmt::format("Manager {}", i + 1);
        m->ProfitMultiplier = 1.5f + static_cast<float>(variant);
        m->ManagerUnlocked = (i + variant) % 2 == 1;
        // The remainder keeps the level between 0 and 3 for variants from 0 up, inside the range
        // that a save may hold.
        m->ManagerUpgradeLevel = (i + variant) % 4;
        g->Managers.push_back(m);
    }
    for (int i = 0; i < 12; ++i) {
        auto a = std::make_shared<AchievementModel>();
        // Remainders of 5 and 2 walk through type values 0 to 4 and reward values 0 and 1, so
        // twelve records use each of them.
        a->Type = static_cast<AchievmentType>(i % 5);
        a->RType = static_cast<RewardType>(i % 2);
        a->AchievementID = 100 + i;
        a->Quantity = 10 * (i + 1);
        a->AmountEarned = 1e6 * (i + 1);
        a->IsCollected = (i + variant) % 3 == 0;
        a->IsUnlocked = (i + variant) % 2 == 0;
        a->GemsReward = 5 + i;
        a->CashReward = 500.0 * i;
        g->Achievements.push_back(a);
    }
    // The list is optional, so it has to be created before records are added. An absent list is
    // not equal to an empty one.
    g->Upgrades.emplace();
    for (int i = 0; i < 16; ++i) {
        auto u = std::make_shared<UpgradeModel>();
        u->UpgradeId = i + 1;
        u->BusinessId = i + 1;
        u->Name = fmt::format("Upgrade {}", i + 1);
        u->Description = "Triples the profit.";
        u->Cost = 35.0 * (i + 1);
        u->Unlocked = (i + variant) % 2 == 0;
        // Only every second upgrade gets a picture, so both a present and an absent text pass
        // through the save.
        if (i % 2 == 0) u->ImageName = fmt::format("upgrade_{:02}", i + 1);
        g->Upgrades->push_back(u);
    }
    g->GrantedPurchases = {fmt::format("txn-{}-1", variant), fmt::format("txn-{}-2", variant)};
    return g;
}

template <class T>
::testing::AssertionResult SameList(const std::vector<std::shared_ptr<T>>& a,
                                    const std::vector<std::shared_ptr<T>>& b, const char* name) {
    // Equal sizes are settled first, which keeps the index valid for both lists in the loop.
    if (a.size() != b.size()) {
        return ::testing::AssertionFailure() << name << ": " << a.size() << " vs " << b.size() << " records";
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // A null record counts as a difference even when both sides are null, because a full game
        // holds none.
        if (!a[i] || !b[i] || !(*a[i] == *b[i]))
            return ::testing::AssertionFailure() << name << "[" << i << "] differs";
    }
    return ::testing::AssertionSuccess();
}

// Value equality of two whole game records (not object identity).
inline ::testing::AssertionResult SameGame(const GameDataModel& a, const GameDataModel& b) {
    // Values are compared exactly, without a tolerance. A NaN never equals itself, so a game
    // holding one here differs even from its own copy.
    if (a.WorldName != b.WorldName || a.CurrencyName != b.CurrencyName ||
        a.CurrentBalance != b.CurrentBalance || a.TotalBalance != b.TotalBalance ||
        a.TotalGems != b.TotalGems || !(a.TimeStamp == b.TimeStamp) ||
        a.ClockSetBackSeconds != b.ClockSetBackSeconds || a.ClockAheadSeconds != b.ClockAheadSeconds ||
        a.BootId != b.BootId || a.BootSeconds != b.BootSeconds || a.GrantedPurchases != b.GrantedPurchases) {
        return ::testing::AssertionFailure() << "the root values differ";
    }
    // Presence is compared before content: both absent is equal, one absent is a difference, and
    // the pointers are followed only when both are set.
    if (static_cast<bool>(a.GameSettings) != static_cast<bool>(b.GameSettings) ||
        (a.GameSettings && !(*a.GameSettings == *b.GameSettings))) {
        return ::testing::AssertionFailure() << "the settings differ";
    }
    if (auto r = SameList(a.Businesses, b.Businesses, "Businesses"); !r) return r;
    if (auto r = SameList(a.Managers, b.Managers, "Managers"); !r) return r;
    if (auto r = SameList(a.Achievements, b.Achievements, "Achievements"); !r) return r;
    if (a.Upgrades.has_value() != b.Upgrades.has_value())
        return ::testing::AssertionFailure() << "Upgrades absent in one";
    // The presence check above has already returned if only one list exists, so both can be read
    // here.
    if (a.Upgrades) return SameList(*a.Upgrades, *b.Upgrades, "Upgrades");
    return ::testing::AssertionSuccess();
}

}  // namespace game::savetest
