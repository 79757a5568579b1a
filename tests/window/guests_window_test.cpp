// Guests in a real window: sitting on the main room's sofas and standing at a beer-pong table,
// each in one of the guest template's looks. Set SOIREE_GUESTS_SHOT to a file path to keep the
// drawn frame. The X server comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/prefabs_container.h"
#include "frame/signals.h"
#include "platform/text_hash.h"
#include "venue/collector.h"
#include "venue/seat.h"
#include "venue/stickman.h"
#include "window/window_game.h"

namespace soiree {
namespace {

TEST(GuestsInWindow, GuestsSitOnTheSofasAndStandAtTheBeerPongTable) {
    testing_support::WindowGame game;
    std::string error;
    ASSERT_TRUE(game.Open(540, 960, error)) << error;
    game.store.SetInt(std::to_string(TextHash("Tutorial")), 1);
    const char* placements[] = {"MainRoom/Sofa1", "MainRoom/Sofa2", "MainRoom/Sofa3", "RoomB/BeerPong2"};
    for (const char* path : placements) game.store.SetInt(std::to_string(TextHash(path)), 1);
    ASSERT_TRUE(game.Boot(error)) << error;
    Scene& scene = game.scene();
    scene.FindByPath("Player")->transform().SetPosition({0.5f, 0.0f, 12.0f});

    // Each seat gets a guest, sent there as the flow director would and put on its sit trigger.
    Container& container = game.session().container();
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
    game.Frames(1);
    for (const Ref<Stickman>& guest : guests) {
        guest->AgentDisable();
        guest->transform().SetPosition(guest->GetSeat()->transform().position());
    }
    game.Frames(60 * 3);
    int seated = 0;
    for (const Ref<Stickman>& guest : guests) seated += guest && guest->IsSeat() ? 1 : 0;
    EXPECT_EQ(seated, 13) << "three sofas of three and a beer-pong table of four";

    const std::vector<uint8_t> picture = game.DrawFrame();
    game.KeepIfAsked("SOIREE_GUESTS_SHOT", picture);
    // The looks' body colours: at least two of them show in the frame.
    int looksSeen = 0;
    for (const auto& rgb :
         {std::array{0xEF, 0x47, 0x6F}, std::array{0x11, 0x8A, 0xB2}, std::array{0x06, 0xD6, 0xA0},
          std::array{0xFF, 0xD1, 0x66}, std::array{0x83, 0x38, 0xEC}, std::array{0xFB, 0x56, 0x07}}) {
        looksSeen += testing_support::PixelsNear(picture, rgb[0], rgb[1], rgb[2], 30) > 40 ? 1 : 0;
    }
    EXPECT_GE(looksSeen, 2);
}

}  // namespace
}  // namespace soiree
