#pragma once
// The range checks of a decoded save. The checksum only proves that the bytes are the ones that
// were written, not that the values make sense: a save edited by hand (or written by a faulty
// build) can hold a manager level of -3, a NaN profit or a negative store count, and any of these
// would crash the manager row or poison the balance for good. A save that fails a check counts
// as damaged, like one with a bad checksum: the backup is used and the file is kept aside.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/core/GameRecords.h"

namespace game {

// The manager's price list is hire and three levels; the detail dialog has a button for each.
inline constexpr int32_t kHighestManagerLevel = 3;

// The most stores of one business: a store price grows by CostMultiplier per store and is
// infinite (unbuyable) long before this, unless the factor is exactly 1. The bound leaves room for
// a billion more purchases before the count could overflow.
inline constexpr int32_t kMostStores = 1'000'000'000;

// The longest cycle: a float timer advanced by the fixed step of 0.02 s stops counting at 2^19 s
// (about six days), where the step is less than half the float's resolution; a longer cycle would
// never end.
inline constexpr float kLongestCycleSeconds = 524288.0f;

// Checks every value of every record that the game reads back. Returns an empty string when all
// are in range, else a sentence naming the first bad one, its record, index, field, value and
// range: "Managers[3].ManagerUpgradeLevel is -3 (0 to 3)". Identifiers and names are not
// checked: any value is a valid identifier, any text a valid name.
std::string CheckSaveRanges(const GameDataModel& data);

// The manager levels against the scene's own price lists: `priceListLengths`[i] is the number of
// steps of the manager at scene position i. A level must name a step of its list (0 to length - 1);
// a saved manager without a list in the scene is not checked. Empty when all fit.
std::string CheckManagerLevels(const GameDataModel& data, std::span<const std::size_t> priceListLengths);

}  // namespace game
