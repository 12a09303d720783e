/*
 * Registers itself as the play-games presenter and fills one of two pages, scores or awards, from
 * what the service returns. A present call stores the page first, then either refreshes an open
 * dialog or runs the `open` callback, which leads through Opened to Refresh. Refresh reads `_page`
 * and `_leaderboard`, so both must be set before it runs. The tabs don't change `_page`
 * themselves; they go through GoogleGameCenter.
 */
#include "game/services/LeaderboardDialog.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Services.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyFormat.h"
#include "game/locale/EnglishTexts.h"
#include "game/locale/TextKey.h"
#include "game/services/GoogleGameCenter.h"
#include "game/ui/OpenStack.h"
#include "platform/DeviceHelper.h"

namespace game {
namespace {

using K = GameConstants;

// An empty reference is skipped, so a part the builder left out does no harm, and an unchanged
// state causes no second SetActive call.
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.Get(); g && g->activeSelf() != active) g->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& t, std::string_view text) {
    if (engine::Text* p = t.Get(); p && p->text() != text) p->SetText(text);
}

void Toast(std::string_view text) {
    if (auto* device = engine::Services::Get<platform::DeviceHelper>()) device->ShowToast(text);
}

}  // namespace

LeaderboardDialog::LeaderboardDialog() {
    engine::Services::Refer<platform::PlayGamesPresenter>(*this);
}

LeaderboardDialog::~LeaderboardDialog() {
    engine::Services::ResetIf<platform::PlayGamesPresenter>(this);
}

std::string LeaderboardDialog::DateText(int64_t secondsSinceEpoch) {
    // Dividing the tick limit first gives a bound in seconds, so the multiplication below can't
    // overflow. The two days (2 * 86400 seconds) held back leave room for the time zone offset. A
    // negative time becomes 0.
    constexpr int64_t kLatest = DateTime::MaxTicks / DateTime::TicksPerSecond - 2 * 86400;
    const int64_t seconds = std::clamp<int64_t>(secondsSinceEpoch, 0, kLatest);
    const DateTime at =
        DateTime::FromUtcTicks(seconds * DateTime::TicksPerSecond, DateTime::Now().OffsetMinutes);
    // An ISO 8601 text starts with the date as yyyy-mm-dd, which is ten characters.
    return at.ToIso8601().substr(0, 10);
}

bool LeaderboardDialog::PresentLeaderboard(std::string_view leaderboardID) {
    // The temporary string is built before the old value is replaced, so a view into
    // `_leaderboard` itself is still read correctly.
    _leaderboard = std::string(leaderboardID);
    return Present(Page::Scores);
}

bool LeaderboardDialog::PresentAchievements() {
    return Present(Page::Awards);
}

// Answers whether the dialog is showing afterwards: false while it is being destroyed, without an
// `open` callback, or when that callback left it inactive.
bool LeaderboardDialog::Present(Page page) {
    if (IsDestroyRequested()) return false;
    // Set before `open` runs, because Opened refreshes by this value. It stays changed even when
    // opening fails.
    _page = page;
    if (gameObject()->activeSelf()) {
        Refresh();  // already open: the other page
        return true;
    }
    if (!open) return false;
    open();  // through the main screen's state; it calls Opened
    return gameObject()->activeSelf();
}

void LeaderboardDialog::Opened() {
    Refresh();
}

void LeaderboardDialog::ScoresTabPressed() {
    if (_page == Page::Scores) return;
    // `_leaderboard` is empty until a first PresentLeaderboard, for instance when the dialog was
    // first opened at the awards; the earnings board is asked for then.
    GoogleGameCenter::showLeaderboard(
        _leaderboard.empty() ? GoogleGameCenter::leaderboard_earnings_per_second() : _leaderboard);
}

void LeaderboardDialog::AwardsTabPressed() {
    if (_page == Page::Awards) return;
    GoogleGameCenter::showAcievements();
}

