#pragma once
// The designer's values of the store and the ad rewards in data/scene.json, read through the
// checked DataReader:
//   "products":  { "SKUS": [ nine products, in the store's order ] }
//   "adRewards": { the ranges of the draws, the boost's factor, the store's free cash }
// The store addresses the products by position (gem packs 0 to 3, the offer pack 4, cash packs
// 5 to 8), so there must be exactly nine.
#include <cstddef>
#include <vector>

#include "game/core/DataReader.h"
#include "game/services/SKU.h"

namespace game {

inline constexpr std::size_t kStoreProducts = 9;
inline constexpr std::size_t kOfferPackProduct = 4;

// The nine products the game ships with; what the file's "products" replaces.
std::vector<SKU> BuiltInProducts();

struct ProductCatalogue {
    std::vector<SKU> SKUS = BuiltInProducts();
};

// The draws' ranges, both ends included unless said otherwise.
struct AdRewardDesign {
    int minGemsOnVideo = 1, maxGemsOnVideo = 5;
    int minGemsOffer = 30, maxGemsOffer = 150;
    float minCashOffer = 5000.0f, maxCashOffer = 5000000.0f;
    int minMultiplier = 2, maxMultiplier = 3;
    int minTime = 2, maxTime = 6;  // minutes; the upper end is never drawn
    float tempValue = 2.0f;
    double storeCash = 40000.0;  // the store's free-cash video
};

ProductCatalogue ReadProductCatalogue(const DataFields& f);
AdRewardDesign ReadAdRewardDesign(const DataFields& f);

// Registers the readers of "products" and "adRewards"; the scene does it before it reads the
// designer file. Again is harmless.
void RegisterStoreDesigns();

}  // namespace game
