// The cap station in a real window, at 540 x 960 and 360 x 640: its shelves of caps behind the
// counter, a served guest wearing its cap, and the next stage's purchase panel, greyed while the
// wallet is short. Set SOIREE_CAPS_SHOT to a path prefix to keep the drawn frames. The X server
// comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/shared/headless_systems.h"
#include "app/window/frame_painter.h"
#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "cap_station/cap.h"
#include "cap_station/queue_collector.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "frame/prefabs_container.h"
#include "platform/memory_store.h"
#include "platform/text_hash.h"
#include "platform/ui.h"
#include "platform/ui_screen.h"
#include "venue/collector.h"
#include "venue/stickman.h"
#include "venue/stickman_markers.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

int PixelsNear(const std::vector<uint8_t>& rgba, int r, int g, int b) {
    int count = 0;
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
        if (std::abs(rgba[at] - r) < 30 && std::abs(rgba[at + 1] - g) < 30 && std::abs(rgba[at + 2] - b) < 30)
            ++count;
    }
    return count;
}

std::string Key(const char* path) { return std::to_string(TextHash(path)); }

class CapStationInWindow : public ::testing::TestWithParam<std::array<int, 2>> {};

TEST_P(CapStationInWindow, ShelvesOfCapsAServedGuestInItsCapAndAGreyedPurchaseButton) {
    const auto [width, height] = GetParam();
    std::string error;
    sdl::WindowOptions options;
    options.width = width;
    options.height = height;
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
    store.SetInt(Key("Tutorial"), 1);
    store.SetInt(Key("MainRoom/Sofa1"), 1);
    store.SetInt(Key("MainRoom/CapStation"), 1);
    store.SetInt(Key("MainRoom/CapStation") + "1", 2);  // two stages bought, the third an empty shelf
    std::unique_ptr<GameSession> session = GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
    ASSERT_TRUE(session) << error;
    Scene& scene = session->scene();
    const sdl::PixelSize pixels = window->DrawableSize();
    Screen::Of(scene).SetSize(pixels.width, pixels.height);
    for (int frame = 0; frame < 2; ++frame) session->RunFrame(kFrame);

    // A guest queued at the station, its seat on Sofa1, served as the zone would serve it.
    QueueCollector& station = *scene.FindByPath("MainRoom/CapStation")->GetComponent<QueueCollector>();
    Container& container = session->container();
    Stickman& guest = *container
                           .Instantiate(scene, container.Resolve<PrefabsContainer>().Stickman(),
                                        station.QueuePoints()[1]->transform().position(), math::Identity())
                           .GetComponent<Stickman>();
    station.AddStickmanToQueue(*scene.FindByPath("MainRoom/Sofa1")->GetComponent<Collector>()->Seats()[0], guest);
    session->RunFrame(kFrame);
    guest.AgentDisable();
    station.QueueGo();
    // The avatar steps into the service zone: the next stage's panel shows.
    scene.FindByPath("Player")->transform().SetPosition({8.9f, 0.0f, 11.4f});
    for (int frame = 0; frame < 50; ++frame) session->RunFrame(kFrame);
    guest.AgentDisable();
    guest.transform().SetPosition({6.2f, 0.0f, 10.0f});
    guest.transform().SetRotation(math::Identity());
    for (int frame = 0; frame < 3; ++frame) session->RunFrame(kFrame);

    ASSERT_NE(guest.gameObject().GetComponentInChildren<Cap>(), nullptr) << "the cap rides on the guest's head";
    EXPECT_EQ(station.AvailableCaps().size(), 7u);
    Button& buy = *scene.FindByPath("UI/Canvas/CapsPanel/Stage3/Buy")->GetComponent<Button>();
    ASSERT_TRUE(buy.gameObject().activeInHierarchy()) << "the third stage is offered";
    EXPECT_FALSE(buy.interactable()) << "an empty wallet cannot pay 400";

    FramePainter painter;
    painter.Build(scene, pixels.height);
    painter.Draw(renderer, ui, pixels.width, pixels.height, Color{0.1f, 0.1f, 0.12f, 1.0f});
    const std::vector<uint8_t> picture = gl::GlRenderer::ReadPixels(pixels.width, pixels.height);
    if (const char* shot = std::getenv("SOIREE_CAPS_SHOT")) {
        const std::string file = std::string(shot) + std::to_string(width) + "x" + std::to_string(height) + ".png";
        EXPECT_TRUE(gl::WritePng(file, pixels.width, pixels.height, picture, error)) << error;
    }
    // The caps' bright colours show on the shelves.
    int coloursSeen = 0;
    for (const auto& rgb : {std::array{0xEF, 0x47, 0x6F}, std::array{0x06, 0xD6, 0xA0}, std::array{0x11, 0x8A, 0xB2},
                            std::array{0x9B, 0x5D, 0xE5}}) {
        coloursSeen += PixelsNear(picture, rgb[0], rgb[1], rgb[2]) > 20 ? 1 : 0;
    }
    EXPECT_GE(coloursSeen, 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CapStationInWindow, ::testing::Values(std::array{540, 960}, std::array{360, 640}));

}  // namespace
}  // namespace soiree
