#include "game/screen/OfferDesign.h"

#include <fmt/format.h>

#include "game/core/DesignerSections.h"

namespace game {

namespace {

// From a second (a button that shows at once would greet every dialog close) to an hour.
constexpr float kShortest = 1.0f;
constexpr float kLongest = 3600.0f;

float Delay(const DataFields& f, std::string_view name, float fallback) {
    const float value = f.Float(name, fallback);
    if (!(value >= kShortest && value <= kLongest))
        f.Refuse(name, fmt::format("must be from {} to {} seconds (is {})", kShortest, kLongest, value));
    return value;
}

}  // namespace

OfferDesign ReadOfferDesign(const DataFields& f) {
    f.OnlyThese({"AdsDelay", "specialOfferDelay"});
    const OfferDesign d;
    OfferDesign o;
    o.AdsDelay = Delay(f, "AdsDelay", d.AdsDelay);
    o.specialOfferDelay = Delay(f, "specialOfferDelay", d.specialOfferDelay);
    return o;
}

void RegisterOfferDesign() {
    RegisterDesignerSection("offers", &ReadOfferDesign);
}

}  // namespace game
