// The earn popup in a real window at phone sizes: the main scene wakes at the default screen, the
// window then sets its own size (as the game's window does before its first frame), a mouse click
// on the "+500" button earns money, and the popup's green "+500" must be drawn where the layout
// puts it, on screen. The X server comes from window_smoke_test.cpp's global environment.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_draw_list.h"
#include "backends/imgui/ui_renderer.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_window.h"
#include "frame/game_manager.h"
#include "platform/ui.h"
#include "platform/ui_screen.h"

#include "window/window_game.h"

namespace soiree {
namespace {

constexpr float kFrame = testing_support::WindowGame::kFrame;

using testing_support::PixelsIn;
using testing_support::WindowSize;

// A left-button event at a screen pixel (origin bottom left), in the window points SDL reports.
SDL_Event MouseButton(Uint32 type, const Vector2& pixel, const sdl::WindowGeometry& window) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(pixel.x * static_cast<float>(window.points.width) /
                                      static_cast<float>(window.pixels.width));
    event.button.y =
        static_cast<int>((static_cast<float>(window.pixels.height) - pixel.y) *
                         static_cast<float>(window.points.height) / static_cast<float>(window.pixels.height));
    return event;
}

// Pixels of the top-down RGBA picture inside `area` (screen pixels, origin bottom left) that are
// the popup's money green.
int GreenPixelsIn(const std::vector<uint8_t>& rgba, const sdl::PixelSize& size, const Rect& area) {
    return PixelsIn(rgba, size, area,
                    [](const uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 60 && p[1] > p[2] + 40; });
}

class EarnPopupInWindow : public testing::TestWithParam<WindowSize> {};

TEST_P(EarnPopupInWindow, ACheatClickShowsTheGreenPopupOnScreen) {
    const WindowSize size = GetParam();
    testing_support::WindowGame game;
    std::string error;
    ASSERT_TRUE(game.Open(size.width, size.height, error)) << error;
    ASSERT_TRUE(game.Boot(error)) << error;
    Scene& scene = game.scene();
    GameSession& session = game.session();
    gl::GlRenderer& renderer = game.renderer;
    UiRenderer& ui = game.ui;
    const sdl::WindowGeometry geometry{game.window().Size(), game.pixels()};
    game.Frames(2);

    const int32_t coins = session.gameManager().PlayerCoins();
    const Vector2 button =
        scene.FindByPath("UI/Canvas/CheatMoney")->GetComponent<RectTransform>()->ScreenRect().center();
    sdl::SdlInput input;
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, button, geometry), scene, geometry);
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, button, geometry), scene, geometry);
    ASSERT_EQ(session.gameManager().PlayerCoins(), coins + 500) << "the click reached the +500 button";
    for (int frame = 0; frame < 6; ++frame) session.RunFrame(kFrame);  // risen a little, hardly faded

    // The UI alone over black, so only the popup is green.
    renderer.Draw(gl::DrawBatch{}, gl::CameraView{}, geometry.pixels.width, geometry.pixels.height,
                  Color{0.0f, 0.0f, 0.0f, 1.0f});
    ui_draw::UiDrawListBuilder uiDrawList;
    ui.Draw(uiDrawList.Build(scene), geometry.pixels.width, geometry.pixels.height);
    const std::vector<uint8_t> picture =
        gl::GlRenderer::ReadPixels(geometry.pixels.width, geometry.pixels.height);

    const Rect popup =
        scene.FindByPath("UI/Canvas/EarnPopup/Panel")->GetComponent<RectTransform>()->ScreenRect();
    const Rect screen{0.0f, 0.0f, static_cast<float>(geometry.pixels.width),
                      static_cast<float>(geometry.pixels.height)};
    EXPECT_TRUE(popup.x >= 0.0f && popup.y >= 0.0f && popup.max().x <= screen.width &&
                popup.max().y <= screen.height)
        << "the popup is placed off screen, at (" << popup.x << ", " << popup.y << ")";
    const int inPopup = GreenPixelsIn(picture, geometry.pixels, popup);
    EXPECT_GT(inPopup, static_cast<int>(popup.width * popup.height) / 50)
        << "the green \"+500\" is drawn in its place";
    EXPECT_GT(inPopup, GreenPixelsIn(picture, geometry.pixels, screen) * 9 / 10) << "and nowhere else";

    if (HasFailure()) {
        std::string name = "soiree-popup-";
        name += std::to_string(getpid());
        name += ".png";
        const std::string shot = (std::filesystem::temp_directory_path() / name).string();
        if (gl::WritePng(shot, geometry.pixels.width, geometry.pixels.height, picture, error)) {
            ADD_FAILURE() << "the drawn frame is kept in " << shot;
        }
    }
    session.Quit();
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, EarnPopupInWindow,
                         testing::Values(WindowSize{540, 960}, WindowSize{360, 640}),
                         testing_support::WindowSizeName);

}  // namespace
}  // namespace soiree
