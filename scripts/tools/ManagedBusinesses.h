#pragma once
// The state a long-open window shows: the first `count` businesses bought, each with its
// manager hired, so that all of them run on their own. Shared by the save tool and the
// benchmarks.
#include <cstddef>

#include "game/core/GameRecords.h"

namespace tools {

inline void MakeManagedBusinesses(game::GameDataModel& data, size_t count) {
    for (size_t i = 0; i < data.Businesses.size() && i < count; ++i) {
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
