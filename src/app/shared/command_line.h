#pragma once
// The command lines of the two programs (soiree and soiree-sim): one table of options each, read and
// turned into help by the same code, and the small readers of option values they share.
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/regular_file.h"

namespace soiree::command_line {

// Reads all of `text` as a whole number; false when anything else is there or it does not fit.
template <class Number>
bool ParseWholeNumber(std::string_view text, Number& out) {
    auto [at, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
    return failure == std::errc() && at == text.data() + text.size();
}

// The value of --seed; returns an empty string or what is wrong with it.
std::string ParseSeed(const std::string& value, uint64_t& seed);

// What an option takes after its name.
enum class ArgumentKind {
    None,        // nothing: a flag, its target set to true
    Text,        // any text, empty too
    FilePath,    // a file path, not empty
    FolderPath,  // a folder path, not empty
    OutputFile,  // a file the program writes: not empty, and a regular file or none (CheckOutputFile)
    Seed,        // a seed of the random numbers (ParseSeed)
    Checked,     // a value its own reader checks and stores
};

// Checks and stores an option's value; returns an empty string or what is wrong with it.
using ValueReader = std::function<std::string(const std::string& value)>;

// Where an option's value goes: bool for a flag, a string for Text and the paths, uint64_t for a
// seed, a reader for Checked.
using OptionTarget = std::variant<bool*, std::string*, std::optional<std::string>*, uint64_t*, ValueReader>;

struct OptionSpec {
    std::string_view name;      // with its dashes: "--store"
    std::string_view argument;  // the value's name in the help ("PATH"); empty for a flag
    ArgumentKind kind = ArgumentKind::None;
    OptionTarget target;
    std::string_view help;  // the help text, lines split by '\n'
};

// Reads `args` by `table` in order ("-h" stands for "--help"); returns an empty string or what is
// wrong: an unknown option, a missing value or the first value its option refuses.
std::string ReadOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& table);

// The help lines of `table`: each option with its argument, then its help, aligned in one column.
std::string OptionsHelp(const std::vector<OptionSpec>& table);

// The value of an option naming a file the program writes; returns an empty string or what is wrong
// with it. Checked before the run, so that a FIFO or a device never holds the program up at the end.
inline std::string CheckOutputFile(std::string_view option, const std::string& path) {
    if (std::string problem = RegularFileProblem(path); !problem.empty())
        return "option " + std::string(option) + ": \"" + path + "\" " + problem;
    return {};
}

}  // namespace soiree::command_line
