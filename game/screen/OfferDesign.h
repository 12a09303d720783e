#pragma once
// The designer's waits of the timed offer buttons ("offers" in data/scene.json): seconds before
// the boost button and before the special-offer button show. Each is range-checked; the file
// without "offers" keeps the defaults.
#include "game/core/DataReader.h"

namespace game {

struct OfferDesign {
    float AdsDelay = 20.0f;
    float specialOfferDelay = 30.0f;
};

OfferDesign ReadOfferDesign(const DataFields& f);

// Registers the reader of "offers" with the designer data; the scene calls it before reading
// the file.
void RegisterOfferDesign();

}  // namespace game
