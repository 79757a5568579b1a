#pragma once
// Small readers of option values shared by the two programs (soiree and soiree-sim).
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/regular_file.h"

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

// The value of an option naming a file the program writes; returns an empty string or what is wrong
// with it. Checked before the run, so that a FIFO or a device never holds the program up at the end.
inline std::string CheckOutputFile(std::string_view option, const std::string& path) {
    if (std::string problem = RegularFileProblem(path); !problem.empty())
        return "option " + std::string(option) + ": \"" + path + "\" " + problem;
    return {};
}

}  // namespace soiree::command_line
