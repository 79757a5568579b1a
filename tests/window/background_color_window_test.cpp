// The window clears to the scene camera's background colour, and to the default one when the scene
// has no camera (the loading scene before its camera wakes, for instance).
#include <gtest/gtest.h>

#include <string>

#include "app/window/frame_painter.h"
#include "platform/cameras.h"
#include "platform/ui_screen.h"
#include "window_game.h"

namespace soiree {
namespace {

using testing_support::PixelsNear;
using testing_support::WindowGame;

constexpr int kSide = 64;

int ToByte(float channel) {
    return static_cast<int>(channel * 255.0f + 0.5f);
}

// The share of an empty scene's frame that shows `color`.
float ShareOf(WindowGame& window, Scene& scene, const Color& color) {
    Screen::Of(scene).SetSize(window.pixels().width, window.pixels().height);
    EXPECT_EQ(scene.Load(nullptr), "");  // the camera wakes and joins the active ones
    FramePainter painter;
    painter.Build(scene, window.pixels().height);
    painter.Draw(window.renderer, window.ui, window.pixels().width, window.pixels().height);
    const auto picture = gl::GlRenderer::ReadPixels(window.pixels().width, window.pixels().height);
    const int near = PixelsNear(picture, ToByte(color.r), ToByte(color.g), ToByte(color.b), 3);
    return static_cast<float>(near) / static_cast<float>(window.pixels().width * window.pixels().height);
}

TEST(BackgroundColor, TheWindowClearsToTheSceneCamerasColourOrTheDefault) {
    WindowGame window;
    std::string error;
    ASSERT_TRUE(window.Open(kSide, kSide, error)) << error;

    Scene withCamera("WithCamera");
    const Color sky = Color::FromHex(0x3366CCFF);
    withCamera.CreateObject("Camera").AddComponent<Camera>().backgroundColor = sky;
    EXPECT_EQ(ShareOf(window, withCamera, sky), 1.0f) << "the camera's colour fills the empty frame";

    Scene withoutCamera("WithoutCamera");
    EXPECT_EQ(ShareOf(window, withoutCamera, kDefaultBackgroundColor), 1.0f)
        << "no camera: the default colour";
}

}  // namespace
}  // namespace soiree
