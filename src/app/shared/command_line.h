#pragma once
// Small readers of option values shared by the two programs (soiree and soiree-sim).
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace soiree::command_line {

// Reads all of `text` as a whole number; false when anything else is there or it does not fit.
template <class Number>
bool ParseWholeNumber(std::string_view text, Number& out) {
    auto [at, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
    return failure == std::errc() && at == text.data() + text.size();
}

// The value of --seed; returns an empty string or what is wrong with it.
inline std::string ParseSeed(const std::string& value, uint64_t& seed) {
    if (ParseWholeNumber(value, seed))
        return {};
    return "option --seed: \"" + value + "\" is not a whole number from 0 to 18446744073709551615";
}

}  // namespace soiree::command_line
