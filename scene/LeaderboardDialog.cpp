/*
 * Builds the leaderboard panel: a player line with a sign-out button, two tabs, and below them a
 * page of best incomes and a page of awards. The widgets are made once and pointers to them are
 * stored in the LeaderboardDialog, while ranks, amounts and dates stay blank here.
 * BuildLeaderboardDialog sets the colours and handlers, then has the two page builders fill nodes
 * that lie on top of each other, and leaves the scores page showing. The button handlers call the
 * screen's ButtonClicked before they pass the press to the dialog.
 */
#include "game/services/LeaderboardDialog.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/PersistData.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/AchievementUI.h"
#include "game/services/GoogleGameCenter.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {

namespace pal = ui::palette;
using K = game::GameConstants;

constexpr engine::Vec2 kSize = {660, 1060};
constexpr size_t kScoreRows = 10;
constexpr float kScoreRowHeight = 62.0f;
constexpr float kAwardRowHeight = 96.0f;
constexpr float kPageTop = -266.0f;  // below the tabs, in the content's frame

// Returns the button's Image instead of the button, because the dialog keeps its tabs as images
// next to the tabOn and tabOff colours. Both tabs start in CreamDark, which is also tabOff, so
// neither looks chosen until one is repainted. At x -150 and 150, a width of 296 leaves a gap of 4
// between them.
engine::Image* TabButton(engine::GameObject* content, std::string_view name, float x, std::string_view key,
                         std::function<void()> pressed) {
    auto* b = ui::MakeButton(content, {.name = name,
                                       .key = key,
                                       .at = {x, -324},
                                       .size = {296, ui::kMinTapSize},
                                       .color = pal::CreamDark,
                                       .textColor = pal::Ink,
                                       .fontSize = 28});
    Bind(b, std::move(pressed));
    return b->GetComponent<engine::Image>();
}

// Makes the full set of rows up front, so that showing scores later needs no new widgets. Index 0
// of scoreRows is the top place, named "Score1". Rows are appended, so a second call for the same
// dialog would leave twenty entries.
void BuildScoresPage(engine::GameObject* page, game::LeaderboardDialog* dialog) {
    ui::Label(page, {.name = "Heading",
                     .key = K::LEADERBOARD_DIA_INCOME,
                     .at = {0, kPageTop + 36},
                     .size = {560, 48},
                     .fontSize = 30,
                     .color = pal::MeadowDark,
                     .bold = true});
    // With kPageTop at -266 the first row is centred at -170 and the tenth at -170 + 9 * 62 = 388.
    // Panels 56 high on a step of 62 leave 6 between rows.
    const float first = kPageTop + 96;
    for (size_t i = 0; i < kScoreRows; ++i) {
        // The top row gets a translucent gold. After it, odd indexes are Cream and even ones
        // CreamDark, so neighbouring rows differ.
        auto* face = ui::Panel(
            page, {.name = fmt::format("Score{}", i + 1),
                   .at = {0, first + kScoreRowHeight * static_cast<float>(i)},
                   .size = {590, kScoreRowHeight - 6},
                   .color = i == 0 ? pal::Gold.WithAlpha(110) : (i % 2 ? pal::Cream : pal::CreamDark),
                   .radius = 14.0f});
        engine::GameObject* row = face->gameObject();
        game::LeaderboardDialog::ScoreRow r;
        r.row = row;
        r.rank =
            ui::Label(row, {.name = "Rank", .at = {-248, 0}, .size = {82, 48}, .fontSize = 28, .bold = true});
        // The longest amounts take two lines.
        r.value = ui::Label(row, {.name = "Value",
                                  .at = {-30, 0},
                                  .size = {336, 56},
                                  .fontSize = 28,
                                  .color = pal::GoldDark,
                                  .align = engine::TextAlign::Left,
                                  .bold = true});
        r.date = ui::Label(row, {.name = "Date",
                                 .at = {212, 0},
                                 .size = {150, 48},
                                 .fontSize = 26,
                                 .color = pal::InkSoft,
                                 .align = engine::TextAlign::Right});
        r.value->SetWrap(true);
        // Rows start hidden so that unused places show no blank strips. Whatever fills a row must
        // also activate it.
        row->SetActive(false);
        dialog->scoreRows.push_back(r);
    }
    // This text starts active, unlike the rows, and overlaps their area (y -20 to 140), so it has
    // to be switched off once rows are shown.
    auto* empty = ui::Label(page, {.name = "EmptyText",
                                   .key = K::LEADERBOARD_DIA_EMPTY,
                                   .at = {0, 60},
                                   .size = {520, 160},
                                   .fontSize = 30,
                                   .color = pal::InkSoft});
    empty->SetWrap(true);
    dialog->emptyText = empty;
}

