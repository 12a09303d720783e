/*
 * Turns one 64-bit state into integers and floats. Integer and float draws all go through Below,
 * which takes its bits from NextUInt, the step that advances the state. Below may redraw, and
 * empty ranges draw nothing, so repeating a run needs the same calls with the same bounds in the
 * same order. The Random functions forward to the generator held by Services.
 */
#include "engine/Random.h"

#include <algorithm>

#include "engine/Services.h"

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
// The stream is fixed: the seed alone picks the sequence.
constexpr uint64_t kIncrement = (54ull << 1u) | 1u;

}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    _state = 0;
    NextUInt();
    _state += seed;
    // Without this second step the first output would come from a state still close to the seed,
    // and small seeds would all start with 0.
    NextUInt();
}

uint32_t RandomGenerator::NextUInt() {
    const uint64_t old = _state;
    _state = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state; the mask turns a left shift of 32,
    // undefined when rotation is 0, into 0.
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

uint32_t RandomGenerator::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Multiply-and-shift with rejection of the few low products that would bias the result.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound: for bound 6 it is 4, so low words 0 to 3 are redrawn. It is
        // below bound, so the outer test can skip the division.
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32u);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits avoids int overflow; even the widest span, 2^32 - 1, fits uint32_t.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float RandomGenerator::UnitFromStep(uint32_t step) {
    return static_cast<float>(std::min(step, kUnitSteps)) / static_cast<float>(kUnitSteps);
}

float RandomGenerator::Lerp(float from, float to, uint32_t step) {
    if (step == 0) return from;
    if (step >= kUnitSteps) return to;
    // In double so that a span as wide as the float range does not overflow.
    const double t = static_cast<double>(step) / kUnitSteps;
    const auto value = static_cast<float>(from + (static_cast<double>(to) - from) * t);
    // Rounding must not pass a bound; min and max also allow from to exceed to.
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return Lerp(minInclusive, maxInclusive, Below(kUnitSteps + 1));
}

float RandomGenerator::Value() {
    return UnitFromStep(Below(kUnitSteps + 1));
}

RandomGenerator& Random::Shared() {
    // Looked up on each call, so a replaced generator serves the next draw.
    if (RandomGenerator* generator = Services::Get<RandomGenerator>()) return *generator;
    return Services::Emplace<RandomGenerator>();
}

void Random::InitState(uint32_t seed) {
    Shared().Seed(seed);
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Shared().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Shared().Range(minInclusive, maxInclusive);
}
float Random::Value() {
    return Shared().Value();
}

}  // namespace engine
