#pragma once
// A play-games service that records every request and answers as a test tells it: sign-ins at
// once (the default) or when the test finishes them, succeeding or failing; reports and screens
// that fail. A screen is handed to the PlayGamesPresenter on engine::Services when there is one.
#include <string>
#include <vector>

#include "platform/PlayGamesService.h"

namespace platform {

class ScriptedPlayGames : public PlayGamesService {
public:
    struct ScoreReport {
        std::string leaderboardID;
        int64_t score = 0;
        bool operator==(const ScoreReport&) const = default;
    };
    struct ProgressReport {
        std::string achievementID;
        double percent = 0.0;
        bool operator==(const ProgressReport&) const = default;
    };

    // Signed in from the start, as a player still signed in from an earlier run.
    void SetSignedIn(bool signedIn) { _signedIn = signedIn; }
    void SetPlayerName(std::string name) { _name = std::move(name); }
    // Sign-ins fail (the default: they succeed).
    void FailSignIn(bool fail) { _failSignIn = fail; }
    // Sign-ins answer at once (the default), or wait for FinishSignIn.
    void SignInAtOnce(bool atOnce) { _signInAtOnce = atOnce; }
    // Answers every waiting sign-in; false when none waits.
    bool FinishSignIn();
    // Reports answer false, screens are not shown and a sign-out fails.
    void FailRequests(bool fail) { _failRequests = fail; }

    int ActivateCount() const { return _activateCount; }
    // Every request made, kept or not.
    const std::vector<SignIn>& SignIns() const { return _signIns; }
    const std::vector<ScoreReport>& ScoreReports() const { return _scores; }
    const std::vector<ProgressReport>& ProgressReports() const { return _progress; }
    const std::vector<std::string>& LeaderboardsShown() const { return _leaderboardsShown; }
    int AchievementsShown() const { return _achievementsShown; }
    int SignOutCount() const { return _signOuts; }

    void Activate() override { ++_activateCount; }
    bool IsAuthenticated() const override { return _signedIn; }
    std::string PlayerName() const override { return _signedIn ? _name : std::string(); }
    void Authenticate(SignIn how, Done done) override;
    void ReportScore(int64_t score, std::string_view leaderboardID, Done done) override;
    void ReportProgress(std::string_view achievementID, double percent, Done done) override;
    bool ShowLeaderboardUI(std::string_view leaderboardID) override;
    bool ShowAchievementsUI() override;
    std::optional<std::string> SignOut() override;
    // What was reported and kept: every score, best first; the highest progress of each.
    std::vector<LeaderboardScore> Scores(std::string_view leaderboardID) const override;
    std::vector<AchievementProgress> Achievements() const override;

private:
    std::vector<Done> _waiting;
    std::vector<SignIn> _signIns;
    std::vector<ScoreReport> _scores;
    std::vector<ProgressReport> _progress;
    std::vector<ScoreReport> _keptScores;
    std::vector<ProgressReport> _keptProgress;
    std::vector<std::string> _leaderboardsShown;
    std::string _name = "player";
    int _achievementsShown = 0;
    int _activateCount = 0;
    int _signOuts = 0;
    bool _signedIn = false;
    bool _failSignIn = false;
    bool _signInAtOnce = true;
    bool _failRequests = false;
};

}  // namespace platform
