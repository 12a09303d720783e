#pragma once
// The one way the game talks to the play-games service (platform::PlayGamesService on
// engine::Services): sign-in, the leaderboard of income per second, and the achievements. Every
// request that needs a signed-in player first signs in quietly and carries on only when that
// succeeds; otherwise it logs its own failure line and stops. Every failure is only logged,
// nothing is retried, and no failure reaches the caller.
//
// The identifiers are the game's registration with the service, designer data (PlayGamesDesign),
// kept on engine::Services so that a test's ServiceScope starts afresh.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/PlayGamesDesign.h"

namespace game {

class GoogleGameCenter {
public:
    GoogleGameCenter() = delete;

    static void SetDesign(PlayGamesDesign design);
    static const PlayGamesDesign& Design();
    static std::string leaderboard_earnings_per_second();

    // The service set up and made the game's social platform (the main screen does it).
    static void Activate();
    static bool isSignedIn();
    // The player asked to sign in; `done` hears whether that worked (after its log line).
    static void beginSignIn(std::function<void(bool)> done = {});
    static void SubmitScore(std::string_view leaderboardID, int64_t score);
    static void showLeaderboard(std::string_view leaderboardid);
    static void unlockAchievement(std::string_view achievementID);
    static void showAcievements();
    // `done` hears whether the player is signed out.
    static void signOut(std::function<void(bool)> done = {});
    // The signed-in player's name, empty while signed out.
    static std::string PlayerName();
    static void Log(std::string_view msg);

    // An income per second as a leaderboard score: cut toward zero to a whole number, within
    // the range of a 64-bit integer (past it, the nearest end); not a number scores 0.
    static int64_t ScoreOf(double perSecond);
    // Reports the award with the game's own number, when the registration names it.
    static void ReportAward(int32_t achievementID);
};

}  // namespace game
