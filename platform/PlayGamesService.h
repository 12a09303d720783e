#pragma once
// The play-games service: the local player's sign-in, score reports to leaderboards, achievement
// progress, the service's own leaderboard and achievements screens, and sign-out. It never
// throws: a failure is an answer of false (or an error text), which the game only logs.
//
// On the desktop the player is the desktop user and the service is local: scores and unlocked
// achievements are kept in the data folder, and its screens are a dialog of the game's own (the
// PlayGamesPresenter on engine::Services). A scripted one lets a test decide every answer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One of the player's scores on a leaderboard, and when it was reached (seconds since the epoch).
struct LeaderboardScore {
    int64_t value = 0;
    int64_t time = 0;
    bool operator==(const LeaderboardScore&) const = default;
};

// What the service knows of one achievement: its progress in percent (100 is unlocked) and when
// that was reached (seconds since the epoch).
struct AchievementProgress {
    std::string id;
    double percent = 0.0;
    int64_t time = 0;
    bool Unlocked() const { return percent >= 100.0; }
    bool operator==(const AchievementProgress&) const = default;
};

// How a sign-in is asked for: the player pressed something (Interactive), or a request needs a
// signed-in player (Silent), which signs in only a player who signed in before and has not
// signed out since, as a phone does.
enum class SignIn { Silent, Interactive };

class PlayGamesService {
public:
    using Done = std::function<void(bool)>;
    virtual ~PlayGamesService() = default;

    // Sets the service up with its default client configuration and makes it the game's social
    // platform. A player still signed in from an earlier run is signed in again here.
    virtual void Activate() = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in player's name as the game may show it; empty while signed out.
    virtual std::string PlayerName() const = 0;
    // `done` hears whether the player is signed in, on a later main-thread turn (or at once).
    virtual void Authenticate(SignIn how, Done done) = 0;
    // Reports need a signed-in player; `done` hears whether the report was kept.
    virtual void ReportScore(int64_t score, std::string_view leaderboardID, Done done) = 0;
    virtual void ReportProgress(std::string_view achievementID, double percent, Done done) = 0;
    // The service's screens; false when they cannot be shown (no signed-in player, no screen).
    virtual bool ShowLeaderboardUI(std::string_view leaderboardID) = 0;
    virtual bool ShowAchievementsUI() = 0;
    // Signed out, or why not.
    virtual std::optional<std::string> SignOut() = 0;

    // What the service's screens show: the player's best scores on a leaderboard, best first,
    // and every achievement it has heard of.
    virtual std::vector<LeaderboardScore> Scores(std::string_view leaderboardID) const = 0;
    virtual std::vector<AchievementProgress> Achievements() const = 0;
};

// Shows the service's screens over the game, reached on engine::Services; false when it cannot.
class PlayGamesPresenter {
public:
    virtual ~PlayGamesPresenter() = default;
    virtual bool PresentLeaderboard(std::string_view leaderboardID) = 0;
    virtual bool PresentAchievements() = 0;
};

}  // namespace platform
