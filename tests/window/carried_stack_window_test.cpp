// A full stack of drinks on the avatar's back at a bar, drawn in a real window: the glasses and the
// "MAX" badge over them must cover a good part of the frame. Set SOIREE_STACK_SHOT to a
// file path to keep the drawn frame. The X server comes from window_smoke_test.cpp's global
// environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/upgrade_configs.h"
#include "platform/text_hash.h"
#include "player/player_resource_collector.h"
#include "support/tutorial_done.h"
#include "window/window_game.h"

namespace soiree {
namespace {

constexpr float kFrame = testing_support::WindowGame::kFrame;

TEST(CarriedStackInWindow, TwelveDrinksStandOnTheAvatarsBackWithTheMaxBadge) {
    testing_support::WindowGame game;
    std::string error;
    ASSERT_TRUE(game.Open(540, 960, error)) << error;
    game.store.SetInt(std::to_string(TextHash("MainRoom/Bar1")), 1);  // Bar1 paid for and built
    game.store.SetInt(testing_support::TutorialDoneKey(), 1);         // no tutorial overlay dims the view
    ASSERT_TRUE(game.Boot(error)) << error;
    Scene& scene = game.scene();
    GameSession& session = game.session();
    session.container().Resolve<UpgradeConfigs>().SetPlayerStackLevel(5);
    GameObject& avatar = *scene.FindByPath("Player");
    avatar.transform().SetPosition({-8.0f, 0.0f, 6.4f});
    avatar.transform().SetEulerAngles({0.0f, 200.0f, 0.0f});  // turned so the back faces the camera
    const PlayerResourceCollector& stack = *avatar.GetComponent<PlayerResourceCollector>();
    for (int frame = 0; frame < 60 * 15 && stack.Resources.size() < 12; ++frame) session.RunFrame(kFrame);
    ASSERT_EQ(stack.Resources.size(), 12u);
    for (int frame = 0; frame < 12; ++frame) session.RunFrame(kFrame);  // the badge shows after 150 ms

    const std::vector<uint8_t> picture = game.DrawFrame();
    game.KeepIfAsked("SOIREE_STACK_SHOT", picture);
    EXPECT_GT(testing_support::PixelsNear(picture, 0xFF, 0xB7, 0x03, 40), 150) << "the MAX badge";

    // The same frame without the drinks: the stack must have covered many pixels.
    for (const Ref<GameObject>& drink : stack.Resources) drink->SetActive(false);
    const std::vector<uint8_t> bare = game.DrawFrame();
    int changed = 0;
    for (size_t at = 0; at + 3 < picture.size(); at += 4) {
        if (std::abs(picture[at] - bare[at]) + std::abs(picture[at + 1] - bare[at + 1]) +
                std::abs(picture[at + 2] - bare[at + 2]) >
            60) {
            ++changed;
        }
    }
    EXPECT_GT(changed, 800) << "twelve glasses are drawn";
    session.Quit();
}

}  // namespace
}  // namespace soiree
