// The tutorial's hint in a real window at phone sizes: over its arrow at the first step, and during
// the camera tours of the sofa, the bar and the upgrade spot, the hint must be drawn on screen near
// where its world position projects, large enough to read. Set SOIREE_TUTORIAL_SHOTS to a folder to
// keep the drawn frames. The X server comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frame/signals.h"
#include "platform/cameras.h"
#include "platform/ui.h"
#include "window/window_game.h"

namespace soiree {
namespace {

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

// Pixels of two top-down RGBA pictures that differ clearly, inside the box of `halfWidth` x
// `halfHeight` around `centre` (screen pixels, origin bottom left).
int ChangedAround(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const sdl::PixelSize& size,
                  const Vector3& centre, int halfWidth, int halfHeight) {
    const int left = std::max(0, static_cast<int>(centre.x) - halfWidth);
    const int right = std::min(size.width, static_cast<int>(centre.x) + halfWidth);
    const int bottom = std::max(0, static_cast<int>(centre.y) - halfHeight);
    const int top = std::min(size.height, static_cast<int>(centre.y) + halfHeight);
    int changed = 0;
    for (int y = bottom; y < top; ++y) {
        const size_t row = static_cast<size_t>(size.height - 1 - y) * static_cast<size_t>(size.width);
        for (int x = left; x < right; ++x) {
            const size_t at = (row + static_cast<size_t>(x)) * 4;
            if (std::abs(a[at] - b[at]) + std::abs(a[at + 1] - b[at + 1]) + std::abs(a[at + 2] - b[at + 2]) >
                120)
                ++changed;
        }
    }
    return changed;
}

class TutorialHintInWindow : public testing::TestWithParam<WindowSize> {};

TEST_P(TutorialHintInWindow, TheHintIsDrawnOnScreenOverItsTargetAtEachShownStep) {
    const WindowSize size = GetParam();
    testing_support::WindowGame game;  // a first run: the tutorial starts
    std::string error;
    ASSERT_TRUE(game.Open(size.width, size.height, error)) << error;
    ASSERT_TRUE(game.Boot(error)) << error;
    Scene& scene = game.scene();
    GameSession& session = game.session();
    const sdl::PixelSize pixels = game.pixels();
    GameObject& hint = *scene.FindByPath("Tutorial/Arrow/Hint");
    const TextLabel& label = *hint.GetComponent<TextLabel>();
    const Camera& camera = *scene.FindByPath("Cameras/Brain")->GetComponent<Camera>();

    const auto runUntilShown = [&](const std::string& text) {
        for (int frame = 0; frame < 60 * 15 && label.text() != text; ++frame) game.Frames(1);
        game.Frames(90);  // the camera settles
    };
    const auto check = [&](const std::string& text, int step) {
        SCOPED_TRACE(text);
        ASSERT_EQ(label.text(), text);
        ASSERT_TRUE(hint.activeInHierarchy());
        const std::vector<uint8_t> shown = game.DrawFrame();
        hint.SetActive(false);
        const std::vector<uint8_t> bare = game.DrawFrame();
        hint.SetActive(true);
        const Vector3 at = camera.WorldToScreenPoint(hint.transform().position());
        EXPECT_GT(at.z, 0.0f) << "in front of the camera";
        EXPECT_TRUE(at.x > 0.0f && at.x < static_cast<float>(pixels.width) && at.y > 0.0f &&
                    at.y < static_cast<float>(pixels.height))
            << "on screen, at (" << at.x << ", " << at.y << ")";
        // Readable: the text's strokes cover a good share of a line of text a fifteenth of the screen
        // high at most, across at most most of its width.
        const int halfWidth = pixels.width * 9 / 20;
        const int halfHeight = pixels.height / 30;
        const int strokes = ChangedAround(shown, bare, pixels, at, halfWidth, halfHeight);
        EXPECT_GT(strokes, halfWidth * halfHeight / 12) << "the hint is drawn large enough where it belongs";
        if (const char* folder = std::getenv("SOIREE_TUTORIAL_SHOTS")) {
            const std::string shot =
                (std::filesystem::path(folder) /
                 ("tutorial-" + std::to_string(pixels.width) + "-step" + std::to_string(step) + ".png"))
                    .string();
            EXPECT_TRUE(gl::WritePng(shot, pixels.width, pixels.height, shown, error)) << error;
        }
    };

    game.Frames(30);
    check("Take money", 1);
    SignalBus& bus = session.signalBus();
    bus.Fire(StartTutorialSignal{});
    runUntilShown("Unlock sofa");
    check("Unlock sofa", 2);
    bus.Fire(CollectTutorialSignal{});
    bus.Fire(DoorTutorialSignal{});
    runUntilShown("Unlock bar");
    check("Unlock bar", 4);
    bus.Fire(GeneratorTutorialSignal{});
    bus.Fire(CraftTutorialSignal{});
    bus.Fire(ServiceTutorialSignal{});
    bus.Fire(WaitTutorialSignal{});
    bus.Fire(MoneyTutorialSignal{});
    runUntilShown("Open Upgrades");
    check("Open Upgrades", 9);  // the longest hint, on the closest tour
    session.Quit();
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TutorialHintInWindow,
                         testing::Values(WindowSize{540, 960}, WindowSize{360, 640}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace soiree