// Joins two lists: the play-games design says which awards appear and in what order, and the
// persist data holds their live handlers. The handlers must be in c.persist before this runs,
// since one added later gets no row.
void BuildAwardsPage(const DialogContext& c, engine::GameObject* page, game::LeaderboardDialog* dialog) {
    dialog->awardsCount = ui::Label(page, {.name = "Count",
                                           .at = {0, kPageTop + 36},
                                           .size = {560, 48},
                                           .fontSize = 30,
                                           .color = pal::MeadowDark,
                                           .bold = true});
    // The awards the registration names, in the designer's order, each with its live record.
    struct Listed {
        std::string id;
        engine::Ref<game::AchievementHandler> handler;
    };
    std::vector<Listed> listed;
    for (const auto& award : game::GoogleGameCenter::Design().achievements) {
        game::AchievementHandler* found = nullptr;
        // Empty refs are passed over. The search doesn't stop at a match, so if two handlers had
        // the same AchievementID, the later one would be used.
        for (const auto& ref : c.persist->AchievementHandler)
            if (game::AchievementHandler* h = ref.Get();
                h && h->AchievmentInfo->AchievementID == award.AchievementID)
                found = h;
        if (!found) {
            // An award without a handler is logged and left out, and the rest of the list is still
            // built.
            engine::Debug::LogWarning("Leaderboard: the play-games award {} ({}) names no award of the game",
                                      award.AchievementID, award.id);
            continue;
        }
        listed.push_back({award.id, found});
    }
    // The list's view runs from y -194 down to 470, so it is 664 high with its centre at 138. Six
    // awards (576) fit in it; seven (672) are taller than the view.
    const float top = kPageTop + 72;
    const engine::Vec2 size = {600, 470 - top};
    // Counts the matched awards, not the registered ones, so a skipped award leaves no gap: five
    // registered with one unmatched give 4 * 96 = 384. This is why the matching is finished before
    // the first row is made.
    const float listHeight = kAwardRowHeight * static_cast<float>(listed.size());
    auto* list = ScrollList(page, "AwardList", {0, top + size.y * 0.5f}, size, listHeight);
    for (size_t i = 0; i < listed.size(); ++i) {
        auto* face = ui::Panel(list, {.name = fmt::format("Award{}", i + 1),
                                      .at = {0, RowY(i, kAwardRowHeight, listHeight)},
                                      .size = {588, kAwardRowHeight - 8},
                                      .color = pal::CreamDark,
                                      .radius = 14.0f});
        engine::GameObject* row = face->gameObject();
        game::LeaderboardDialog::AwardRow r;
        r.id = listed[i].id;
        // A function instead of a string, so the text is worked out from the handler's info at the
        // time of the call. The ref is looked up again each time, and a handler that is gone gives
        // an empty name.
        r.name = [handler = listed[i].handler] {
            const game::AchievementHandler* h = handler.Get();
            return h ? game::AchievementUI::InfoText(*h->AchievmentInfo) : std::string();
        };
        r.face = face;
        // The lock and the trophy are both centred at x -258 and both start active, so one of them
        // has to be hidden to suit the award's state.
        auto* lock = ui::Picture(row, {.name = "Lock",
                                       .sprite = ui::art::Lock,
                                       .at = {-258, 0},
                                       .size = {40, 40},
                                       .fallback = pal::Grey});
        r.lock = lock->gameObject();
        auto* trophy = ui::Picture(row, {.name = "Trophy",
                                         .sprite = ui::art::Trophy,
                                         .at = {-258, 0},
                                         .size = {44, 44},
                                         .fallback = pal::Gold});
        r.trophy = trophy->gameObject();
        r.nameText = ui::Label(row, {.name = "Name",
                                     .at = {-38, 0},
                                     .size = {364, 80},
                                     .fontSize = 26,
                                     .align = engine::TextAlign::Left});
        r.nameText->SetWrap(true);
        r.date = ui::Label(row, {.name = "Date",
                                 .at = {214, 0},
                                 .size = {152, 48},
                                 .fontSize = 24,
                                 .color = pal::InkSoft,
                                 .align = engine::TextAlign::Right});
        dialog->awardRows.push_back(std::move(r));
    }
}

}  // namespace

void BuildLeaderboardDialog(const DialogContext& c) {
    auto d = StateDialog<game::LeaderboardDialog>(c, game::State::LeaderboardPanel, K::LEADERBOARD_DIA_TITLE,
                                                  kSize);
    game::LeaderboardDialog* dialog = d.dialog;
    game::GameUI* screen = c.screen;
    dialog->open = [screen] { screen->ShowState(game::State::LeaderboardPanel); };
    dialog->tabOn = pal::Gold;
    dialog->tabOff = pal::CreamDark;
    dialog->unlockedFace = pal::MeadowLight;
    dialog->lockedFace = pal::CreamDark;
    engine::GameObject* content = d.parts.content;

    auto* player = ui::Label(content, {.name = "PlayerText",
                                       .at = {-100, -420},
                                       .size = {400, 84},
                                       .fontSize = 28,
                                       .align = engine::TextAlign::Left,
                                       .bold = true});
    player->SetWrap(true);  // a long name takes a second line
    dialog->playerText = player;
    auto* signOut = ui::MakeButton(content, {.name = "SignOutButton",
                                             .key = K::LEADERBOARD_DIA_SIGNOUT,
                                             .at = {200, -420},
                                             .size = {210, ui::kMinTapSize},
                                             .color = pal::Berry});
    // The handlers hold screen and dialog as bare pointers, so both must live for as long as the
    // buttons can be pressed.
    Bind(signOut, [screen, dialog] {
        screen->ButtonClicked();
        dialog->SignOutPressed();
    });
    dialog->scoresTab = TabButton(content, "ScoresTab", -150, K::LEADERBOARD_DIA_BEST, [screen, dialog] {
        screen->ButtonClicked();
        dialog->ScoresTabPressed();
    });
    dialog->awardsTab = TabButton(content, "AwardsTab", 150, K::LEADERBOARD_DIA_AWARDS, [screen, dialog] {
        screen->ButtonClicked();
        dialog->AwardsTabPressed();
    });

    // Both pages have the content's size and centre, so an offset such as kPageTop means the same
    // place on a page as in the content itself.
    auto* scores = ui::Node(content, "ScoresPage", {0, 0}, content->transform.size);
    BuildScoresPage(scores, dialog);
    dialog->scoresPage = scores;
    auto* awards = ui::Node(content, "AwardsPage", {0, 0}, content->transform.size);
    BuildAwardsPage(c, awards, dialog);
    // Leaves the scores page as the one in view when the dialog is first shown.
    awards->SetActive(false);
    dialog->awardsPage = awards;
}

}  // namespace scene
