/*
 * Moves a row that is enabled unlocked to the front of its list, then lays the whole list out
 * again.
 */
#include "game/screen/AchievementHandler.h"

namespace game {

void AchievementHandler::ArrangeRows(engine::GameObject* list) {
    if (!list || list->childCount() == 0) return;
    const float height = list->transform.size.y;
    const float pitch = height / static_cast<float>(list->childCount());
    for (size_t i = 0; i < list->childCount(); ++i) {
        engine::GameObject* row = list->GetChild(i);
        // The list's origin is its centre: four rows in a height of 400 sit at -150, -50, 50 and
        // 150.
        const float y = -height * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        if (row->transform.localPosition.y != y) row->transform.localPosition.y = y;
    }
}

void AchievementHandler::OnEnable() {
    if (!AchievmentInfo->IsUnlocked) return;
    gameObject()->SetAsFirstSibling();
    ArrangeRows(gameObject()->parent());
}

}  // namespace game