void LeaderboardDialog::SignOutPressed() {
    GoogleGameCenter::signOut([this](bool ok) {
        // A failed sign-out only shows the toast and leaves the dialog on its page.
        if (!ok) {
            Toast(LocalisedText(K::LEADERBOARD_DIA_SIGNOUTFAILED));
            return;
        }
        // The service's screens are for a signed-in player only.
        if (gameObject()->activeSelf())
            if (auto* stack = engine::Services::Get<OpenStack>()) stack->CloseTop();
        Toast(LocalisedText(K::LEADERBOARD_DIA_SIGNEDOUT));
    });
}

// The player's name, the page and the tab colours are set even without a service; the rows and
// counts then keep their last contents.
void LeaderboardDialog::Refresh() {
    const platform::PlayGamesService* service = engine::Services::Get<platform::PlayGamesService>();
    if (engine::Text* t = playerText.Get())
        TextKey::Show(t, K::LEADERBOARD_DIA_SIGNEDIN, {TextKey::Arg::Value(GoogleGameCenter::PlayerName())});
    SetActive(scoresPage, _page == Page::Scores);
    SetActive(awardsPage, _page == Page::Awards);
    if (engine::Image* tab = scoresTab.Get()) tab->color = _page == Page::Scores ? tabOn : tabOff;
    if (engine::Image* tab = awardsTab.Get()) tab->color = _page == Page::Awards ? tabOn : tabOff;
    if (!service) return;
    if (_page == Page::Scores) {
        RefreshScores(*service);
    } else {
        RefreshAwards(*service);
    }
}

void LeaderboardDialog::RefreshScores(const platform::PlayGamesService& service) {
    const std::vector<platform::LeaderboardScore> scores = service.Scores(_leaderboard);
    // Rows follow the order the service returns. With three scores and five rows, rows 0 to 2 are
    // filled and ranked 1 to 3, and rows 3 and 4 are hidden. Scores beyond the last row aren't
    // shown.
    for (size_t i = 0; i < scoreRows.size(); ++i) {
        const ScoreRow& row = scoreRows[i];
        const bool shown = i < scores.size();
        SetActive(row.row, shown);
        if (!shown) continue;
        if (engine::Text* rank = row.rank.Get())
            TextKey::Show(rank, K::LEADERBOARD_DIA_RANK, {TextKey::Arg::Value(i + 1)});
        SetText(row.value, MoneyFormat::Default(static_cast<double>(scores[i].value)));
        SetText(row.date, DateText(scores[i].time));
    }
    if (engine::Text* empty = emptyText.Get()) empty->gameObject()->SetActive(scores.empty());
}

void LeaderboardDialog::RefreshAwards(const platform::PlayGamesService& service) {
    const std::vector<platform::AchievementProgress> known = service.Achievements();
    size_t unlocked = 0;
    for (const AwardRow& row : awardRows) {
        // The rows decide what is listed: an award the service doesn't return counts as locked,
        // and one without a row is neither shown nor counted, so the unlocked count can't exceed
        // the number of rows.
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const platform::AchievementProgress& a) { return a.id == row.id; });
        const bool done = it != known.end() && it->Unlocked();
        if (done) ++unlocked;
        if (row.name) SetText(row.nameText, row.name());
        // A locked award gets an empty text so that a date from an earlier refresh doesn't remain.
        SetText(row.date, done ? DateText(it->time) : std::string());
        SetActive(row.lock, !done);
        SetActive(row.trophy, done);
        if (engine::Image* face = row.face.Get()) face->color = done ? unlockedFace : lockedFace;
    }
    if (engine::Text* count = awardsCount.Get())
        TextKey::Show(count, K::LEADERBOARD_DIA_AWARDSCOUNT,
                      {TextKey::Arg::Value(unlocked), TextKey::Arg::Value(awardRows.size())});
}

}  // namespace game
