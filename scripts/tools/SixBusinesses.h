#pragma once
// The state a long-open window shows: the first six businesses bought, each with its manager
// hired, so that all six run on their own. Shared by the save tool and the benchmarks.
#include "game/core/GameRecords.h"

namespace tools {

inline void MakeSixManagedBusinesses(game::GameDataModel& data) {
    for (size_t i = 0; i < data.Businesses.size() && i < 6; ++i) {
        auto& b = *data.Businesses[i];
        if (b.BusinessCount < 1) b.BusinessCount = 1;
        for (auto& m : data.Managers) {
            if (m->BusinessId == b.Id) {
                m->ManagerUnlocked = true;
                b.ManagerID = m->ManagerID;
            }
        }
    }
}

}  // namespace tools
