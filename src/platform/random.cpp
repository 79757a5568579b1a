/*
 * Turns one 64-bit generator into integers, floats and ids. Next() advances the four-word state
 * and the other draws are built on it, so one draw more or less shifts every result that follows.
 * The free functions and Uid::New forward to the engine of CurrentRuntime().
 */
#include "platform/random.h"

#include <cstdio>

#include "platform/game_runtime.h"

namespace soiree {
namespace {

uint64_t Rotate(uint64_t x, int k) {
    // k must lie in 1 to 63, since shifting a 64-bit value by 64 is undefined; the callers pass 7
    // and 45.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomEngine::Seed(uint64_t seed) {
    // The mixing maps distinct inputs to distinct words, so at most one word is zero. An all-zero
    // state would keep Next() at zero for ever.
    for (uint64_t& word : _state) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

uint64_t RandomEngine::Next() {
    const uint64_t result = Rotate(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotate(_state[3], 45);
    return result;
}

int32_t RandomEngine::Range(int32_t min, int32_t max) {
    if (max <= min)
        return min;
    // Subtracting in 64 bits keeps the widest range, a span of 4294967295, from overflowing.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit is 18446744073709551610, so the top six draws are thrown back.
    uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float RandomEngine::Value() {
    // 24 random bits over [0, 2^24], both ends reachable.
    const uint64_t bits = Next() % ((1ull << 24) + 1);
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>(1ull << 24));
}

float RandomEngine::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min))
        return min;
    const float value = min + (max - min) * Value();
    // Rounding in the sum can land just above max.
    return value > max ? max : value;
}

Uid RandomEngine::NewUid() {
    Uid id;
    do {
        id.high = Next();
        id.low = Next();
    } while (id.IsEmpty());
    return id;
}

int32_t RandomRange(int32_t min, int32_t max) {
    return CurrentRuntime().random().Range(min, max);
}

float RandomRange(float min, float max) {
    return CurrentRuntime().random().Range(min, max);
}

float RandomValue() {
    return CurrentRuntime().random().Value();
}

Uid Uid::New() {
    return CurrentRuntime().random().NewUid();
}

std::string Uid::ToString() const {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace soiree
