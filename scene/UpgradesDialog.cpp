#include <fmt/format.h>

#include "game/business/BusinessHandler.h"
#include "game/screen/UpgradeRowUI.h"
#include "game/screen/UpgradesDialog.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {
constexpr float kUpgradeRowHeight = 130.0f;
namespace pal = ui::palette;
}  // namespace

void BuildUpgradesDialog(const DialogContext& c) {
    auto d = StateDialog<game::UpgradesDialog>(c, game::State::UpgradePanel, "Upgrades", {660, 1000});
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
        r->nameText =
            ui::Label(row, "Name", "", {-125, -28}, {330, 40}, 28, pal::Ink, engine::TextAlign::Left, true);
        r->descriptionText = ui::Label(row, "Description", "", {-125, 18}, {330, 50}, 20, pal::InkSoft,
                                       engine::TextAlign::Left);
        r->descriptionText->SetWrap(true);
        auto* buy = ui::MakeButton(row, "BuyButton", "", {169, 0}, {262, 80}, pal::Gold, pal::Ink, 24);
        r->buyButton = buy;
        r->priceText = ui::ButtonLabel(buy);
    }
}

}  // namespace scene
