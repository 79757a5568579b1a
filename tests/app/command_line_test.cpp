// The option table both programs read their command lines by: each argument kind's checks and
// errors, and the help it prints.
#include "app/shared/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace soiree::command_line {
namespace {

// The defaults differ from what the reading test passes, so an option that was skipped shows up:
// text starts as "unset" because the test passes an empty text, and file starts as nullopt.
struct Targets {
    bool flag = false;
    bool help = false;
    std::string text = "unset";
    std::optional<std::string> file;
    std::string folder;
    uint64_t seed = 0;
    int checked = 0;
};

// The specs hold pointers into `targets`, and the reader captures it by reference, so `targets`
// must outlive the returned table.
std::vector<OptionSpec> Table(Targets& targets) {
    // A reader answers with its error text, and an empty answer means the value was taken. It
    // stores only after the check, so a refused value leaves the target at 0.
    const ValueReader readChecked = [&targets](const std::string& value) -> std::string {
        if (value != "7")
            return "option --checked: only 7 will do";
        targets.checked = 7;
        return {};
    };
    return {
        {"--flag", "", ArgumentKind::None, &targets.flag, "a flag"},
        {"--text", "T", ArgumentKind::Text, &targets.text, "any text"},
        {"--file", "FILE", ArgumentKind::FilePath, &targets.file, "a file\nover two lines"},
        {"--folder", "DIR", ArgumentKind::FolderPath, &targets.folder, "a folder"},
        {"--seed", "N", ArgumentKind::Seed, &targets.seed, "a seed"},
        {"--checked", "N", ArgumentKind::Checked, readChecked, "checked by its reader"},
        {"--help", "", ArgumentKind::None, &targets.help, "print this text"},
    };
}

TEST(OptionTable, ReadsEachKindIntoItsTarget) {
    Targets targets;
    // The table has no "-h" entry, so the last argument shows that ReadOptions itself takes it as
    // --help.
    const std::vector<std::string> args{"--flag", "--text", "",   "--file",    "a.db", "--folder",
                                        "out",    "--seed", "42", "--checked", "7",    "-h"};
    ASSERT_EQ(ReadOptions(args, Table(targets)), "");
    EXPECT_TRUE(targets.flag);
    EXPECT_EQ(targets.text, "") << "text may be empty";
    EXPECT_EQ(targets.file, "a.db");
    EXPECT_EQ(targets.folder, "out");
    EXPECT_EQ(targets.seed, 42u);
    EXPECT_EQ(targets.checked, 7);
    EXPECT_TRUE(targets.help) << "-h is --help";
}

// ReadOptions returns one error, for the argument that fails first: in the last case "8" is
// refused before the unknown --speed is reached. Each case gets fresh targets.
TEST(OptionTable, NamesTheFirstWrongArgument) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--speed"}, "unknown option \"--speed\" (see --help)"},
        {{"flag"}, "unknown option \"flag\" (see --help)"},
        {{"--flag", "--text"}, "option --text needs a value"},
        {{"--file", ""}, "option --file needs a file path"},
        {{"--folder", ""}, "option --folder needs a folder path"},
        {{"--seed", "-1"}, "option --seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        {{"--checked", "8", "--speed"}, "option --checked: only 7 will do"},
    };
    for (const auto& wrong : cases) {
        Targets targets;
        EXPECT_EQ(ReadOptions(wrong.args, Table(targets)), wrong.error) << wrong.args.front();
    }
}

TEST(OptionTable, HelpAlignsEveryOptionsTextInOneColumn) {
    Targets targets;
    // The longest entry, "--folder DIR", is 12 characters; with 2 spaces before it and 1 after,
    // every text starts after 15 characters, and so does the second line of --file's text.
    EXPECT_EQ(OptionsHelp(Table(targets)),
              "  --flag       a flag\n"
              "  --text T     any text\n"
              "  --file FILE  a file\n"
              "               over two lines\n"
              "  --folder DIR a folder\n"
              "  --seed N     a seed\n"
              "  --checked N  checked by its reader\n"
              "  --help       print this text\n");
}

}  // namespace
}  // namespace soiree::command_line
