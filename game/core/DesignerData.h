#pragma once
// The designer's values of the businesses, their managers (with price lists), the business
// upgrades and the achievement rows, read from data/scene.json through the checked DataReader: every field's
// type and range is checked, and a bad document is refused as a whole, with the file, the field and the
// reason.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/DataReader.h"
#include "game/core/DesignerSections.h"
#include "game/core/GameRecords.h"
#include "game/core/UpgradeManagers.h"

namespace game {

struct ManagerDesign {
    ManagerModel Info;
    std::vector<UpgradeManagers> _upgrades;  // hire, then levels 1 to 3 (at least four entries)
    std::string Portrait;                    // picture name ("art/managers/..."); empty for none
};

// The money tree's scene values: the record's fixed part of the payout and starting streak
// power, and the pace and size of its idle sway and of the shake of a streak tap.
struct MoneyTreeDesign {
    int32_t _landNumber = 2;
    float _profitPower = 1.0f;
    float swaySeconds = 3.2f;
    float swayDegrees = 2.5f;
    float shakeSeconds = 0.4f;
    float shakeDegrees = 8.0f;
};

// When the game saves on its own: every `autosaveSeconds` of play, and `saveSoonSeconds` after a
// moment the player would hate to lose (a purchase, a hire, gems spent, an award collected).
struct SaveDesign {
    float autosaveSeconds = 30.0f;
    float saveSoonSeconds = 1.0f;
};

struct DesignerData {
    std::vector<BusinessModel> Businesses;  // scene order
    // The picture name of each business ("art/business/..."), as Businesses; empty for none. Kept
    // beside the records: a picture is the scene's, not part of what a save holds.
    std::vector<std::string> BusinessIcons;
    std::vector<ManagerDesign> Managers;         // scene order
    std::vector<UpgradeModel> Upgrades;          // one offer per business
    std::vector<AchievementModel> Achievements;  // the rows of the achievements dialog, in order
    MoneyTreeDesign MoneyTree;                   // the defaults when the file has no "moneyTree"
    // The parts that other subsystems registered ("creatures", "effects", "birds"), each with
    // its defaults when the file has none of it.
    DesignerSections Sections;
    SaveDesign Save;                             // the defaults without "save"
};

using DesignerDataError = DataError;

struct DesignerDataResult {
    std::optional<DesignerData> Data;
    DesignerDataError Error;  // meaningful only when Data is empty

    bool Ok() const { return Data.has_value(); }
};

// Reads and checks the file; a failure is also written to the log.
DesignerDataResult LoadDesignerData(const std::filesystem::path& file);

// Checks a document already in memory; `fileName` only names it in the error.
DesignerDataResult ParseDesignerData(std::string_view text, std::string_view fileName);

// The refusal of the latest LoadDesignerData in this process (cleared by one that succeeds), so
// that the front-end can end a run without game data with a failing exit code.
std::optional<DesignerDataError> LastDesignerDataRefusal();
void ClearDesignerDataRefusal();

}  // namespace game
