/*
 * Reads the "playGames" designer section into a leaderboard identifier and a list pairing award
 * numbers with service identifiers. RegisterPlayGamesDesign hooks the reader in, and IdOf later
 * searches the resulting list. Both fields may be absent, which leaves their defaults.
 */
#include "game/services/PlayGamesDesign.h"

#include <fmt/format.h>

#include <set>

#include "game/core/DesignerSections.h"
#include "platform/PlayGamesFile.h"

namespace game {
namespace {

constexpr int32_t kMostAwards = 1000;

std::string ServiceId(const DataFields& f, std::string_view name) {
    std::string id = f.Text(name);
    // The message quotes at most one byte more than the limit, so an overlong identifier still
    // shows as too long without filling the log.
    if (!platform::PlayGamesFile::ValidId(id))
        f.Refuse(name, fmt::format("must be 1 to {} letters, digits, '.', '_' or '-' (is {})",
                                   platform::PlayGamesFile::kMaxIdBytes,
                                   id.substr(0, platform::PlayGamesFile::kMaxIdBytes + 1)));
    return id;
}

}  // namespace

std::optional<std::string_view> PlayGamesDesign::IdOf(int32_t achievementID) const {
    for (const Award& a : achievements)
        if (a.AchievementID == achievementID) return a.id;
    return std::nullopt;
}

PlayGamesDesign ReadPlayGamesDesign(const DataFields& f) {
    f.OnlyThese({"leaderboard_earnings_per_second", "achievements"});
    PlayGamesDesign d;
    if (f.Has("leaderboard_earnings_per_second"))
        d.leaderboard_earnings_per_second = ServiceId(f, "leaderboard_earnings_per_second");
    if (!f.Has("achievements")) return d;
    const auto list = f.Objects("achievements");
    // Numbers are unique and run from 1 to 1000, so a longer list would have to repeat one;
    // checking the size first names the real cause.
    if (list.size() > static_cast<size_t>(kMostAwards))
        f.Refuse("achievements",
                 fmt::format("must hold at most {} awards (holds {})", kMostAwards, list.size()));
    std::set<int32_t> awards;
    std::set<std::string> ids;
    for (const DataFields& a : list) {
        a.OnlyThese({"AchievementID", "id"});
        PlayGamesDesign::Award award;
        award.AchievementID = a.Int("AchievementID");
        if (award.AchievementID < 1 || award.AchievementID > kMostAwards)
            a.Refuse("AchievementID",
                     fmt::format("must be from 1 to {} (is {})", kMostAwards, award.AchievementID));
        // `insert` reports false for a value already in the set, so a second entry with number 7
        // is refused. IdOf relies on this, as it returns the first match.
        if (!awards.insert(award.AchievementID).second)
            a.Refuse("AchievementID", fmt::format("names the award {} a second time", award.AchievementID));
        award.id = ServiceId(a, "id");
        // Two awards can't share a service identifier, even when their numbers differ.
        if (!ids.insert(award.id).second) a.Refuse("id", fmt::format("repeats the identifier {}", award.id));
        d.achievements.push_back(std::move(award));
    }
    return d;
}

void RegisterPlayGamesDesign() {
    RegisterDesignerSection("playGames", &ReadPlayGamesDesign);
}

}  // namespace game
