// Whole games driven by scripts: the gear opens the settings panel, which stops the game's time
// until it is closed; switching the sound off mutes the sound effects, and a restart keeps it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/past_tutorial_game.h"

namespace soiree::e2e {
namespace {

// Clicks the settings controls by object path, then reads active flags, mute flags, the game clock
// and the stored setting from the dumps. The first test compares clock readings around opening and
// closing the panel; the second follows the sound setting from a click to the store, through a
// restart and back on.
constexpr const char* kPanel = "UI/Canvas/Settings";
constexpr const char* kSoundOff = "UI/Canvas/Settings/Panel/Sound/OffButton";
constexpr const char* kSoundOn = "UI/Canvas/Settings/Panel/Sound/OnButton";

using SettingsGame = PastTutorialGame;

bool Active(const nlohmann::json& dump) {
    return dump["active"].get<bool>();
}
bool Muted(const nlohmann::json& dump) {
    return dump["components"]["AudioSource"]["mute"].get<bool>();
}

TEST_F(SettingsGame, ThePanelStopsTheGameTimeWhileOpenAndTheCloseButtonResumesIt) {
    // The leading std::string makes the + chain join text; a literal plus kPanel would be two
    // pointers, which do not add.
    const ScriptRun run =
        Run(std::string("frames 2\nclick UI/Canvas/SettingsButton\nframes 1\ndump ") + kPanel +
            "\ndump\nseconds 1\ndump\nclick UI/Canvas/Settings/Panel/Close\nseconds 1\ndump\ndump " + kPanel +
            "\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_TRUE(Active(run.dumps[0]));
    const double openedAt = run.dumps[1]["time"].get<double>();
    // A simulated second lies between these two dumps, yet the clock must not have moved at all.
    EXPECT_DOUBLE_EQ(run.dumps[2]["time"].get<double>(), openedAt);
    EXPECT_GT(run.dumps[3]["frame"].get<int64_t>(), run.dumps[2]["frame"].get<int64_t>());
    // Only the second after closing counts: opened at 5.0, the clock reads about 6.0, not 7.0, so
    // the paused second is not made up afterwards.
    EXPECT_NEAR(run.dumps[3]["time"].get<double>(), openedAt + 1.0, 0.02);
    EXPECT_FALSE(Active(run.dumps[4]));
}

TEST_F(SettingsGame, SoundSwitchedOffInThePanelStaysOffAfterARestart) {
    const ScriptRun run = Run(std::string("frames 2\nclick UI/Canvas/SettingsButton\nclick ") + kSoundOff +
                              "\nframes 1\ndump Player/CollectSound\ndump\n"
                              "restart\nframes 2\ndump Player/CollectSound\ndump Music\n"
                              "click UI/Canvas/SettingsButton\nframes 1\ndump " +
                              kSoundOff + "\ndump " + kSoundOn + "\nclick " + kSoundOn +
                              "\nframes 1\ndump Player/CollectSound\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 8u);
    EXPECT_TRUE(Muted(run.dumps[0]));
    // The setting is stored as 0 for off and 1 for on.
    EXPECT_EQ(run.dumps[1]["store"]["Sound"], 0);
    EXPECT_TRUE(Muted(run.dumps[2])) << "the restored setting mutes the effects on the first frame";
    EXPECT_FALSE(Muted(run.dumps[3])) << "the music has a setting of its own";
    // With the sound off, the off button is hidden and the on button takes its place, which is why
    // the script can click the on button next.
    EXPECT_FALSE(Active(run.dumps[4]));
    EXPECT_TRUE(Active(run.dumps[5]));
    EXPECT_FALSE(Muted(run.dumps[6]));
    EXPECT_EQ(run.dumps[7]["store"]["Sound"], 1);
}

}  // namespace
}  // namespace soiree::e2e
