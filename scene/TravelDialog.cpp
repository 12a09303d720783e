/*
 * Builds the travel dialog with one button for each group of businesses, labelled with the group's
 * first and last business, whose tap has the dialog's controller travel to that group.
 */
#include <fmt/format.h>

#include <algorithm>

#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/screen/TravelDialog.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildTravelDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    auto [d, dialog] = StateDialog<game::TravelDialog>(c, game::State::TravelPanel,
                                                       game::GameConstants::TRAVEL_DIA_TITLE, {620, 760});
    const auto& businesses = c.data->Businesses;
    dialog->groups = game::TravelDialog::GroupsOf(businesses.size());
    // A plain pointer for the handlers, since not every compiler lets a lambda capture a
    // structured binding.
    game::TravelDialog* controller = dialog;
    for (size_t g = 0; g < dialog->groups; ++g) {
        const size_t first = g * game::TravelDialog::kGroupSize;
        // The last group may be short: if groups held 5 and there were 12 businesses, group 2
        // would start at 10 and end at min(12, 15) - 1 = 11.
        const size_t last = std::min(businesses.size(), first + game::TravelDialog::kGroupSize) - 1;
        using Arg = game::TextKey::Arg;
        using K = game::GameConstants;
        auto* b = ui::MakeButton(
            d.content,
            {.name = fmt::format("Travel{}", g),
             .key = K::TRAVEL_DIA_RANGE,
             .args = {Arg::Key(K::BusinessNameKey(businesses[first].Id), businesses[first].Name.value_or("")),
                      Arg::Key(K::BusinessNameKey(businesses[last].Id), businesses[last].Name.value_or(""))},
             .at = {0, -230.0f + 120.0f * static_cast<float>(g)},
             .size = {540, 96},
             .color = pal::Meadow,
             .fontSize = 26});
        Bind(b, [controller, g] { controller->TravelTo(g); });
    }
}

}  // namespace scene
