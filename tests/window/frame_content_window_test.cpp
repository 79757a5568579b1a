// Every frame a player sees holds a picture: at three window shapes, on the start of a fresh game,
// on a full house and with each panel open, no single colour covers most of the frame and the
// frame holds many distinct colours. A frame drawn with nothing in it, and a frame of two flat
// colours, fail the same check. Set SOIREE_FRAME_SHOT to a file path prefix to keep each frame
// (PREFIX-STATE-WxH.png). The X server comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/gl/draw_batch.h"
#include "backends/gl/gl_renderer.h"
#include "platform/ui.h"
#include "support/full_house_store.h"
#include "support/tutorial_done.h"
#include "window/window_game.h"

namespace soiree {
namespace {

// Colours fall into buckets of 32 levels per channel; a bucket counts as present once it holds
// this share of the frame, so a few stray edge pixels do not make a flat frame look varied.
constexpr int kLevelsPerBucket = 32;
constexpr double kPresentShare = 0.001;
// A frame is rich enough when its largest bucket covers at most this share of it and it holds at
// least this many present buckets. The shipped frames keep well inside both: the floor of a fresh
// game covers about half its frame, and the settings panel over the dimmed house leaves some 20
// colours.
constexpr double kLargestShareAllowed = 0.7;
constexpr int kFewestBuckets = 12;

struct ColourSpread {
    double largestShare = 0.0;
    int presentBuckets = 0;
};

ColourSpread SpreadOf(const std::vector<uint8_t>& rgba) {
    constexpr int kSide = 256 / kLevelsPerBucket;
    std::array<int, kSide * kSide * kSide> counts{};
    const size_t pixels = rgba.size() / 4;
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
        const int r = rgba[at] / kLevelsPerBucket, g = rgba[at + 1] / kLevelsPerBucket,
                  b = rgba[at + 2] / kLevelsPerBucket;
        ++counts[static_cast<size_t>((r * kSide + g) * kSide + b)];
    }
    ColourSpread spread;
    for (int count : counts) {
        const double share = static_cast<double>(count) / static_cast<double>(pixels);
        spread.largestShare = std::max(spread.largestShare, share);
        if (share >= kPresentShare)
            ++spread.presentBuckets;
    }
    return spread;
}

// Whether a frame shows a picture rather than an empty or flat screen; the reason when it does not.
testing::AssertionResult ShowsAPicture(const std::vector<uint8_t>& rgba) {
    const ColourSpread spread = SpreadOf(rgba);
    if (spread.largestShare > kLargestShareAllowed)
        return testing::AssertionFailure()
               << "one colour covers " << 100.0 * spread.largestShare << " % of the frame";
    if (spread.presentBuckets < kFewestBuckets)
        return testing::AssertionFailure() << "only " << spread.presentBuckets << " distinct colours";
    return testing::AssertionSuccess() << spread.presentBuckets << " colours, the largest covering "
                                       << 100.0 * spread.largestShare << " %";
}

TEST(FrameContent, ABlankFrameAndAFlatTwoColourFrameFail) {
    testing_support::WindowGame game;
    std::string error;
    ASSERT_TRUE(game.Open(360, 640, error)) << error;
    const gl::DrawBatch nothing;
    game.renderer.Draw(nothing, gl::CameraView{}, game.pixels().width, game.pixels().height,
                       Color::FromHex(0x86B86AFFu));
    const std::vector<uint8_t> blank = gl::GlRenderer::ReadPixels(game.pixels().width, game.pixels().height);
    EXPECT_FALSE(ShowsAPicture(blank));

    std::vector<uint8_t> twoTone(blank.size());
    for (size_t at = 0; at < twoTone.size(); at += 4) {
        const bool top = at < twoTone.size() / 2;
        twoTone[at] = top ? 40 : 220;
        twoTone[at + 1] = top ? 60 : 200;
        twoTone[at + 2] = top ? 90 : 150;
        twoTone[at + 3] = 255;
    }
    EXPECT_FALSE(ShowsAPicture(twoTone)) << "two flat halves are not a picture either";
}

// A state of the game to look at: the store it boots on, and what happens once it runs.
struct GameState {
    const char* name;
    void (*store)(KeyValueStore& store);
    void (*play)(testing_support::WindowGame& game);
    const char* openPanel;  // the UI object the state shows, or nullptr
};

void PastTutorial(KeyValueStore& store) {
    store.SetInt(testing_support::TutorialDoneKey(), 1);
    store.SetInt("Coins", 500);
}
void StandAt(testing_support::WindowGame& game, const Vector3& position, int frames) {
    game.scene().FindByPath("Player")->transform().SetPosition(position);
    game.Frames(frames);
}

const GameState kStates[] = {
    {"start", [](KeyValueStore&) {}, [](testing_support::WindowGame& game) { game.Frames(60); }, nullptr},
    {"full-house",
     [](KeyValueStore& store) {
         testing_support::StoreFullHouse(store, testing_support::Bought::Everything);
     },
     [](testing_support::WindowGame& game) { game.Frames(60 * 40); }, nullptr},
    {"upgrade-panel", PastTutorial,
     [](testing_support::WindowGame& game) {
         StandAt(game, {0.0f, 0.0f, 4.0f}, 30);
     },
     "UI/Canvas/UpgradePanel"},
    {"settings-panel", PastTutorial,
     [](testing_support::WindowGame& game) {
         game.Frames(2);
         game.scene().FindByPath("UI/Canvas/SettingsButton")->GetComponent<Button>()->Click();
         game.Frames(60);
     },
     "UI/Canvas/Settings"},
    {"cap-station-panel",
     [](KeyValueStore& store) {
         PastTutorial(store);
         store.SetInt(testing_support::KeyOfPath("MainRoom/Sofa1"), 1);
         store.SetInt(testing_support::KeyOfPath(testing_support::kFullHouseCapStation), 1);
         store.SetInt(testing_support::KeyOfPath(testing_support::kFullHouseCapStation) + "1", 1);
     },
     [](testing_support::WindowGame& game) {
         StandAt(game, {8.9f, 0.0f, 11.4f}, 50);
     },
     "UI/Canvas/CapsPanel"},
    {"pizza-counter-site",
     [](KeyValueStore& store) {
         PastTutorial(store);
         store.SetInt("Room2", 1);
         store.SetInt(testing_support::KeyOfPath("RoomC/Grill1"), 1);
     },
     [](testing_support::WindowGame& game) {
         StandAt(game, {7.0f, 0.0f, 23.4f}, 90);
     },
     "RoomC/PizzaCounter/Site"},
    {"staff-hiring",
     [](KeyValueStore& store) {
         PastTutorial(store);
         store.SetInt("OfficerType2", 1);
     },
     [](testing_support::WindowGame& game) {
         StandAt(game, {-7.1f, 0.0f, 1.6f}, 90);
     },
     "Staff/Doorman/Spot/Hire/Button"},
};

struct FrameCase {
    const GameState* state;
    int width;
    int height;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.state->name << " " << c.width << " x " << c.height;
}

class FrameContentInWindow : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameContentInWindow, ShowsAPicture) {
    const FrameCase& c = GetParam();
    testing_support::WindowGame game;
    std::string error;
    ASSERT_TRUE(game.Open(c.width, c.height, error)) << error;
    c.state->store(game.store);
    ASSERT_TRUE(game.Boot(error)) << error;
    c.state->play(game);
    if (c.state->openPanel != nullptr) {
        const GameObject* panel = game.scene().FindByPath(c.state->openPanel);
        ASSERT_NE(panel, nullptr) << c.state->openPanel;
        ASSERT_TRUE(panel->activeInHierarchy()) << c.state->openPanel << " is open";
    }
    const std::vector<uint8_t> picture = game.DrawFrame();
    if (const char* shot = std::getenv("SOIREE_FRAME_SHOT")) {
        const std::string file = std::string(shot) + "-" + c.state->name + "-" + std::to_string(c.width) +
                                 "x" + std::to_string(c.height) + ".png";
        EXPECT_TRUE(gl::WritePng(file, game.pixels().width, game.pixels().height, picture, error)) << error;
    }
    EXPECT_TRUE(ShowsAPicture(picture));
    game.session().Quit();
}

std::vector<FrameCase> AllFrames() {
    std::vector<FrameCase> cases;
    for (const GameState& state : kStates) {
        for (const auto& [width, height] : {std::pair{540, 960}, std::pair{360, 640}, std::pair{960, 540}})
            cases.push_back({&state, width, height});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StatesAndShapes, FrameContentInWindow, testing::ValuesIn(AllFrames()),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             std::string name = info.param.state->name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace soiree
