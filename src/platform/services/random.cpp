/*
 * Expands one 64-bit seed into the four state words of a generator and maps the high bits of its
 * draws to integers by multiplication and to floats by a grid. Both generators sit in one static
 * built on first use, and the accessors return references into it, so reseeding also restarts a
 * stream for code that already holds its reference. A draw moves its stream forward, so the order
 * and number of calls decide later results.
 */
#include "platform/services/random.hpp"

#include <algorithm>
#include <random>

namespace platform {

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Keeps the cosmetic stream away from the gameplay one for the same seed.
constexpr uint64_t kCosmeticSalt = 0xC05E71C5A17ull;

uint64_t osSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

struct Streams {
    Random gameplay;
    Random cosmetic;
    Streams() {
        const uint64_t s = osSeed();
        gameplay.seed(s);
        cosmetic.seed(s ^ kCosmeticSalt);
    }
};

Streams& streams() {
    static Streams instance;
    return instance;
}

}  // namespace

void Random::seed(uint64_t seed) {
    uint64_t x = seed;
    // splitmix64 advances x on each pass and maps distinct inputs to distinct outputs, so at most
    // one word is zero; an all-zero state would yield zeros forever.
    for (auto& word : state_) {
        word = splitmix64(x);
    }
}

uint64_t Random::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    // Taken before state_[1] changes below; reordering these steps would give another sequence for
    // the same seed.
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Lemire's multiply-and-reject on a 32-bit draw: every value equally likely.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    uint64_t product = (next() >> 32) * span;
    if ((product & 0xFFFFFFFFull) < span) {
        // Low halves under 2^32 mod span are redrawn to remove bias. For span 6 the threshold is
        // 4: draw 0x80000000 leaves 0 and is rejected, 0x80000001 leaves 6 and gives offset 3.
        const uint64_t threshold = (0x100000000ull - span) % span;
        while ((product & 0xFFFFFFFFull) < threshold) {
            product = (next() >> 32) * span;
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(product >> 32));
}

float Random::range(float a, float b) {
    constexpr uint64_t kSteps = (1u << 24) - 1;
    const uint64_t k = next() >> 40;  // 0 .. 2^24 - 1
    if (k == 0) {
        return a;
    }
    if (k == kSteps) {
        return b;
    }
    // Doubles keep b - a from overflowing for large floats; the clamp below stops rounding from
    // leaving the range.
    const double t = static_cast<double>(k) / static_cast<double>(kSteps);
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
    return std::clamp(static_cast<float>(v), std::min(a, b), std::max(a, b));
}

Random& gameplayRandom() { return streams().gameplay; }

Random& cosmeticRandom() { return streams().cosmetic; }

void seedRandom(uint64_t seed) {
    streams().gameplay.seed(seed);
    streams().cosmetic.seed(seed ^ kCosmeticSalt);
}

}  // namespace platform
