#pragma once
// The desktop play-games service's screens, as one dialog of the game's own: who is signed in,
// with a sign-out; a page of the player's best incomes per second with their dates; and a page
// of the achievements, unlocked ones with the date. The service's "show" calls open it at one
// page or the other, and its two tabs ask the facade for the other page, so the page always
// shows what the service holds.
//
// It is the PlayGamesPresenter on engine::Services from its making to its end.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogPanel.h"
#include "platform/PlayGamesService.h"

namespace game {

class LeaderboardDialog : public DialogPanel, public platform::PlayGamesPresenter {
public:
    enum class Page { Scores, Awards };

    struct ScoreRow {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::Text> rank;
        engine::Ref<engine::Text> value;
        engine::Ref<engine::Text> date;
    };
    struct AwardRow {
        std::string id;                     // the service's identifier
        std::function<std::string()> name;  // what the award asks, in the player's language
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> date;
        engine::Ref<engine::GameObject> lock;    // while it is locked
        engine::Ref<engine::GameObject> trophy;  // once it is unlocked
    };

    LeaderboardDialog();
    ~LeaderboardDialog() override;

    // What the builder sets: the way the main screen opens it (through its dialog state), and
    // the dialog's parts.
    std::function<void()> open;
    engine::Ref<engine::Text> playerText;
    engine::Ref<engine::GameObject> scoresPage;
    engine::Ref<engine::GameObject> awardsPage;
    engine::Ref<engine::Image> scoresTab;
    engine::Ref<engine::Image> awardsTab;
    engine::Ref<engine::Text> emptyText;
    engine::Ref<engine::Text> awardsCount;
    std::vector<ScoreRow> scoreRows;  // best first
    std::vector<AwardRow> awardRows;
    // The faces of the tab shown and of the other one; of an unlocked award and a locked one.
    engine::Color tabOn, tabOff, unlockedFace, lockedFace;

    // PlayGamesPresenter
    bool PresentLeaderboard(std::string_view leaderboardID) override;
    bool PresentAchievements() override;

    // The dialog's controls.
    void ScoresTabPressed();
    void AwardsTabPressed();
    void SignOutPressed();

    void Opened() override;
    Page CurrentPage() const { return _page; }
    const std::string& Leaderboard() const { return _leaderboard; }
    // Writes what the service holds into the open page.
    void Refresh();

    // A date as the dialog shows it, the same in every language ("2027-01-01"), in the time zone
    // of the game's clock.
    static std::string DateText(int64_t secondsSinceEpoch);

private:
    bool Present(Page page);
    void RefreshScores(const platform::PlayGamesService& service);
    void RefreshAwards(const platform::PlayGamesService& service);
    Page _page = Page::Scores;
    std::string _leaderboard;
};

}  // namespace game
