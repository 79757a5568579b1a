// The balance report of whole scripted games: its table of samples, its plot and the times of the
// milestones it reads from the running game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/past_tutorial_game.h"
#include "support/file_text.h"

namespace soiree::e2e {
namespace {

using testing_support::Bought;
using testing_support::HouseStore;
using testing_support::Staff;

// Plays scripted games with a report folder on the command line, then checks the CSV, summary and
// plot the run left there. A test calls RunReported first; Read, Rows and Milestone open the files
// afresh at each call, so they depend on a finished run. Milestone times are held against the game
// times of dumps taken just before and just after the event. The last test gives folders that
// cannot be made and looks at the exit code and error text instead.
class BalanceReportGame : public PastTutorialGame {
protected:
    std::filesystem::path report() const { return folder / "report"; }
    ScriptRun RunReported(const std::string& script) { return Run(script, {"--report", report().string()}); }

    std::string Read(const char* name) const { return testing_support::ReadFileText(report() / name); }
    // The CSV's rows after the header, split at the commas.
    std::vector<std::vector<std::string>> Rows() const {
        std::istringstream csv(Read("balance.csv"));
        std::vector<std::vector<std::string>> rows;
        std::string line;
        std::getline(csv, line);
        while (std::getline(csv, line)) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            // A trailing empty cell is lost here: "1,2," gives two fields, so a row with an empty
            // last column comes out one short and fails a size check.
            for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
            rows.push_back(fields);
        }
        return rows;
    }
    // The summary's text after "NAME: ".
    std::string Milestone(const std::string& name) const {
        std::istringstream summary(Read("summary.txt"));
        // Searching from position 0 makes rfind a prefix test, so a name further along the line
        // does not match. For "full house" the line "full house: 12.5 s" gives "12.5 s".
        for (std::string line; std::getline(summary, line);)
            if (line.rfind(name + ": ", 0) == 0)
                return line.substr(name.size() + 2);
        return "(no line for " + name + ")";
    }
    // A milestone's time in seconds; -1 when it has none.
    double MilestoneSeconds(const std::string& name) const {
        const std::string text = Milestone(name);
        // The length check keeps size() - 2 from wrapping on short text. The " s" ending tells a
        // time from "before the run" or "not reached"; stod then stops at the space, so "12.5 s"
        // gives 12.5.
        return text.size() > 2 && text.substr(text.size() - 2) == " s" ? std::stod(text) : -1.0;
    }
};

TEST_F(BalanceReportGame, TheTableHasOneRowPerGameSecondAcrossARestartWithTheWalletAndTheLastMinutesIncome) {
    const ScriptRun run = RunReported(
        "frames 2\n"
        "click UI/Canvas/CheatMoney\n"
        "seconds 2.5\n"
        "restart\n"
        "frames 2\n"
        "click UI/Canvas/CheatMoney\n"
        "seconds 3\n");
    ASSERT_EQ(run.code, 0) << run.err;

    EXPECT_EQ(Read("balance.csv").substr(0, Read("balance.csv").find('\n')),
              "time_s,coins,income_per_min,guests_served,built,staff_hired");
    const auto rows = Rows();
    // 0 s to 5 s of the 5.57 s run, then its last moment.
    ASSERT_EQ(rows.size(), 7u) << Read("balance.csv");
    double previous = -1.0;
    for (size_t index = 0; index < rows.size(); ++index) {
        ASSERT_EQ(rows[index].size(), 6u) << "row " << index;
        const double time = std::stod(rows[index][0]);
        EXPECT_GT(time, previous) << "row " << index;
        // Row 6 is the end of the run: 2.5 s and 3 s of waiting plus two "frames 2" at 60 frames a
        // second, about 5.567 s. The clicks and the restart add no time.
        const double expected = index < 6 ? static_cast<double>(index) : 2.5 + 3.0 + 4.0 / 60.0;
        EXPECT_NEAR(time, expected, 1.0 / 60.0 + 1e-6) << "row " << index;
        previous = time;
    }
    EXPECT_EQ(rows[6][1], "1000");
    EXPECT_EQ(rows[0][1], "0");
    EXPECT_EQ(rows[1][1], "500");
    // Income is the sum over the last minute, not a rate stretched from the time played: 500 coins
    // after one second read as 500, not 30000.
    EXPECT_EQ(rows[1][2], "500");
    // The second click came after the restart; the income counts both within the minute.
    EXPECT_EQ(rows[5][1], "1000");
    EXPECT_EQ(rows[5][2], "1000");
    EXPECT_EQ(rows[5][5], "0");
}

TEST_F(BalanceReportGame, TheSummaryTimesARoomBoughtWithTheTestMoneyAndTellsWhatWasNotReached) {
    const ScriptRun run = RunReported(
        "frames 2\n"
        "click UI/Canvas/CheatMoney\n"
        "click UI/Canvas/CheatMoney\n"
        "walk Rooms/RoomBEntrance/1\n"
        "seconds 1.5\n"
        "dump\n"
        "click UI/Canvas/RoomBButton1/Button\n"
        "frames 2\n"
        "dump\n"
        "seconds 3\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    ASSERT_EQ(run.dumps[1]["store"]["Room1"], 1);

    EXPECT_EQ(Milestone("tutorial finished"), "before the run");
    const double bought = MilestoneSeconds("room RoomB bought");
    // The purchase lies between the two dumps, with 0.05 s of slack, three frames, on either side.
    // A milestone without a time reads as -1 and fails this bound.
    EXPECT_GE(bought, run.dumps[0]["time"].get<double>() - 0.05);
    EXPECT_LE(bought, run.dumps[1]["time"].get<double>() + 0.05);
    EXPECT_EQ(Milestone("room RoomC bought"), "not reached");
    EXPECT_EQ(Milestone("Staff/Waiter1 hired"), "not reached");
    EXPECT_EQ(Milestone("full house"), "not reached");
    // The purchase built the room's first beer-pong table.
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    // Compares the first and last rows, so the test does not depend on how much the stored house
    // had built.
    EXPECT_EQ(std::stoi(rows.back()[4]), std::stoi(rows.front()[4]) + 1);
}

TEST_F(BalanceReportGame, HiringTheLastStaffMemberCompletesTheHouseAtThatMoment) {
    // Everything but the doorman, who is hired in the run, and the cap station's stages.
    HouseStore house = HouseStore().FullHouse(Bought::Placements).Coins(500).CapStation(0);
    for (const char* bar : testing_support::kFullHouseBars) house.Built({bar});
    house.Built({"RoomC/PizzaCounter"});
    house.Offered(Staff::Doorman);
    for (Staff member : testing_support::kAllStaff) {
        if (member != Staff::Doorman)
            house.Hired(member);
    }
    Store(house);
    const ScriptRun run = RunReported(
        "frames 2\n"
        "walk Staff/Doorman/Spot\nrelease\n"
        "seconds 1.5\n"
        "dump\n"
        "click Staff/Doorman/Spot/Hire/Button\n"
        "frames 2\n"
        "dump\n"
        "seconds 2\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    ASSERT_EQ(run.dumps[1]["store"][KeyOf("Staff/Doorman")], 1);

    EXPECT_EQ(Milestone("room RoomC bought"), "before the run");
    EXPECT_EQ(Milestone("Staff/Cleaner2 hired"), "before the run");
    const double hired = MilestoneSeconds("Staff/Doorman hired");
    EXPECT_GE(hired, run.dumps[0]["time"].get<double>() - 0.05);
    EXPECT_LE(hired, run.dumps[1]["time"].get<double>() + 0.05);
    // Compares the printed texts, so both milestones must show the same time. The cap station's
    // stages are at 0, which also shows that a full house does not wait for them.
    EXPECT_EQ(Milestone("full house"), Milestone("Staff/Doorman hired"));
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()[4], "16") << "four bars, ten placements, the cap station and the pizza counter";
    EXPECT_EQ(rows.front()[5], "6");
    EXPECT_EQ(rows.back()[5], "7");
}

TEST_F(BalanceReportGame, ThePlotIsAPngOfTheReportsSize) {
    ASSERT_EQ(RunReported("frames 2\nseconds 3\n").code, 0);
    const std::string png = Read("balance.png");
    // A PNG opens with an 8-byte signature, then the first chunk's 4-byte length, its type at 12,
    // the width at 16 and the height at 20, so 24 bytes cover the reads below.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Goes through uint8_t because char may be signed, and a byte of 0x80 or more would then fill
    // the higher bits with ones. The width's bytes 00 00 04 B0 give 4 * 256 + 176 = 1200.
    const auto bigEndian = [&png](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(png[at + 3]));
    };
    EXPECT_EQ(bigEndian(16), 1200u);
    EXPECT_EQ(bigEndian(20), 1500u);
}

TEST_F(BalanceReportGame, AFolderThatCannotBeMadeStopsTheRunBeforeItStarts) {
    std::ofstream(folder / "plain-file") << "x";
    // One path is itself a file, the other has a file as its parent, so neither can become a
    // folder.
    for (const std::filesystem::path& bad : {folder / "plain-file", folder / "plain-file" / "report"}) {
        const ScriptRun run = Run("frames 2\nclick UI/Canvas/CheatMoney\n", {"--report", bad.string()});
        EXPECT_EQ(run.code, 2) << bad;
        EXPECT_NE(run.err.find("--report: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(bad.string()), std::string::npos) << run.err;
    }
    // The run never started: the coins were not credited.
    const ScriptRun after = Run("frames 2\ndump\n");
    ASSERT_EQ(after.code, 0);
    EXPECT_EQ(after.dumps[0]["coins"], 0);
}

}  // namespace
}  // namespace soiree::e2e
