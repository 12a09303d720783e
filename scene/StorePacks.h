#pragma once
// What the store's packs hold, in the products' order: the gem packs (products 0 to 3) and the
// cash packs (products 5 to 8). The store's rows and the payment sheet's names read them here.
#include <array>

namespace scene {

inline constexpr std::array<int, 4> kGemPacks = {50, 100, 500, 5000};
inline constexpr std::array<double, 4> kCashPacks = {500000.0, 1000000.0, 50000000.0, 100000000.0};
inline constexpr int kFirstCashProduct = 5;

}  // namespace scene
