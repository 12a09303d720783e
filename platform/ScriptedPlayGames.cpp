/*
 * Plays a play-games service from memory. Reports enter a request log and, while signed in and not
 * failing, a kept list from which Scores and Achievements are worked out. Sign-in callbacks queue
 * until FinishSignIn answers them together, which Authenticate triggers itself by default.
 */
#include "platform/ScriptedPlayGames.h"

#include <algorithm>
#include <utility>

#include "engine/Services.h"

namespace platform {

void ScriptedPlayGames::Authenticate(SignIn how, Done done) {
    _signIns.push_back(how);
    // An empty callback becomes one that does nothing, so the request still counts as waiting and
    // can be called without a check.
    _waiting.push_back(done ? std::move(done) : [](bool) {});
    if (_signInAtOnce) FinishSignIn();
}

bool ScriptedPlayGames::FinishSignIn() {
    if (_waiting.empty()) return false;
    // A failing sign-in does not clear the flag, so a player already signed in is still answered
    // true.
    if (!_failSignIn) _signedIn = true;
    // The queue is emptied before the callbacks run, so one that calls Authenticate again does not
    // change the list being walked.
    for (Done& done : std::exchange(_waiting, {})) done(_signedIn);
    return true;
}

void ScriptedPlayGames::ReportScore(int64_t score, std::string_view leaderboardID, Done done) {
    _scores.push_back({std::string(leaderboardID), score});
    const bool ok = _signedIn && !_failRequests;
    if (ok) _keptScores.push_back(_scores.back());
    if (done) done(ok);
}

void ScriptedPlayGames::ReportProgress(std::string_view achievementID, double percent, Done done) {
    _progress.push_back({std::string(achievementID), percent});
    const bool ok = _signedIn && !_failRequests;
    if (ok) _keptProgress.push_back(_progress.back());
    if (done) done(ok);
}

bool ScriptedPlayGames::ShowLeaderboardUI(std::string_view leaderboardID) {
    if (!_signedIn || _failRequests) return false;
    _leaderboardsShown.emplace_back(leaderboardID);
    auto* presenter = engine::Services::Get<PlayGamesPresenter>();
    // Without a presenter the screen counts as shown. With one, its answer is returned, but the
    // request is recorded even if it declines.
    return !presenter || presenter->PresentLeaderboard(leaderboardID);
}

bool ScriptedPlayGames::ShowAchievementsUI() {
    if (!_signedIn || _failRequests) return false;
    ++_achievementsShown;
    auto* presenter = engine::Services::Get<PlayGamesPresenter>();
    return !presenter || presenter->PresentAchievements();
}

std::optional<std::string> ScriptedPlayGames::SignOut() {
    ++_signOuts;
    if (_failRequests) return "scripted sign-out failure";
    _signedIn = false;
    return std::nullopt;
}

std::vector<LeaderboardScore> ScriptedPlayGames::Scores(std::string_view leaderboardID) const {
    std::vector<LeaderboardScore> out;
    for (const auto& r : _keptScores)
        if (r.leaderboardID == leaderboardID) out.push_back({r.score, 0});
    std::sort(out.begin(), out.end(),
              [](const LeaderboardScore& a, const LeaderboardScore& b) { return a.value > b.value; });
    return out;
}

std::vector<AchievementProgress> ScriptedPlayGames::Achievements() const {
    std::vector<AchievementProgress> out;
    for (const auto& r : _keptProgress) {
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const AchievementProgress& a) { return a.id == r.achievementID; });
        // Reports of 40 and then 25 for one achievement leave a single entry at 40, placed where
        // it was first reported.
        if (it == out.end())
            out.push_back({r.achievementID, r.percent, 0});
        else
            it->percent = std::max(it->percent, r.percent);
    }
    return out;
}

}  // namespace platform
