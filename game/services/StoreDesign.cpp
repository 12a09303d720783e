/*
 * Turns the designer file's product list and ad-reward ranges into structs, checking the values on
 * the way. ReadProductCatalogue checks the length of the list, hands each entry to ReadProduct and
 * looks for repeated identifiers. ReadAdRewardDesign takes the struct's built-in values as
 * defaults and bounds the numbers through Within. A value that breaks a rule goes to
 * DataFields::Refuse with its field's name and, for most rules, the offending value.
 * RegisterStoreDesigns ties both readers to their section names.
 */
#include "game/services/StoreDesign.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "game/core/DesignerSections.h"

namespace game {
namespace {

// Both ends are allowed. T is deduced from the value and both bounds together, so all three must
// have one type; that is why the float fields pass 1.0f and not 1.
template <class T>
T Within(const DataFields& f, std::string_view name, T value, T low, T high) {
    if (value < low || value > high)
        f.Refuse(name, fmt::format("must be from {} to {} (is {})", low, high, value));
    return value;
}

// Written as plain ASCII ranges, so the result does not depend on the locale and a char with a
// negative value simply fails.
bool IdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

constexpr std::size_t kMaxProductIdBytes = 64;
constexpr std::size_t kMaxPriceTextBytes = 16;
constexpr double kMostPrice = 1000.0;

SKU ReadProduct(const DataFields& f) {
    f.OnlyThese({"ID", "productType", "price", "isoCurrencyCode", "localizedPriceString"});
    SKU s;
    s.ID = f.Text("ID");
    if (s.ID.size() > kMaxProductIdBytes)
        f.Refuse("ID", fmt::format("must be at most {} characters (is {})", kMaxProductIdBytes, s.ID.size()));
    for (const char c : s.ID)
        if (!IdCharacter(c))
            f.Refuse("ID", fmt::format("may hold letters, digits, '.' and '_' only (is {})", s.ID));
    const std::string type = f.Text("productType");
    if (type == "Consumable")
        s.productType = platform::ProductType::Consumable;
    else if (type == "NonConsumable")
        s.productType = platform::ProductType::NonConsumable;
    else if (type == "Subscription")
        s.productType = platform::ProductType::Subscription;
    else
        f.Refuse("productType",
                 fmt::format("must be Consumable, NonConsumable or Subscription (is {})", type));
    s.price = f.Double("price");
    // Within accepts its lower end, so a price of exactly 0 is left to this call to refuse. The
    // two together allow prices above 0 and up to 1000.
    f.Above("price", s.price, 0.0);
    Within(f, "price", s.price, 0.0, kMostPrice);
    s.isoCurrencyCode = f.Text("isoCurrencyCode");
    // The length is tested as well because all_of is true for an empty text. "US" fails on length,
    // "usd" on the letters.
    if (s.isoCurrencyCode.size() != 3 || !std::all_of(s.isoCurrencyCode.begin(), s.isoCurrencyCode.end(),
                                                      [](char c) { return c >= 'A' && c <= 'Z'; }))
        f.Refuse("isoCurrencyCode", fmt::format("must be three capital letters (is {})", s.isoCurrencyCode));
    s.localizedPriceString = f.Text("localizedPriceString");
    // The size counts bytes, so a currency sign encoded in several bytes uses up more than one of
    // the 16.
    if (s.localizedPriceString.size() > kMaxPriceTextBytes)
        f.Refuse("localizedPriceString", fmt::format("must be at most {} bytes (is {})", kMaxPriceTextBytes,
                                                     s.localizedPriceString.size()));
    return s;
}

}  // namespace

// Order and length matter: the fifth entry must stay the offer pack, since kOfferPackProduct is 4,
// and another entry would need kStoreProducts raised with it.
std::vector<SKU> BuiltInProducts() {
    using T = platform::ProductType;
    return {
        {"com.meadowmere.gems50", T::Consumable, 0.99, "USD", "0.99"},
        {"com.meadowmere.gems100", T::Consumable, 1.99, "USD", "1.99"},
        {"com.meadowmere.gems500", T::Consumable, 4.99, "USD", "4.99"},
        {"com.meadowmere.gems5000", T::Consumable, 19.99, "USD", "19.99"},
        {"com.meadowmere.offerpack", T::Consumable, 2.99, "USD", "2.99"},
        {"com.meadowmere.cash500000", T::Consumable, 0.99, "USD", "0.99"},
        {"com.meadowmere.cash1000000", T::Consumable, 1.99, "USD", "1.99"},
        {"com.meadowmere.cash50000000", T::Consumable, 4.99, "USD", "4.99"},
        {"com.meadowmere.cash100000000", T::Consumable, 9.99, "USD", "9.99"},
    };
}

ProductCatalogue ReadProductCatalogue(const DataFields& f) {
    f.OnlyThese({"SKUS"});
    ProductCatalogue c;
    // A new catalogue already holds the nine built-in products. Without this the file's nine would
    // follow them, and the store's positions would still find the built-in ones.
    c.SKUS.clear();
    const auto list = f.Objects("SKUS");
    if (list.size() != kStoreProducts)
        f.Refuse("SKUS",
                 fmt::format("must hold exactly {} products (gem packs, the offer pack, cash packs), not {}",
                             kStoreProducts, list.size()));
    std::set<std::string> seen;
    for (const DataFields& p : list) {
        c.SKUS.push_back(ReadProduct(p));
        // The insert reports false for an identifier already seen. The refusal is made on the
        // entry's own fields, so it concerns the second of the pair, not the list.
        if (!seen.insert(c.SKUS.back().ID).second)
            p.Refuse("ID", fmt::format("repeats the identifier {}", c.SKUS.back().ID));
    }
    return c;
}

AdRewardDesign ReadAdRewardDesign(const DataFields& f) {
    f.OnlyThese({"minGemsOnVideo", "maxGemsOnVideo", "minGemsOffer", "maxGemsOffer", "minCashOffer",
                 "maxCashOffer", "minMultiplier", "maxMultiplier", "minTime", "maxTime", "tempValue",
                 "storeCash"});
    // Stays at the built-in values and supplies defaults only. Results go into r, whose lower ends
    // are read first because they bound the upper ends.
    const AdRewardDesign d;
    AdRewardDesign r;
    r.minGemsOnVideo = Within(f, "minGemsOnVideo", f.Int("minGemsOnVideo", d.minGemsOnVideo), 1, 10000);
    // The lower bound is the minimum just read. A file that sets only minGemsOnVideo to 8 is
    // refused here, because the default maximum of 5 lies below it; both have to be given.
    r.maxGemsOnVideo =
        Within(f, "maxGemsOnVideo", f.Int("maxGemsOnVideo", d.maxGemsOnVideo), r.minGemsOnVideo, 10000);
    r.minGemsOffer = Within(f, "minGemsOffer", f.Int("minGemsOffer", d.minGemsOffer), 1, 100000);
    r.maxGemsOffer = Within(f, "maxGemsOffer", f.Int("maxGemsOffer", d.maxGemsOffer), r.minGemsOffer, 100000);
    r.minCashOffer = Within(f, "minCashOffer", f.Float("minCashOffer", d.minCashOffer), 1.0f, 1e12f);
    r.maxCashOffer =
        Within(f, "maxCashOffer", f.Float("maxCashOffer", d.maxCashOffer), r.minCashOffer, 1e12f);
    r.minMultiplier = Within(f, "minMultiplier", f.Int("minMultiplier", d.minMultiplier), 1, 100);
    r.maxMultiplier =
        Within(f, "maxMultiplier", f.Int("maxMultiplier", d.maxMultiplier), r.minMultiplier, 100);
    // Stops at 600 so that the minimum plus one still fits under the 601 allowed for maxTime. A
    // pair of 3 and 3 is refused, while 3 and 4 leaves 3 as the one value to draw.
    r.minTime = Within(f, "minTime", f.Int("minTime", d.minTime), 1, 600);
    // The upper end is never drawn: it must lie above the lower one.
    r.maxTime = Within(f, "maxTime", f.Int("maxTime", d.maxTime), r.minTime + 1, 601);
    r.tempValue = Within(f, "tempValue", f.Float("tempValue", d.tempValue), 1.0f, 100.0f);
    // Has is asked first because this field is read without a default; when it is absent the
    // built-in 40000 stays.
    r.storeCash = f.Has("storeCash") ? Within(f, "storeCash", f.Double("storeCash"), 1.0, 1e12) : d.storeCash;
    return r;
}

void RegisterStoreDesigns() {
    RegisterDesignerSection("products", &ReadProductCatalogue);
    RegisterDesignerSection("adRewards", &ReadAdRewardDesign);
}

}  // namespace game
