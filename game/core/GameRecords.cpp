/*
 * Builds the starting record of a new game and tells a filled record from a blank one by its world
 * name.
 */
#include "game/core/GameRecords.h"

#include <utility>

namespace game {

std::shared_ptr<GameDataModel> CreateDefaultGameData(
    std::vector<std::shared_ptr<BusinessModel>> businesses,
    std::vector<std::shared_ptr<ManagerModel>> managers,
    std::vector<std::shared_ptr<AchievementModel>> achievements, const DateTime& now) {
    auto data = std::make_shared<GameDataModel>();
    // Must stay non-empty, or HoldsWorld would not count a new game as a save.
    data->WorldName = "Meadowmere";
    data->CurrencyName = "Dollars";
    data->CurrentBalance = 5;
    data->TotalBalance = 0;
    data->TotalGems = 40;
    data->TimeStamp = now;
    // The pointer is null until here, so this must come before the flags below.
    data->GameSettings = std::make_shared<GameSettingModel>();
    data->GameSettings->Music = true;
    data->GameSettings->SoundFx = true;
    data->GameSettings->Notifications = true;
    data->Businesses = std::move(businesses);
    data->Managers = std::move(managers);
    data->Achievements = std::move(achievements);
    return data;
}

bool HoldsWorld(const GameDataModel& data) {
    // A default-made record has no name, so presence is tested before the dereference.
    return data.WorldName.has_value() && !data.WorldName->empty();
}

}  // namespace game
