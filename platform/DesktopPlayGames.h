#pragma once
// The play-games service of the desktop game, all local: the player is the desktop user (the
// login name), and the player's best scores on each leaderboard, the achievements and whether
// the player stays signed in are kept in play-games.json in the data folder (PlayGamesFile).
// Its screens are the game's own dialog, the PlayGamesPresenter on engine::Services.
//
// Everything happens on the main thread: a request takes effect at once (a score is in the
// record before the leaderboard shows), and its answer arrives on a later main-thread turn.
// A record that cannot be written answers false and leaves the record as it was.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlayGamesFile.h"
#include "platform/PlayGamesService.h"

namespace platform {

class DesktopPlayGames : public PlayGamesService {
public:
    // The most of a name read from the system that is kept.
    static constexpr std::size_t kMaxNameBytes = 32;

    struct Options {
        // The desktop user's name as the system gives it; nullopt when it cannot be read.
        std::function<std::optional<std::string>()> userName = SystemUserName;
        // Seconds since the epoch.
        std::function<int64_t()> now = SystemSeconds;
    };
    explicit DesktopPlayGames(const std::filesystem::path& dataFolder);
    DesktopPlayGames(const std::filesystem::path& dataFolder, Options options);
    const std::filesystem::path& Path() const { return _file.Path(); }

    // The login name of the user running the game (the password database, else $USER or
    // $LOGNAME), or nullopt.
    static std::optional<std::string> SystemUserName();
    static int64_t SystemSeconds();
    // A name from the system as the game shows it: whole UTF-8 characters only, without control
    // characters or blanks around it, at most kMaxNameBytes; nullopt when nothing is left.
    static std::optional<std::string> ShownName(std::string_view raw);

    void Activate() override;
    bool IsAuthenticated() const override { return !_player.empty(); }
    std::string PlayerName() const override { return _player; }
    void Authenticate(SignIn how, Done done) override;
    void ReportScore(int64_t score, std::string_view leaderboardID, Done done) override;
    void ReportProgress(std::string_view achievementID, double percent, Done done) override;
    bool ShowLeaderboardUI(std::string_view leaderboardID) override;
    bool ShowAchievementsUI() override;
    std::optional<std::string> SignOut() override;
    std::vector<LeaderboardScore> Scores(std::string_view leaderboardID) const override;
    std::vector<AchievementProgress> Achievements() const override;

private:
    // The record is read at the first use.
    void Load() const;
    // Writes `next` in place of the record; the error (logged) when it cannot be written.
    std::optional<std::string> Keep(PlayGamesRecord next, std::string_view what);
    void Answer(Done done, bool ok);
    bool SignInAs(std::string_view why);

    PlayGamesFile _file;
    Options _options;
    mutable bool _loaded = false;
    mutable bool _unreadable = false;
    mutable PlayGamesRecord _record;
    std::string _player;  // empty while signed out
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace platform
