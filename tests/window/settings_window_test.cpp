// The settings panel in a real window at phone sizes, opened by a tap on its gear: the panel must
// lie wholly on screen, be drawn in its own dark colour over the dimmed game, and carry light text
// on each of its four rows. Set SOIREE_SETTINGS_SHOTS to a folder to keep the drawn frames
// (settings-WIDTH.png). The X server comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/shared/virtual_finger.h"
#include "platform/ui.h"
#include "support/tutorial_done.h"
#include "window/window_game.h"

namespace soiree {
namespace {

using testing_support::PixelsIn;
using testing_support::WindowSize;

bool Light(const uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
// The panel's navy, drawn over the dimmed game.
bool PanelNavy(const uint8_t* p) {
    return p[0] < 60 && p[1] < 60 && p[2] < 80 && p[2] >= p[1];
}

class SettingsInWindow : public testing::TestWithParam<WindowSize> {};

TEST_P(SettingsInWindow, TheOpenPanelFitsTheScreenWithReadableRows) {
    testing_support::WindowGame game;
    game.store.SetInt(testing_support::TutorialDoneKey(), 1);
    std::string error;
    ASSERT_TRUE(game.Open(GetParam().width, GetParam().height, error)) << error;
    ASSERT_TRUE(game.Boot(error)) << error;
    Scene& scene = game.scene();
    game.Frames(30);
    ASSERT_EQ(VirtualFinger::Click(scene, "UI/Canvas/SettingsButton"), "");
    game.Frames(30);
    ASSERT_TRUE(scene.FindByPath("UI/Canvas/Settings")->activeInHierarchy());

    const std::vector<uint8_t> shown = game.DrawFrame();
    const sdl::PixelSize pixels = game.pixels();
    game.KeepIfAsked("SOIREE_SETTINGS_SHOTS", "settings-" + std::to_string(pixels.width), shown);

    const Rect panel =
        scene.FindByPath("UI/Canvas/Settings/Panel")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(panel.x >= 0.0f && panel.y >= 0.0f && panel.max().x <= static_cast<float>(pixels.width) &&
                panel.max().y <= static_cast<float>(pixels.height))
        << "the panel lies on screen";
    const int area = static_cast<int>(panel.width * panel.height);
    EXPECT_GT(PixelsIn(shown, pixels, panel, PanelNavy), area / 2) << "drawn in its own colour";
    EXPECT_LT(PixelsIn(shown, pixels, panel, PanelNavy), area * 95 / 100) << "with something drawn on it";
    for (const char* row : {"Sound", "Music", "Vibration", "Joystick"}) {
        SCOPED_TRACE(row);
        const std::string label = std::string("UI/Canvas/Settings/Panel/") + row + "/Label";
        const Rect text = scene.FindByPath(label)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GT(PixelsIn(shown, pixels, text, Light), static_cast<int>(text.width * text.height) / 25)
            << "the row's name is drawn in light strokes";
    }
    game.session().Quit();
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, SettingsInWindow,
                         testing::Values(WindowSize{540, 960}, WindowSize{360, 640}),
                         testing_support::WindowSizeName);

}  // namespace
}  // namespace soiree
