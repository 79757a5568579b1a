// The cap station in a real window, at 540 x 960 and 360 x 640: its shelves of caps behind the
// counter, a served guest wearing its cap, and the next stage's purchase panel, greyed while the
// wallet is short. Set SOIREE_CAPS_SHOT to a path prefix to keep the drawn frames. The X server
// comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/gl/gl_renderer.h"
#include "cap_station/cap.h"
#include "cap_station/queue_collector.h"
#include "frame/prefabs_container.h"
#include "platform/text_hash.h"
#include "platform/ui.h"
#include "venue/collector.h"
#include "venue/stickman.h"
#include "venue/stickman_markers.h"
#include "window/window_game.h"

namespace soiree {
namespace {

std::string Key(const char* path) {
    return std::to_string(TextHash(path));
}

class CapStationInWindow : public ::testing::TestWithParam<std::array<int, 2>> {};

TEST_P(CapStationInWindow, ShelvesOfCapsAServedGuestInItsCapAndAGreyedPurchaseButton) {
    const auto [width, height] = GetParam();
    testing_support::WindowGame game;
    std::string error;
    ASSERT_TRUE(game.Open(width, height, error)) << error;
    game.store.SetInt(Key("Tutorial"), 1);
    game.store.SetInt(Key("MainRoom/Sofa1"), 1);
    game.store.SetInt(Key("MainRoom/CapStation"), 1);
    game.store.SetInt(Key("MainRoom/CapStation") + "1", 2);  // two stages bought, the third an empty shelf
    ASSERT_TRUE(game.Boot(error)) << error;
    Scene& scene = game.scene();
    game.Frames(2);

    // A guest queued at the station, its seat on Sofa1, served as the zone would serve it.
    QueueCollector& station = *scene.FindByPath("MainRoom/CapStation")->GetComponent<QueueCollector>();
    Container& container = game.session().container();
    Stickman& guest = *container
                           .Instantiate(scene, container.Resolve<PrefabsContainer>().Stickman(),
                                        station.QueuePoints()[1]->transform().position(), math::Identity())
                           .GetComponent<Stickman>();
    station.AddStickmanToQueue(*scene.FindByPath("MainRoom/Sofa1")->GetComponent<Collector>()->Seats()[0],
                               guest);
    game.Frames(1);
    guest.AgentDisable();
    station.QueueGo();
    // The avatar steps into the service zone: the next stage's panel shows.
    scene.FindByPath("Player")->transform().SetPosition({8.9f, 0.0f, 11.4f});
    game.Frames(50);
    guest.AgentDisable();
    guest.transform().SetPosition({6.2f, 0.0f, 10.0f});
    guest.transform().SetRotation(math::Identity());
    game.Frames(3);

    ASSERT_NE(guest.gameObject().GetComponentInChildren<Cap>(), nullptr)
        << "the cap rides on the guest's head";
    EXPECT_EQ(station.AvailableCaps().size(), 7u);
    Button& buy = *scene.FindByPath("UI/Canvas/CapsPanel/Stage3/Buy")->GetComponent<Button>();
    ASSERT_TRUE(buy.gameObject().activeInHierarchy()) << "the third stage is offered";
    EXPECT_FALSE(buy.interactable()) << "an empty wallet cannot pay 400";

    const std::vector<uint8_t> picture = game.DrawFrame();
    if (const char* shot = std::getenv("SOIREE_CAPS_SHOT")) {
        const std::string file =
            std::string(shot) + std::to_string(width) + "x" + std::to_string(height) + ".png";
        EXPECT_TRUE(gl::WritePng(file, game.pixels().width, game.pixels().height, picture, error)) << error;
    }
    // The caps' bright colours show on the shelves.
    int coloursSeen = 0;
    for (const auto& rgb : {std::array{0xEF, 0x47, 0x6F}, std::array{0x06, 0xD6, 0xA0},
                            std::array{0x11, 0x8A, 0xB2}, std::array{0x9B, 0x5D, 0xE5}}) {
        coloursSeen += testing_support::PixelsNear(picture, rgb[0], rgb[1], rgb[2], 30) > 20 ? 1 : 0;
    }
    EXPECT_GE(coloursSeen, 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CapStationInWindow,
                         ::testing::Values(std::array{540, 960}, std::array{360, 640}));

}  // namespace
}  // namespace soiree
