// A full stack of drinks on the avatar's back at a bar, drawn in a real window: the glasses and the
// "MAX" badge over them must cover a good part of the frame. Set SOIREE_STACK_SHOT to a
// file path to keep the drawn frame. The X server comes from window_smoke_test.cpp's global
// environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/shared/headless_systems.h"
#include "app/window/frame_painter.h"
#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "frame/upgrade_configs.h"
#include "platform/memory_store.h"
#include "support/tutorial_done.h"
#include "platform/text_hash.h"
#include "platform/ui_screen.h"
#include "player/player_resource_collector.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Pixels of the top-down RGBA picture that are close to `rgb`.
int PixelsNear(const std::vector<uint8_t>& rgba, int r, int g, int b) {
    int count = 0;
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
        if (std::abs(rgba[at] - r) < 40 && std::abs(rgba[at + 1] - g) < 40 && std::abs(rgba[at + 2] - b) < 40) ++count;
    }
    return count;
}

TEST(CarriedStackInWindow, TwelveDrinksStandOnTheAvatarsBackWithTheMaxBadge) {
    std::string error;
    sdl::WindowOptions options;
    options.width = 540;
    options.height = 960;
    auto window = sdl::SdlWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    gl::GlRenderer renderer;
    UiRenderer ui;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
    ASSERT_TRUE(ui.Initialize(window->handle(), window->glContext(), error)) << error;

    GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    const GameContent content = std::move(*loaded.content);
    MemoryStore store;
    store.SetInt(std::to_string(TextHash("MainRoom/Bar1")), 1);  // Bar1 paid for and built
    store.SetInt(testing_support::TutorialDoneKey(), 1);          // no tutorial overlay dims the view
    std::unique_ptr<GameSession> session = GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
    ASSERT_TRUE(session) << error;
    Scene& scene = session->scene();
    const sdl::PixelSize pixels = window->DrawableSize();
    Screen::Of(scene).SetSize(pixels.width, pixels.height);
    session->container().Resolve<UpgradeConfigs>().SetPlayerStackLevel(5);
    GameObject& avatar = *scene.FindByPath("Player");
    avatar.transform().SetPosition({-8.0f, 0.0f, 6.4f});
    avatar.transform().SetEulerAngles({0.0f, 200.0f, 0.0f});  // turned so the back faces the camera
    const PlayerResourceCollector& stack = *avatar.GetComponent<PlayerResourceCollector>();
    for (int frame = 0; frame < 60 * 15 && stack.Resources.size() < 12; ++frame) session->RunFrame(kFrame);
    ASSERT_EQ(stack.Resources.size(), 12u);
    for (int frame = 0; frame < 12; ++frame) session->RunFrame(kFrame);  // the badge shows after 150 ms

    FramePainter painter;
    const auto draw = [&] {
        painter.Build(scene, pixels.height);
        painter.Draw(renderer, ui, pixels.width, pixels.height, Color{0.1f, 0.1f, 0.12f, 1.0f});
        return gl::GlRenderer::ReadPixels(pixels.width, pixels.height);
    };
    const std::vector<uint8_t> picture = draw();
    if (const char* shot = std::getenv("SOIREE_STACK_SHOT")) {
        EXPECT_TRUE(gl::WritePng(shot, pixels.width, pixels.height, picture, error)) << error;
    }
    EXPECT_GT(PixelsNear(picture, 0xFF, 0xB7, 0x03), 150) << "the MAX badge";

    // The same frame without the drinks: the stack must have covered many pixels.
    for (const Ref<GameObject>& drink : stack.Resources) drink->SetActive(false);
    const std::vector<uint8_t> bare = draw();
    int changed = 0;
    for (size_t at = 0; at + 3 < picture.size(); at += 4) {
        if (std::abs(picture[at] - bare[at]) + std::abs(picture[at + 1] - bare[at + 1]) +
                std::abs(picture[at + 2] - bare[at + 2]) > 60) {
            ++changed;
        }
    }
    EXPECT_GT(changed, 800) << "twelve glasses are drawn";
    session->Quit();
}

}  // namespace
}  // namespace soiree
