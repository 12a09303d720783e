#pragma once
// The range checks of a decoded save. The checksum only proves that the bytes are the ones that
// were written, not that the values make sense: a save edited by hand (or written by a faulty
// build) can hold a manager level of -3, a NaN profit or a negative store count, and any of these
// would crash the manager row or poison the balance for good. A save that fails a check counts
// as damaged, like one with a bad checksum: the backup is used and the file is kept aside.
// The ranges are those of the one description (RecordFields.h), which the designer data's check
// reads too, so a save written with the designer data the game started with always passes.
#include <string>
#include <vector>

#include "game/core/GameRecords.h"
#include "game/core/RecordFields.h"

namespace game {

// Checks every value of every record that the game reads back. Returns an empty string when all
// are in range, else a sentence naming the first bad one, its record, index, field, value and
// range: "Managers[3].ManagerUpgradeLevel is -3 (0 to 9)". Identifiers are not checked: any
// value is a valid identifier. Texts are bounded by CutLongTexts, not here.
std::string CheckSaveRanges(const GameDataModel& data);

// Cuts every text longer than its field allows to that length (at a character boundary): a
// name grown by a faulty build or a hand edit is not worth the player's progress. Returns one
// sentence per text cut, for the log: "Businesses[3].Name had 100000 bytes; cut to 64".
std::vector<std::string> CutLongTexts(GameDataModel& data);

}  // namespace game
