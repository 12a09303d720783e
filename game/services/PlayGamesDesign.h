#pragma once
// The game's registration with the play-games service, in data/scene.json, read through the
// checked DataReader:
//   "playGames": { "leaderboard_earnings_per_second": "...",
//                  "achievements": [ {"AchievementID": 1, "id": "..."}, ... ] }
// An identifier is 1 to 64 letters, digits, '.', '_' or '-'; an award is named once and an
// identifier used once. An award the list leaves out is not reported.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/DataReader.h"

namespace game {

struct PlayGamesDesign {
    struct Award {
        int32_t AchievementID = 0;
        std::string id;
    };
    std::string leaderboard_earnings_per_second = "meadowmere.income_per_second";
    std::vector<Award> achievements;

    // The service's identifier of an award, or nullopt.
    std::optional<std::string_view> IdOf(int32_t achievementID) const;
};

PlayGamesDesign ReadPlayGamesDesign(const DataFields& f);

// Registers the reader of "playGames"; the scene does it before it reads the designer file.
void RegisterPlayGamesDesign();

}  // namespace game
