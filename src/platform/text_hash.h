#pragma once
// 32-bit FNV-1a of a text: the same number in every run and build, for ids derived from names.
#include <cstdint>
#include <string_view>

namespace soiree {

constexpr int32_t TextHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace soiree
