#include <fmt/format.h>

#include "game/business/BusinessHandler.h"
#include "game/core/DesignerData.h"
#include "game/screen/UpgradeRowUI.h"
#include "game/screen/UpgradesDialog.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {
constexpr float kUpgradeRowHeight = 190.0f;
constexpr float kNameSize = 26.0f;  // one size for every name of the list
constexpr float kPictureSide = 84.0f;
namespace pal = ui::palette;
}  // namespace

void BuildUpgradesDialog(const DialogContext& c) {
    auto d = StateDialog<game::UpgradesDialog>(c, game::State::UpgradePanel, "Upgrades", {700, 1000});
    const engine::Vec2 size = d.parts.content->transform.size;
    const float contentHeight = kUpgradeRowHeight * static_cast<float>(c.businesses.size());
    auto* list = ScrollList(d.parts.content, "UpgradeList", {0, 0}, size, contentHeight);
    for (size_t i = 0; i < c.businesses.size(); ++i) {
        auto* rowPanel =
            ui::Panel(list, fmt::format("Upgrade{}", i + 1), {0, RowY(i, kUpgradeRowHeight, contentHeight)},
                      {size.x - 10, kUpgradeRowHeight - 12}, pal::CreamDark, 18.0f);
        engine::GameObject* row = rowPanel->gameObject();
        auto* r = row->AddComponent<game::UpgradeRowUI>();
        r->business = c.businesses[i];
        // The name on top, the business's picture under it beside what the upgrade does; on the
        // right the button says what a press does ("Upgrade" beside the cash icon) over the
        // price, which has a line for the scale word.
        const float rowWidth = size.x - 10;
        constexpr engine::Vec2 kBuy{340, 150};
        constexpr float kGap = 16.0f;
        const float textWidth = rowWidth - kBuy.x - 3 * kGap;
        const float textLeft = -rowWidth * 0.5f + kGap;
        r->nameText = ui::Label(row, "Name", "", {textLeft + textWidth * 0.5f, -62}, {textWidth, 40},
                                kNameSize, pal::Ink, engine::TextAlign::Left, true);
        r->nameText->SetBestFit(false, kNameSize);
        const std::string_view icon = i < c.data->BusinessIcons.size()
                                          ? std::string_view(c.data->BusinessIcons[i])
                                          : std::string_view{};
        ui::Picture(row, "Picture", icon, {textLeft + kPictureSide * 0.5f, 26}, {kPictureSide, kPictureSide},
                    pal::Gold, engine::ImageShape::Rounded);
        const float descriptionWidth = textWidth - kPictureSide - 10;
        r->descriptionText =
            ui::Label(row, "Description", "", {textLeft + kPictureSide + 10 + descriptionWidth * 0.5f, 26},
                      {descriptionWidth, 116}, 24, pal::InkSoft, engine::TextAlign::Left);
        r->descriptionText->SetWrap(true);
        auto* buy = ui::MakeButton(row, "BuyButton", "", {rowWidth * 0.5f - kGap - kBuy.x * 0.5f, 0}, kBuy,
                                   pal::Gold, pal::Ink, 30);
        r->buyButton = buy;
        r->offeredFace = pal::Gold;
        r->offeredText = pal::Ink;
        r->fadedFace = pal::Faded;
        r->fadedText = pal::InkDeep;
        r->boughtFace = pal::MeadowDark;
        r->boughtText = pal::White;
        r->captionText = ui::Label(buy->gameObject(), "Caption", "Upgrade", {22, -40}, {200, 40}, 28,
                                   pal::Ink, engine::TextAlign::Center, true);
        r->currencyIcon = ui::CashIcon(buy->gameObject(), {-100, -40}, 36)->gameObject();
        engine::Text* price = ui::ButtonLabel(buy);
        price->SetBold(false);
        price->transform().localPosition = {0, 22};
        price->transform().size = {kBuy.x - 16, 64};
        r->priceText = ui::ButtonLabel(buy);
    }
}

}  // namespace scene
