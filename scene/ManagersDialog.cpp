#include <fmt/format.h>

#include "game/business/ManagerHandler.h"
#include "game/business/ManagersDialog.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/PersistData.h"
#include "scene/DialogBuilders.h"
#include "scene/ManagerPanelView.h"

namespace scene {

namespace {
constexpr float kManagerRowHeight = kManagerRowSize.y + 12.0f;
}

engine::GameObject* BuildManagersDialog(const DialogContext& c) {
    auto d = StateDialog<game::ManagersDialog>(c, game::State::ManagerPanel,
                                               game::GameConstants::MANAGER_DIA_TITLE, {680, 1060});
    const auto& managers = c.data->Managers;
    const engine::Vec2 size = d.parts.content->transform.size;
    const float listHeight = kManagerRowHeight * static_cast<float>(managers.size());
    auto* list = ScrollList(d.parts.content, "ManagerList", {0, 0}, size, listHeight);
    // The detail dialog is a dialog panel of its own, so that whatever dialog opens next
    // closes it: left open inside a hidden managers panel it would come back with price
    // buttons that no row answers any more.
    engine::GameObject* detail = BuildManagerDetailDialog(c.panels);
    for (size_t i = 0; i < managers.size(); ++i) {
        engine::GameObject* row =
            BuildManagerRow(list, managers[i], detail, {0, RowY(i, kManagerRowHeight, listHeight)});
        c.persist->ManagersHandler.push_back(row->GetComponent<game::ManagerHandler>());
    }
    return detail;
}

}  // namespace scene
