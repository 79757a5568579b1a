/*
 * Walks the arguments from left to right, looks each up in the caller's table and stores its value
 * straight through the pointer or reader in that entry. Nothing is collected first, so when a
 * later argument is refused, the targets of earlier ones keep their new values. The help text is
 * laid out from the same table, so a new entry needs no other change here.
 */
#include "app/shared/command_line.h"

#include <algorithm>

namespace soiree::command_line {
namespace {

// The first entry with the name wins. The result points into `table`, so it is good only while the
// table is neither changed nor destroyed.
const OptionSpec* FindOption(const std::vector<OptionSpec>& table, std::string_view name) {
    if (name == "-h")
        name = "--help";
    auto found = std::find_if(table.begin(), table.end(),
                              [name](const OptionSpec& spec) { return spec.name == name; });
    return found == table.end() ? nullptr : &*found;
}

std::string StoreValue(const OptionSpec& spec, const std::string& value) {
    const std::string name(spec.name);
    if (spec.kind == ArgumentKind::FilePath && value.empty())
        return "option " + name + " needs a file path";
    if (spec.kind == ArgumentKind::FolderPath && value.empty())
        return "option " + name + " needs a folder path";
    if (spec.kind == ArgumentKind::OutputFile) {
        if (value.empty())
            return "option " + name + " needs a file path";
        if (std::string error = CheckOutputFile(name, value); !error.empty())
            return error;
    }
    // The type of the target, not the kind, decides how the value is stored; the kind only picks
    // the checks above.
    if (auto* text = std::get_if<std::string*>(&spec.target)) {
        **text = value;
    } else if (auto* optionalText = std::get_if<std::optional<std::string>*>(&spec.target)) {
        **optionalText = value;
    } else if (auto* seed = std::get_if<uint64_t*>(&spec.target)) {
        return ParseSeed(value, **seed);
    } else if (auto* reader = std::get_if<ValueReader>(&spec.target)) {
        return (*reader)(value);
    } else {
        // Reached when an entry has a bool target but a kind other than None.
        return "option " + name + " takes no value";
    }
    return {};
}

std::string Usage(const OptionSpec& spec) {
    std::string usage(spec.name);
    if (!spec.argument.empty())
        usage.append(" ").append(spec.argument);
    return usage;
}

}  // namespace

// A minus sign, a plus sign or a leading space is refused. Do not use `seed` after an error: "12x"
// stores 12 before the leftover "x" is noticed.
std::string ParseSeed(const std::string& value, uint64_t& seed) {
    if (ParseWholeNumber(value, seed))
        return {};
    return "option --seed: \"" + value + "\" is not a whole number from 0 to 18446744073709551615";
}

std::string ReadOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& table) {
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& option = args[index];
        const OptionSpec* spec = FindOption(table, option);
        if (spec == nullptr)
            return "unknown option \"" + option + "\" (see --help)";
        if (spec->kind == ArgumentKind::None) {
            if (bool* const* flag = std::get_if<bool*>(&spec->target))
                **flag = true;
            continue;
        }
        if (index + 1 >= args.size())
            return "option " + option + " needs a value";
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // dashes. The increment also keeps it from being read as an option.
        if (std::string error = StoreValue(*spec, args[++index]); !error.empty())
            return error;
    }
    return {};
}

std::string OptionsHelp(const std::vector<OptionSpec>& table) {
    size_t column = 0;
    // The extra 1 keeps a space after the longest usage: "--store PATH" has 12 characters, so its
    // help starts 13 after the indent.
    for (const OptionSpec& spec : table) column = std::max(column, Usage(spec).size() + 1);
    std::string help;
    for (const OptionSpec& spec : table) {
        std::string usage = Usage(spec);
        usage.resize(column, ' ');
        std::string_view lines = spec.help;
        bool first = true;
        while (true) {
            const size_t end = lines.find('\n');
            // On the last line `end` is npos, and substr then takes all that is left. An empty
            // help text still gives one line with the usage.
            help.append("  ").append(first ? usage : std::string(column, ' ')).append(lines.substr(0, end));
            help.append("\n");
            first = false;
            if (end == std::string_view::npos)
                break;
            lines.remove_prefix(end + 1);
        }
    }
    return help;
}

}  // namespace soiree::command_line
