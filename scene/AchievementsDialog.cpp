/*
 * Builds the achievements dialog: a scrolling list with one row for each achievement in the
 * designer data. Each row carries a handler, which holds the design, and an AchievementUI, which
 * is given the labels, button, badge and effect it works on. The handlers are also added to the
 * persisted data in row order. Button, badge and effect start hidden, and a tap on the button goes
 * to CollectAchievement.
 */
#include "game/screen/AchievementsDialog.h"

#include <fmt/format.h>

#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/TextKey.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/AchievementUI.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {

namespace pal = ui::palette;
using K = game::GameConstants;

// The step from one row to the next, gap included: the panel itself is 180 - 12 = 168 high.
constexpr float kRowHeight = 180.0f;
constexpr float kRowGap = 12.0f;

// Positions inside the row are measured from its centre, so x runs from -width/2 to width/2 and a
// negative y lies above the middle.
engine::GameObject* BuildAchievementRow(engine::GameObject* list, const game::AchievementModel& design,
                                        size_t index, engine::Vec2 at, float width) {
    auto* panel = ui::Panel(list, {.name = fmt::format("Achievement{}", index + 1),
                                   .at = at,
                                   .size = {width, kRowHeight - kRowGap},
                                   .color = pal::CreamDark});
    engine::GameObject* row = panel->gameObject();
    // The design is written through AchievmentInfo, so that must already point to an object when
    // AddComponent returns.
    auto* handler = row->AddComponent<game::AchievementHandler>();
    *handler->AchievmentInfo = design;
    auto* r = row->AddComponent<game::AchievementUI>();

    const float left = -width * 0.5f;
    r->_infoText = ui::Label(row, {.name = "InfoText",
                                   .at = {left + 200, -40},
                                   .size = {370, 60},
                                   .fontSize = 28,
                                   .align = engine::TextAlign::Left,
                                   .bold = true});
    r->_infoText->SetWrap(true);

    // The reward: its picture and amount (two lines for the longest). The amount of a cash row is
    // the scene's text.
    const bool gems = design.RType == game::RewardType::Gems;
    // The icon spans left + 20 to left + 60 and the amount starts at left + 70, so a wider icon
    // needs the label moved as well.
    auto* icon = ui::Panel(row, {.name = "RewardIcon",
                                 .at = {left + 40, 38},
                                 .size = {40, 40},
                                 .color = gems ? pal::Violet : pal::Gold,
                                 .radius = 8.0f});
    icon->sprite = gems ? "art/ui/gem" : "art/ui/cash";
    icon->raycastTarget = false;
    // The text of a gem row is left empty here; a cash row gets its formatted amount at once.
    r->_rewardText = ui::Label(row, {.name = "RewardText",
                                     .text = gems ? "" : game::MoneyFormat::Default(design.CashReward),
                                     .at = {left + 250, 38},
                                     .size = {360, 64},
                                     .fontSize = 28,
                                     .color = gems ? pal::Violet : pal::GoldDark,
                                     .align = engine::TextAlign::Left});
    r->_rewardText->SetWrap(true);
    r->_stats = ui::Node(row, "Stats", {left + 200, 38}, {0, 0});

    // 170 wide and centred 95 from the right edge, which leaves a margin of 10. The badge below
    // uses the same centre, so the two should not be shown together.
    auto* collect = ui::MakeButton(
        row,
        {.name = "CollectButton", .at = {width * 0.5f - 95, 0}, .size = {170, 88}, .color = pal::Meadow});
    game::TextKey::Show(ui::ButtonLabel(collect), K::ACHIEVEMENTS_DIA_COLLECT);
    collect->gameObject()->SetActive(false);
    r->_collect = collect;
    // The callback holds a Ref rather than the raw pointer: once the component is gone, Get gives
    // null and a tap does nothing.
    const engine::Ref<game::AchievementUI> self(r);
    Bind(collect, [self] {
        if (game::AchievementUI* ui = self.Get()) ui->CollectAchievement();
    });

    auto* badge = ui::Panel(row, {.name = "CollectedBadge",
                                  .at = {width * 0.5f - 95, 0},
                                  .size = {170, 64},
                                  .color = pal::MeadowLight,
                                  .radius = 32.0f});
    game::TextKey::Show(
        ui::Label(
            badge->gameObject(),
            {.name = "Text", .size = {160, 56}, .fontSize = 26, .color = pal::MeadowDark, .bold = true}),
        K::ACHIEVEMENTS_DIA_COLLECTED);
    badge->gameObject()->SetActive(false);
    r->_collected = badge->gameObject();

    // Shown for a moment when the reward is paid.
    auto* glow = ui::Panel(
        row,
        {.name = "RewardEffect", .size = {width, kRowHeight - kRowGap}, .color = pal::Gold.WithAlpha(90)});
    // The effect covers the whole row, so it must not take taps or it would block the Collect
    // button while it shows.
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    r->_achievementAnimaiton = glow->gameObject();
    return row;
}

}  // namespace

void BuildAchievementsDialog(const DialogContext& c) {
    auto d = StateDialog<game::AchievementsDialog>(c, game::State::AchievementsPanel,
                                                   K::ACHIEVEMENTS_DIA_TITLE, {660, 1060});
    const auto& rows = c.data->Achievements;
    const engine::Vec2 size = d.parts.content->transform.size;
    // Whole row steps, so the height follows the data: 10 achievements give 1800, none gives 0.
    const float listHeight = kRowHeight * static_cast<float>(rows.size());
    auto* list = ScrollList(d.parts.content, "AchievementList", {0, 0}, size, listHeight);
    d.dialog->list = list;
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* row =
            BuildAchievementRow(list, rows[i], i, {0, RowY(i, kRowHeight, listHeight)}, size.x - 16);
        // Appended in the order of the designer data, so the handlers added here follow the same
        // order as the rows. Nothing is cleared first.
        c.persist->AchievementHandler.push_back(row->GetComponent<game::AchievementHandler>());
    }
}

}  // namespace scene
