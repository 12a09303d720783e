#pragma once
// The travel dialog: one button per group of four businesses, each scrolling the column to its
// group and closing the dialog.
#include <cstddef>

#include "game/ui/DialogPanel.h"

namespace game {

class TravelDialog : public DialogPanel {
public:
    static constexpr std::size_t kGroupSize = 4;
    std::size_t groups = 1;

    // The number of groups of a column of `businesses`.
    static std::size_t GroupsOf(std::size_t businesses) { return (businesses + kGroupSize - 1) / kGroupSize; }
    // The column's normalised scroll position of a group: 1 is the top.
    float PositionOf(std::size_t group) const;
    void TravelTo(std::size_t group);
};

}  // namespace game
