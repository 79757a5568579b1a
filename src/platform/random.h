#pragma once
// Random numbers and 128-bit unique ids.
//
// One engine per running game: it belongs to the game's runtime (GameRuntime), seeded by the front
// end when the game boots (GameRuntimeDef::seed), and every draw in the game comes from it, so a
// seeded headless run repeats exactly, restarts included. The free functions draw from the current
// game's engine.
// Integer draws are uniform over [min, max) with the top excluded (min >= max gives min); real
// draws are uniform over [min, max] with both ends included. The draws are our own arithmetic on a
// 64-bit generator, so they give the same numbers with every standard library. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace soiree {

// A 128-bit unique id (tags of tween chains, for instance). The zero value names nothing.
struct Uid {
    uint64_t high = 0;
    uint64_t low = 0;

    // A fresh id drawn from the current game's engine; never zero.
    static Uid New();
    bool IsEmpty() const { return high == 0 && low == 0; }
    // 32 hexadecimal digits in the 8-4-4-4-12 layout.
    std::string ToString() const;
    friend bool operator==(const Uid&, const Uid&) = default;
    friend auto operator<=>(const Uid&, const Uid&) = default;
};

// Seed of an engine nobody seeded (the idle runtime outside any game).
constexpr uint64_t kDefaultRandomSeed = 0x5011EEull;

// SplitMix64 seeding a xoshiro256** generator: small, fast and the same everywhere.
class RandomEngine {
public:
    explicit RandomEngine(uint64_t seed = kDefaultRandomSeed) { Seed(seed); }

    // Starts the sequence again from `seed`.
    void Seed(uint64_t seed);
    int32_t Range(int32_t min, int32_t max);
    float Range(float min, float max);
    float Value();
    Uid NewUid();

private:
    uint64_t Next();
    uint64_t _state[4];
};

// Uniform over [min, max); min when max <= min.
int32_t RandomRange(int32_t min, int32_t max);
// Uniform over [min, max], both ends included; min when max <= min.
float RandomRange(float min, float max);
// Uniform over [0, 1].
float RandomValue();

}  // namespace soiree

template <>
struct std::hash<soiree::Uid> {
    size_t operator()(const soiree::Uid& id) const noexcept {
        return static_cast<size_t>(id.high ^ (id.low * 0x9E3779B97F4A7C15ull));
    }
};
