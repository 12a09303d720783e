/*
 * Builds the scrolling list of upgrades, one row for each business of the context and in the same
 * order. Each row gets a component that holds its business, its labels, its button and the colours
 * for its different looks. The layout is worked out from the width of the dialog's content, while
 * names, descriptions, captions and prices are left unset for the row component.
 */
#include <fmt/format.h>

#include "game/business/BusinessHandler.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/screen/UpgradeRowUI.h"
#include "game/screen/UpgradesDialog.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {
// The step from one row to the next. The panel itself is 12 less, 178 high, which leaves a gap
// between rows.
constexpr float kUpgradeRowHeight = 190.0f;
constexpr float kNameSize = 26.0f;  // one size for every name of the list
constexpr float kPictureSide = 84.0f;
namespace pal = ui::palette;
}  // namespace

void BuildUpgradesDialog(const DialogContext& c) {
    auto d = StateDialog<game::UpgradesDialog>(c, game::State::UpgradePanel,
                                               game::GameConstants::UPGRADES_DIA_TITLE, {700, 1000});
    const engine::Vec2 size = d.parts.content->transform.size;
    // The list is as tall as its rows together: 10 businesses give 1900. With no businesses it is
    // 0 and the loop adds nothing.
    const float contentHeight = kUpgradeRowHeight * static_cast<float>(c.businesses.size());
    auto* list = ScrollList(d.parts.content, "UpgradeList", {0, 0}, size, contentHeight);
    for (size_t i = 0; i < c.businesses.size(); ++i) {
        auto* rowPanel = ui::Panel(list, {.name = fmt::format("Upgrade{}", i + 1),
                                          .at = {0, RowY(i, kUpgradeRowHeight, contentHeight)},
                                          .size = {size.x - 10, kUpgradeRowHeight - 12},
                                          .color = pal::CreamDark});
        engine::GameObject* row = rowPanel->gameObject();
        auto* r = row->AddComponent<game::UpgradeRowUI>();
        r->business = c.businesses[i];
        // The name on top, the business's picture under it beside what the upgrade does; on the
        // right the button says what a press does ("Upgrade" beside the cash icon) over the
        // price, which has a line for the scale word.
        const float rowWidth = size.x - 10;
        constexpr engine::Vec2 kBuy{340, 150};
        constexpr float kGap = 16.0f;
        // Three gaps are taken off: left of the text, between text and button, and right of the
        // button. With a row 690 wide the text gets 690 - 340 - 48 = 302.
        const float textWidth = rowWidth - kBuy.x - 3 * kGap;
        // Positions are measured from the row's centre, so the left edge is minus half the width.
        // A row 690 wide gives -345 + 16 = -329; the name then spans -329 to -27 and the button
        // -11 to 329.
        const float textLeft = -rowWidth * 0.5f + kGap;
        r->nameText = ui::Label(row, {.name = "Name",
                                      .at = {textLeft + textWidth * 0.5f, -62},
                                      .size = {textWidth, 40},
                                      .fontSize = kNameSize,
                                      .align = engine::TextAlign::Left,
                                      .bold = true});
        r->nameText->SetBestFit(false, kNameSize);
        // The icon list is separate from the businesses and may be shorter, so the index is
        // checked before it is read.
        const std::string_view icon = i < c.data->BusinessIcons.size()
                                          ? std::string_view(c.data->BusinessIcons[i])
                                          : std::string_view{};
        ui::Picture(row, {.name = "Picture",
                          .sprite = icon,
                          .at = {textLeft + kPictureSide * 0.5f, 26},
                          .size = {kPictureSide, kPictureSide},
                          .fallback = pal::Gold});
        // What the picture and a gap of 10 leave of the text column: 302 - 84 - 10 = 208 in a row
        // 690 wide, so the description ends where the name does.
        const float descriptionWidth = textWidth - kPictureSide - 10;
        r->descriptionText =
            ui::Label(row, {.name = "Description",
                            .at = {textLeft + kPictureSide + 10 + descriptionWidth * 0.5f, 26},
                            .size = {descriptionWidth, 116},
                            .fontSize = 24,
                            .color = pal::InkSoft,
                            .align = engine::TextAlign::Left});
        r->descriptionText->SetWrap(true);
        auto* buy = ui::MakeButton(row, {.name = "BuyButton",
                                         .at = {rowWidth * 0.5f - kGap - kBuy.x * 0.5f, 0},
                                         .size = kBuy,
                                         .color = pal::Gold,
                                         .textColor = pal::Ink,
                                         .fontSize = 30});
        r->buyButton = buy;
        // Three pairs of face and text colour for the button. The offered pair repeats the colours
        // the button was built with.
        r->offeredFace = pal::Gold;
        r->offeredText = pal::Ink;
        r->fadedFace = pal::Faded;
        r->fadedText = pal::InkDeep;
        r->boughtFace = pal::MeadowDark;
        r->boughtText = pal::White;
        r->captionText =
            ui::Label(buy->gameObject(),
                      {.name = "Caption", .at = {22, -40}, .size = {200, 40}, .fontSize = 28, .bold = true});
        r->currencyIcon = ui::CashIcon(buy->gameObject(), {-100, -40}, 36)->gameObject();
        // The button's own label serves as the price. It moves below the centre to leave the upper
        // part to the caption and the cash icon.
        engine::Text* price = ui::ButtonLabel(buy);
        price->SetBold(false);
        price->transform().localPosition = {0, 22};
        price->transform().size = {kBuy.x - 16, 64};
        r->priceText = ui::ButtonLabel(buy);
    }
}

}  // namespace scene
