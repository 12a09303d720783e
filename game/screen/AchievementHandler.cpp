/*
 * Moves an unlocked achievement's row to the front of its list when the row is enabled, then
 * spaces all rows evenly. It also registers with persistence how to reach a handler's record.
 * AchievmentInfo must be set before the object is enabled, since OnEnable reads it unchecked.
 */
#include "game/screen/AchievementHandler.h"

#include "game/core/SavedRecordOwner.h"

namespace game {

namespace {
// What persistence needs of an achievement: its record (only its two flags are restored).
[[maybe_unused]] const bool kSaved = SavedRecordOwner<AchievementHandler, AchievementModel>::Register(
    [](const engine::Ref<AchievementHandler>& h) {
        const AchievementHandler* a = h.Get();
        return a ? a->AchievmentInfo : nullptr;
    });
}  // namespace

void AchievementHandler::ArrangeRows(engine::GameObject* list) {
    if (!list || list->childCount() == 0) return;
    const float height = list->transform.size.y;
    const float pitch = height / static_cast<float>(list->childCount());
    for (size_t i = 0; i < list->childCount(); ++i) {
        engine::GameObject* row = list->GetChild(i);
        // Centres each row in its slot: height 300 with three rows gives a pitch of 100 and y of
        // -100, 0 and 100.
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
