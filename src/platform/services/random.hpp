#pragma once

// Random numbers that come out the same on every machine and standard
// library: a xoshiro256** generator seeded through splitmix64, with its own
// range mapping (no std:: distributions, whose output differs between
// libraries). Two global streams keep gameplay draws reproducible whatever
// the effects draw. Main thread only.

#include <array>
#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 0) { this->seed(seed); }

    void seed(uint64_t seed);

    // Uniform integer in [a, b); a when b <= a. Without bias.
    int range(int a, int b);

    // Uniform float between a and b, both ends included (2^24 even steps).
    // With b < a the value lies in [b, a].
    float range(float a, float b);

    // Uniform in [0, 1], both ends included.
    float value() { return range(0.0f, 1.0f); }

private:
    uint64_t next();

    std::array<uint64_t, 4> state_{};
};

// Board spawns, balancer and every draw that decides play.
Random& gameplayRandom();
// Effects, particles, idle animations: anything that must not disturb play.
Random& cosmeticRandom();

// Seeds both streams from one value (the cosmetic one from a derived seed, so
// the two differ). Until the first call both start from a seed taken from the
// operating system.
void seedRandom(uint64_t seed);

}  // namespace platform
