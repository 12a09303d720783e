#pragma once
// What the desktop test store sells when nobody handed it a catalogue: the products with their
// prices from the game's designer data, set on engine::Services by the code that reads them
// (before the purchase service is initialized).
#include <vector>

#include "platform/PurchaseService.h"

namespace platform {

struct StoreCatalogue {
    std::vector<Product> products;
};

}  // namespace platform
