#pragma once
// The plain data records of the game. Fields are public and named like the properties the rest of
// the game reads and writes; they are declared in save-file order. Records are shared by reference:
// the save lists hold the very objects the scene components own. Each field's range, version and
// part in a load are in RecordFields.h, which must list every member here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/DateTime.h"

namespace game {

struct GameSettingModel {
    bool Music = false;
    bool SoundFx = false;
    bool Notifications = false;

    bool operator==(const GameSettingModel&) const = default;
};

struct BusinessModel {
    int32_t Id = 0;
    std::optional<std::string> Name;
    int32_t BusinessCount = 0;
    double BaseCost = 0.0;
    double BaseProfit = 0.0;
    double ProfitMultiplier = 0.0;
    int32_t ManagerID = 0;
    bool UpgradeUnlocked = false;
    float TimerInSeconds = 0.0f;
    float TimerCurrent = 0.0f;
    float CostMultiplier = 0.0f;
    int32_t TimerDivision = 0;
    bool CollectProfit = false;

    bool operator==(const BusinessModel&) const = default;
};

struct ManagerModel {
    int32_t ManagerID = 0;
    int32_t BusinessId = 0;
    std::optional<std::string> ManagerName;
    float ProfitMultiplier = 0.0f;
    bool ManagerUnlocked = false;
    int32_t ManagerUpgradeLevel = 0;

    bool operator==(const ManagerModel&) const = default;
};

struct UpgradeModel {
    int32_t UpgradeId = 0;
    int32_t BusinessId = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    double Cost = 0.0;
    bool Unlocked = false;
    std::optional<std::string> ImageName;

    bool operator==(const UpgradeModel&) const = default;
};

enum class AchievmentType : int32_t {
    BusinessUnlocked = 0,
    BusinessUpgrades = 1,
    ProfitEarned = 2,
    HireManagers = 3,
    TapRewardsUnlocked = 4,
};

enum class RewardType : int32_t {
    Gems = 0,
    Cash = 1,
};

struct AchievementModel {
    AchievmentType Type = AchievmentType::BusinessUnlocked;
    RewardType RType = RewardType::Gems;
    int32_t AchievementID = 0;
    int32_t Quantity = 0;
    double AmountEarned = 0.0;
    bool IsCollected = false;
    bool IsUnlocked = false;
    int32_t GemsReward = 0;
    double CashReward = 0.0;

    bool operator==(const AchievementModel&) const = default;
};

// The money tree's record; it is not saved.
struct MoneyTreeModel {
    int32_t _id = 0;
    std::optional<std::string> _name;
    int32_t _landNumber = 0;
    double _clickCount = 0.0;
    double _baseProfit = 0.0;
    double _profitMultiplier = 0.0;
    float _profitPower = 1.0f;

    bool operator==(const MoneyTreeModel&) const = default;
};

// The root of the save file.
struct GameDataModel {
    std::optional<std::string> WorldName;
    std::optional<std::string> CurrencyName;
    double CurrentBalance = 0.0;
    double TotalBalance = 0.0;
    int32_t TotalGems = 0;
    DateTime TimeStamp;
    // How far the device clock was set back and has not yet run off, in seconds: that much of
    // the next time away was already counted, so it is not paid again (see CountTimeAway).
    double ClockSetBackSeconds = 0.0;
    // How far the device clock is known to run ahead (found within one boot, and not paid): a
    // later step back by as much is that error put right, not a step to run off.
    double ClockAheadSeconds = 0.0;
    // The boot the save was written in, and the boot clock then (seconds since that boot,
    // suspend included): within one boot the time away is counted on it, whatever the device
    // clock says. Absent when the system gave none.
    std::optional<std::string> BootId;
    double BootSeconds = 0.0;
    std::shared_ptr<GameSettingModel> GameSettings;
    std::vector<std::shared_ptr<BusinessModel>> Businesses;
    std::vector<std::shared_ptr<ManagerModel>> Managers;
    std::vector<std::shared_ptr<AchievementModel>> Achievements;
    // Nothing in the game fills it; a new game leaves it absent and saving keeps what was loaded.
    std::optional<std::vector<std::shared_ptr<UpgradeModel>>> Upgrades;
    // The transaction ids of the purchases granted, oldest first, at most kMostGrantedPurchases:
    // a purchase the store delivers again (after a crash between the grant and the store's
    // receipt) is known and not paid twice. Written with the grant in one save.
    std::vector<std::string> GrantedPurchases;
};

// The values of a new game. The lists are the scene's own records (shared, not copied), so the
// designer's values are the new game; `now` is the stamp of its creation.
std::shared_ptr<GameDataModel> CreateDefaultGameData(
    std::vector<std::shared_ptr<BusinessModel>> businesses,
    std::vector<std::shared_ptr<ManagerModel>> managers,
    std::vector<std::shared_ptr<AchievementModel>> achievements, const DateTime& now = DateTime::Now());

// True when the record counts as a save: a WorldName that is present and not empty.
bool HoldsWorld(const GameDataModel& data);

}  // namespace game
