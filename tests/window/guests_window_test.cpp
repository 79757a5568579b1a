// Guests in a real window: sitting on the main room's sofas and standing at a beer-pong table,
// each in one of the guest template's looks. Set SOIREE_GUESTS_SHOT to a file path to keep the
// drawn frame. The X server comes from window_smoke_test.cpp's global environment.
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
#include "frame/prefabs_container.h"
#include "frame/signals.h"
#include "platform/memory_store.h"
#include "platform/text_hash.h"
#include "platform/ui_screen.h"
#include "venue/collector.h"
#include "venue/seat.h"
#include "venue/stickman.h"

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

TEST(GuestsInWindow, GuestsSitOnTheSofasAndStandAtTheBeerPongTable) {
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
    store.SetInt(std::to_string(TextHash("Tutorial")), 1);
    const char* placements[] = {"MainRoom/Sofa1", "MainRoom/Sofa2", "MainRoom/Sofa3", "RoomB/BeerPong2"};
    for (const char* path : placements) store.SetInt(std::to_string(TextHash(path)), 1);
    std::unique_ptr<GameSession> session =
        GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
    ASSERT_TRUE(session) << error;
    Scene& scene = session->scene();
    const sdl::PixelSize pixels = window->DrawableSize();
    Screen::Of(scene).SetSize(pixels.width, pixels.height);
    scene.FindByPath("Player")->transform().SetPosition({0.5f, 0.0f, 12.0f});

    // Each seat gets a guest, sent there as the flow director would and put on its sit trigger.
    Container& container = session->container();
    SignalBus& bus = container.Resolve<SignalBus>();
    const Template& guestTemplate = container.Resolve<PrefabsContainer>().Stickman();
    std::vector<Ref<Stickman>> guests;
    for (const char* path : placements) {
        for (const Ref<Seat>& seat : scene.FindByPath(path)->GetComponent<Collector>()->Seats()) {
            Transform& sit = *seat->transform().Find("Sit");
            Stickman& guest = *container
                                   .Instantiate(scene, guestTemplate,
                                                sit.position() + Vector3(0.0f, 0.0f, -3.0f), math::Identity())
                                   .GetComponent<Stickman>();
            bus.Fire(StickmanGoSignal{seat->transform(), guest, *seat, false, false});
            guests.emplace_back(guest);
        }
    }
    // A moved collider meets the fixed triggers (as a walking guest's does).
    session->RunFrame(kFrame);
    for (const Ref<Stickman>& guest : guests) {
        guest->AgentDisable();
        guest->transform().SetPosition(guest->GetSeat()->transform().position());
    }
    for (int frame = 0; frame < 60 * 3; ++frame) session->RunFrame(kFrame);
    int seated = 0;
    for (const Ref<Stickman>& guest : guests) seated += guest && guest->IsSeat() ? 1 : 0;
    EXPECT_EQ(seated, 13) << "three sofas of three and a beer-pong table of four";

    FramePainter painter;
    painter.Build(scene, pixels.height);
    painter.Draw(renderer, ui, pixels.width, pixels.height, Color{0.1f, 0.1f, 0.12f, 1.0f});
    const std::vector<uint8_t> picture = gl::GlRenderer::ReadPixels(pixels.width, pixels.height);
    if (const char* shot = std::getenv("SOIREE_GUESTS_SHOT")) {
        EXPECT_TRUE(gl::WritePng(shot, pixels.width, pixels.height, picture, error)) << error;
    }
    // The looks' body colours: at least two of them show in the frame.
    int looksSeen = 0;
    for (const auto& rgb :
         {std::array{0xEF, 0x47, 0x6F}, std::array{0x11, 0x8A, 0xB2}, std::array{0x06, 0xD6, 0xA0},
          std::array{0xFF, 0xD1, 0x66}, std::array{0x83, 0x38, 0xEC}, std::array{0xFB, 0x56, 0x07}}) {
        looksSeen += PixelsNear(picture, rgb[0], rgb[1], rgb[2]) > 40 ? 1 : 0;
    }
    EXPECT_GE(looksSeen, 2);
}

}  // namespace
}  // namespace soiree
