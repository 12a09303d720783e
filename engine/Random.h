#pragma once
// Uniform random numbers. The game draws from one shared generator (Random), the
// RandomGenerator on engine::Services, seeded once by the front-end, so a run from a given
// seed repeats exactly; a test or a replay seeds it, or sets a generator of its own there.
// The generator is a PCG32 (64-bit state, fixed stream) and the mappings to ranges are our
// own, so the sequence is the same with every compiler and standard library.
//
// Integer draws exclude the upper bound; float draws include both bounds.
// The shared generator belongs to the main thread.
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    static constexpr uint32_t kDefaultSeed = 0x6d65616du;
    // A unit float is k / 2^24 for k drawn from 0..2^24, so 0 and 1 come up like any other step.
    static constexpr uint32_t kUnitSteps = 1u << 24;

    explicit RandomGenerator(uint32_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t NextUInt();
    // Uniform in [0, bound); 0 when bound is 0.
    uint32_t Below(uint32_t bound);

    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();

    // The unit float of step k (0..kUnitSteps), and where it lands between two bounds: step 0
    // gives exactly the first bound, step kUnitSteps exactly the second.
    static float UnitFromStep(uint32_t step);
    static float Lerp(float from, float to, uint32_t step);

private:
    uint64_t _state = 0;
};

class Random {
public:
    static void InitState(uint32_t seed);
    // minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1], both ends included.
    static float Value();

    // The generator on the locator; a default-seeded one is put there on first use.
    static RandomGenerator& Shared();
};

}  // namespace engine
