/*
 * Builds the achievements dialog: a titled frame tied to one game state, holding a scrolling list
 * with a row for each achievement in the designer data. Each row object carries an
 * AchievementHandler with its own record of the design and an AchievementUI whose labels, button,
 * badge and glow are filled in here. The collect button, the badge and the glow start hidden, and
 * the info text starts empty. As each row is finished its handler is appended to the persist data,
 * so handlers are added in the order of the design rows.
 */
#include "game/screen/AchievementsDialog.h"

#include <fmt/format.h>

#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/AchievementUI.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {

namespace pal = ui::palette;
using K = game::GameConstants;

// Distance from one row to the next. The visible panel is kRowGap shorter, 180 - 12 = 168, and the
// rest is the space between rows.
constexpr float kRowHeight = 180.0f;
constexpr float kRowGap = 12.0f;

engine::GameObject* BuildAchievementRow(game::AchievementsDialog* dialog, engine::GameObject* list,
                                        const game::AchievementModel& design, size_t index, engine::Vec2 at,
                                        float width) {
    auto* panel = ui::Panel(list, fmt::format("Achievement{}", index + 1), at, {width, kRowHeight - kRowGap},
                            pal::CreamDark, 18.0f);
    engine::GameObject* row = panel->gameObject();
    // The design is assigned through AchievmentInfo, so the handler must already own a record when
    // AddComponent returns.
    auto* handler = row->AddComponent<game::AchievementHandler>();
    *handler->AchievmentInfo = design;
    auto* r = row->AddComponent<game::AchievementUI>();

    // Positions are measured from the row's centre, so this is its left edge. The reward icon
    // covers left + 20 to left + 60 and the reward text starts at left + 70, leaving 10 between
    // them.
    const float left = -width * 0.5f;
    r->_infoText = ui::Label(row, "InfoText", "", {left + 200, -40}, {370, 60}, 28, pal::Ink,
                             engine::TextAlign::Left, true);
    r->_infoText->SetWrap(true);

    // The reward: its picture and amount (two lines for the longest). The amount of a cash row is
    // the scene's text.
    const bool gems = design.RType == game::RewardType::Gems;
    auto* icon =
        ui::Panel(row, "RewardIcon", {left + 40, 38}, {40, 40}, gems ? pal::Violet : pal::Gold, 8.0f);
    icon->sprite = gems ? "art/ui/gem" : "art/ui/cash";
    icon->raycastTarget = false;
    r->_rewardText = ui::Label(row, "RewardText", gems ? "" : game::MoneyFormat::Default(design.CashReward),
                               {left + 250, 38}, {360, 64}, 28, gems ? pal::Violet : pal::GoldDark,
                               engine::TextAlign::Left);
    r->_rewardText->SetWrap(true);
    r->_stats = ui::Node(row, "Stats", {left + 200, 38}, {0, 0});

    auto* collect = ui::MakeButton(row, "CollectButton", "", {width * 0.5f - 95, 0}, {170, 88}, pal::Meadow,
                                   pal::White, 28);
    dialog->Localise(ui::ButtonLabel(collect), K::ACHIEVEMENTS_DIA_COLLECT);
    // The badge below is centred on the same spot, so the button and the badge are meant to be
    // shown one at a time.
    collect->gameObject()->SetActive(false);
    r->_collect = collect;
    // The click callback keeps a Ref and asks it at each click, so a click that finds no component
    // does nothing.
    const engine::Ref<game::AchievementUI> self(r);
    Bind(collect, [self] {
        if (game::AchievementUI* ui = self.Get()) ui->CollectAchievement();
    });

    auto* badge =
        ui::Panel(row, "CollectedBadge", {width * 0.5f - 95, 0}, {170, 64}, pal::MeadowLight, 32.0f);
    dialog->Localise(ui::Label(badge->gameObject(), "Text", "", {0, 0}, {160, 56}, 26, pal::MeadowDark,
                               engine::TextAlign::Center, true),
                     K::ACHIEVEMENTS_DIA_COLLECTED);
    badge->gameObject()->SetActive(false);
    r->_collected = badge->gameObject();

    // Shown for a moment when the reward is paid.
    auto* glow =
        ui::Panel(row, "RewardEffect", {0, 0}, {width, kRowHeight - kRowGap}, pal::Gold.WithAlpha(90), 18.0f);
    // The glow covers the whole row and is added after the button, so as a pointer target it could
    // take the button's taps while it shows.
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    r->_achievementAnimaiton = glow->gameObject();
    return row;
}

}  // namespace

void BuildAchievementsDialog(const DialogContext& c) {
    auto d = KeyedStateDialog<game::AchievementsDialog>(c, game::State::AchievementsPanel,
                                                        K::ACHIEVEMENTS_DIA_TITLE, {660, 1060});
    const auto& rows = c.data->Achievements;
    const engine::Vec2 size = d.parts.content->transform.size;
    // Ten achievements give a list 1800 high; with none the height is 0 and the loop adds nothing.
    const float listHeight = kRowHeight * static_cast<float>(rows.size());
    auto* list = ScrollList(d.parts.content, "AchievementList", {0, 0}, size, listHeight);
    d.dialog->list = list;
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* row = BuildAchievementRow(d.dialog, list, rows[i], i,
                                                      {0, RowY(i, kRowHeight, listHeight)}, size.x - 16);
        // Entries are added without clearing the list, so position i matches design row i only
        // when the list was empty before.
        c.persist->AchievementHandler.push_back(row->GetComponent<game::AchievementHandler>());
    }
}

}  // namespace scene
