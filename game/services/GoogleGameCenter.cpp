/*
 * Passes the game's requests to the play-games service, which is looked up again at every use.
 * Scores, the leaderboard and achievements go through WhenSignedIn, which may run them only once a
 * sign-in has answered, so they copy their identifiers into the lambdas. Outcomes end as log
 * lines, except that beginSignIn and signOut can also tell a callback. Awards are first translated
 * from the game's number to the service's identifier by the stored design.
 */
#include "game/services/GoogleGameCenter.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/PlayGamesService.h"

namespace game {
namespace {

platform::PlayGamesService* Service() {
    return engine::Services::Get<platform::PlayGamesService>();
}

// The shared shape of the requests: run at once for a signed-in player; otherwise sign in
// quietly first, and on a failure log the request's own line and stop.
void WhenSignedIn(std::function<void()> request, std::function<void()> failed) {
    platform::PlayGamesService* service = Service();
    if (service && service->IsAuthenticated()) {
        request();
        return;
    }
    // With no service there is nothing to sign in to, so the request fails at once.
    if (!service) {
        failed();
        return;
    }
    // Both functions move into the callback because the answer may come after this function has
    // returned.
    service->Authenticate(platform::SignIn::Silent,
                          [request = std::move(request), failed = std::move(failed)](bool ok) {
                              // The service is looked up again, as it may have gone while the
                              // sign-in ran. The requests use Service() without a null test and
                              // rely on this check and the one above.
                              if (ok && Service()) {
                                  request();
                              } else {
                                  failed();
                              }
                          });
}

}  // namespace

void GoogleGameCenter::SetDesign(PlayGamesDesign design) {
    engine::Services::Set<PlayGamesDesign>(std::make_shared<PlayGamesDesign>(std::move(design)));
}

// The reference points into the registered design, so do not keep it across a SetDesign, which
// puts another object in its place.
const PlayGamesDesign& GoogleGameCenter::Design() {
    // Static, so that a reference can be returned even when no design was set.
    static const PlayGamesDesign defaults;
    const PlayGamesDesign* design = engine::Services::Get<PlayGamesDesign>();
    return design ? *design : defaults;
}

std::string GoogleGameCenter::leaderboard_earnings_per_second() {
    return Design().leaderboard_earnings_per_second;
}

void GoogleGameCenter::Log(std::string_view msg) {
    engine::Debug::Log("GoogleGameCenter::{}", msg);
}

void GoogleGameCenter::Activate() {
    if (platform::PlayGamesService* service = Service()) {
        service->Activate();
    } else {
        Log("no play-games service on this build");
    }
}

bool GoogleGameCenter::isSignedIn() {
    platform::PlayGamesService* service = Service();
    return service && service->IsAuthenticated();
}

std::string GoogleGameCenter::PlayerName() {
    platform::PlayGamesService* service = Service();
    return service ? service->PlayerName() : std::string();
}

void GoogleGameCenter::beginSignIn(std::function<void(bool)> done) {
    Log("Trying to SignIn...");
    platform::PlayGamesService* service = Service();
    if (service) service->Activate();
    if (service && service->IsAuthenticated()) return;
    const auto answered = [done = std::move(done)](bool ok) {
        Log(ok ? "Signed In..." : "Failed to In...");
        if (done) done(ok);
    };
    // A missing service is answered like a failed sign-in, so `done` hears false.
    if (!service) {
        answered(false);
        return;
    }
    // Interactive, since the player asked for it; WhenSignedIn uses the silent way so that a
    // background report does not interrupt play.
    service->Authenticate(platform::SignIn::Interactive, answered);
}

void GoogleGameCenter::SubmitScore(std::string_view leaderboardID, int64_t score) {
    // The identifier is copied because the caller's view may be gone when a delayed request runs.
    WhenSignedIn(
        [id = std::string(leaderboardID), score] {
            Service()->ReportScore(
                score, id, [](bool ok) { Log(ok ? "Score Submit Success." : "Score Submit Failed."); });
        },
        [] { Log("Score Submit Failed."); });
}

void GoogleGameCenter::showLeaderboard(std::string_view leaderboardid) {
    WhenSignedIn(
        [id = std::string(leaderboardid)] {
            // This call returns its result directly, while ReportScore and ReportProgress answer
            // through a callback.
            if (!Service()->ShowLeaderboardUI(id)) engine::Debug::Log("Failed to Show LeaderBoard");
        },
        [] { engine::Debug::Log("Failed to Show LeaderBoard"); });
}

void GoogleGameCenter::unlockAchievement(std::string_view achievementID) {
    WhenSignedIn(
        [id = std::string(achievementID)] {
            // Progress is a percentage, so 100.0 unlocks the achievement in one step.
            Service()->ReportProgress(id, 100.0, [](bool ok) {
                Log(ok ? "Achievement Unlocked..." : "Achievement Unlocked Failed...");
            });
        },
        [] { Log("Achievement Unlocked Failed..."); });
}

void GoogleGameCenter::showAcievements() {
    WhenSignedIn(
        [] {
            if (!Service()->ShowAchievementsUI()) engine::Debug::Log("Failed to Show Achievements...");
        },
        [] { engine::Debug::Log("Failed to Show Achievements..."); });
}

void GoogleGameCenter::signOut(std::function<void(bool)> done) {
    platform::PlayGamesService* service = Service();
    // Empty means success. A missing service counts as an error, so `done` then hears false.
    std::optional<std::string> error;
    if (!service) {
        error = "no play-games service";
    } else {
        error = service->SignOut();
    }
    if (error) Log("Error While SignOuT " + *error);
    if (done) done(!error);
}

int64_t GoogleGameCenter::ScoreOf(double perSecond) {
    // Taken first because every comparison with NaN is false: it would pass both range tests and
    // reach the cast, which is undefined for it.
    if (std::isnan(perSecond)) return 0;
    // 2^63 is the first double past the largest 64-bit integer; converting it or anything
    // beyond is undefined, so the ends are taken before the cut.
    constexpr double kPast = 9223372036854775808.0;
    if (perSecond >= kPast) return std::numeric_limits<int64_t>::max();
    // Strictly less, because -2^63 itself fits the type. Within the range 12.9 becomes 12 and
    // -12.9 becomes -12.
    if (perSecond < -kPast) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(perSecond);
}

void GoogleGameCenter::ReportAward(int32_t achievementID) {
    // The view points into the design; unlockAchievement copies it before any waiting starts.
    const std::optional<std::string_view> id = Design().IdOf(achievementID);
    if (!id) {
        Log(fmt::format("the award {} has no play-games identifier; it is not reported", achievementID));
        return;
    }
    unlockAchievement(*id);
}

}  // namespace game
