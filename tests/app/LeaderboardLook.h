#pragma once
// The leaderboard as a player who has played for some days sees it: the desktop's play-games
// service over the scene's data folder, as the desktop user "meadow", on a fixed calendar, with
// ten best incomes on the board and a few awards unlocked, opened from the menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Services.h"
#include "game/services/GoogleGameCenter.h"
#include "platform/DesktopPlayGames.h"
#include "platform/MainThreadQueue.h"
#include "tests/app/LookScene.h"

namespace app::testing {

inline constexpr int64_t kFirstDay = 1796083200;  // 2026-12-01 00:00 UTC, some weeks before the scene's day

// The service, set on engine::Services for the rest of the test; its clock steps a day a report.
// Eight scores are on the board before the press adds its own.
inline std::shared_ptr<platform::DesktopPlayGames> DesktopPlayer(LookScene& s, bool signedIn,
                                                                 std::string name = "meadow") {
    auto day = std::make_shared<int64_t>(kFirstDay);
    platform::DesktopPlayGames::Options o;
    o.userName = [name] { return std::optional<std::string>(name); };
    o.now = [day] { return *day += 86400; };
    auto service = std::make_shared<platform::DesktopPlayGames>(s.data.Path(), o);
    engine::Services::Set<platform::PlayGamesService>(service);
    if (!signedIn) return service;
    service->Authenticate(platform::SignIn::Interactive, {});
    const std::string board = game::GoogleGameCenter::leaderboard_earnings_per_second();
    for (double score : {2.3e15, 5.6e9, 78000.0, 9.1e13, 3.4e7, 7.8e11, 4.5e17, 12.0})
        service->ReportScore(static_cast<int64_t>(score), board, {});
    for (int award : {1, 2, 4, 5, 9}) game::GoogleGameCenter::ReportAward(award);
    platform::MainThreadQueue::Drain();
    return service;
}

// The menu's leaderboard item, as a player presses it.
inline void PressLeaderboard(LookScene& s) {
    s.Click("GameUI/TopBar/MenuButton");
    s.Seconds(1.0);
    s.Click("GameUI/DialogPanels/MenuPopup/Content/LeaderboardItem");
    platform::MainThreadQueue::Drain();
    s.Seconds(1.0);
}

}  // namespace app::testing
