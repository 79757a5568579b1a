#include "platform/random.h"

#include <cstdio>

namespace soiree {
namespace {

// SplitMix64 seeding a xoshiro256** generator: small, fast and the same everywhere.
struct Engine {
    uint64_t state[4];

    explicit Engine(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) {
        for (uint64_t& word : state) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    static uint64_t Rotate(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t Next() {
        const uint64_t result = Rotate(state[1] * 5, 7) * 9;
        const uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotate(state[3], 45);
        return result;
    }
};

Engine& RunEngine() {
    static Engine engine(0x5011EEull);
    return engine;
}

}  // namespace

void SeedRandom(uint64_t seed) { RunEngine().Seed(seed); }

int32_t RandomRange(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = RunEngine().Next();
    while (draw >= limit) draw = RunEngine().Next();
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float RandomValue() {
    // 24 random bits over [0, 2^24], both ends reachable.
    const uint64_t bits = RunEngine().Next() % ((1ull << 24) + 1);
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>(1ull << 24));
}

float RandomRange(float min, float max) {
    if (!(max > min)) return min;
    const float value = min + (max - min) * RandomValue();
    return value > max ? max : value;
}

Uid Uid::New() {
    Uid id;
    do {
        id.high = RunEngine().Next();
        id.low = RunEngine().Next();
    } while (id.IsEmpty());
    return id;
}

std::string Uid::ToString() const {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace soiree
