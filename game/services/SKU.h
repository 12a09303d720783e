#pragma once
// One product of the store, as the designer data lists it: the identifier the purchase service
// and the app store know, its type, and the price the desktop test store asks (the localized
// price, its text and the currency's ISO code).
#include <string>

#include "platform/PurchaseService.h"

namespace game {

struct SKU {
    std::string ID;
    platform::ProductType productType = platform::ProductType::Consumable;
    double price = 0.0;
    std::string isoCurrencyCode;       // "USD"
    std::string localizedPriceString;  // "0.99"
};

}  // namespace game
