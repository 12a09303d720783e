#include "game/screen/AchievementsDialog.h"

#include <algorithm>
#include <vector>

#include "game/core/PersistData.h"
#include "game/screen/AchievementHandler.h"

namespace game {

namespace {

// Collectable first, then those still to reach, then the collected ones.
int Rank(const AchievementModel& a) {
    if (a.IsUnlocked && !a.IsCollected) return 0;
    return a.IsUnlocked ? 2 : 1;
}

}  // namespace

void AchievementsDialog::Opened() {
    engine::GameObject* rows = list.Get();
    if (!rows) return;
    // Each row moved itself as it was activated, which turns the collectable ones round at
    // every opening; within each group they keep the designer's order instead.
    struct Place {
        int rank;
        size_t key;  // the designer's position; rows persistence does not know come after
        engine::GameObject* row;
    };
    std::vector<Place> places;
    PersistData* persist = PersistData::instance;
    const size_t known = persist ? persist->AchievementHandler.size() : 0;
    for (size_t i = 0; i < rows->childCount(); ++i) {
        engine::GameObject* row = rows->GetChild(i);
        auto* h = row->GetComponent<AchievementHandler>();
        size_t key = known + i;
        for (size_t p = 0; p < known; ++p)
            if (persist->AchievementHandler[p].Get() == h) key = p;
        places.push_back({h ? Rank(*h->AchievmentInfo) : 1, key, row});
    }
    // The keys differ, so the order is total and a plain sort is stable enough.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.key < b.key;
    });
    for (size_t i = 0; i < places.size(); ++i) places[i].row->SetSiblingIndex(static_cast<int>(i));
    AchievementHandler::ArrangeRows(rows);
}

}  // namespace game
