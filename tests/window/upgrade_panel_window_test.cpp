// The upgrade panel in a real window at phone sizes and in landscape, opened by the avatar standing on the
// spot with 100 coins: its nine rows must lie on screen without overlapping, the next value of an affordable
// row must be drawn green, and a row the wallet cannot pay must be drawn dimmer than one it can.
// Set SOIREE_UPGRADE_SHOT to a file path prefix to keep each drawn frame (PREFIX-WxH.png). The X
// server comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "frame/signals.h"
#include "platform/ui.h"
#include "support/tutorial_done.h"
#include "window/window_game.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kKinds[] = {"PlayerSpeed",         "PlayerStack",  "PlayerGarbageStack",
                                  "OfficerSpeed",        "OfficerStack", "GarbageOfficerSpeed",
                                  "GarbageOfficerStack", "DrinksValue",  "CapsValue"};

using testing_support::PixelsIn;
using testing_support::WindowSize;

bool Green(const uint8_t* p) {
    return p[1] > 150 && p[1] > p[0] + 80 && p[1] > p[2] + 80;
}
// The price pill's green at full strength, as an affordable row draws it.
bool BrightPill(const uint8_t* p) {
    return p[1] > 140 && p[1] > p[0] + 50 && p[1] > p[2] + 50;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

class UpgradePanelInWindow : public testing::TestWithParam<WindowSize> {};

TEST_P(UpgradePanelInWindow, NineReadableRowsWithGreenOffersAndDimmedUnaffordableOnes) {
    const WindowSize size = GetParam();
    testing_support::WindowGame game;
    std::string error;
    ASSERT_TRUE(game.Open(size.width, size.height, error)) << error;
    game.store.SetInt(testing_support::TutorialDoneKey(), 1);
    game.store.SetInt("Coins", 100);  // the first player-speed and drinks levels, not the waiter's
    ASSERT_TRUE(game.Boot(error)) << error;
    Scene& scene = game.scene();
    const sdl::PixelSize pixels = game.pixels();
    scene.FindByPath("Player")->transform().SetPosition({0.0f, 0.0f, 4.0f});
    game.Frames(30);  // the camera settles over the spot
    ASSERT_TRUE(scene.FindByPath("UI/Canvas/UpgradePanel")->activeSelf()) << "the spot opened the panel";

    const std::vector<uint8_t> picture = game.DrawFrame();
    if (const char* shot = std::getenv("SOIREE_UPGRADE_SHOT")) {
        const std::string file =
            std::string(shot) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        EXPECT_TRUE(gl::WritePng(file, pixels.width, pixels.height, picture, error)) << error;
    }

    auto rectOf = [&scene](const std::string& path) {
        return scene.FindByPath(path)->GetComponent<RectTransform>()->ScreenRect();
    };
    const Rect screen{0.0f, 0.0f, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    std::vector<Rect> rows;
    for (const char* kind : kKinds) {
        const std::string row = std::string("UI/Canvas/UpgradePanel/") + kind;
        const Rect rect = rectOf(row);
        EXPECT_TRUE(rect.x >= 0.0f && rect.y >= 0.0f && rect.max().x <= screen.width &&
                    rect.max().y <= screen.height)
            << kind << " is off screen";
        EXPECT_GE(rect.height, 30.0f) << kind << " is too small to read or tap";
        for (const char* label : {"/Name", "/Level", "/Description", "/Price"}) {
            const Rect inner = rectOf(row + label);
            EXPECT_TRUE(inner.x >= rect.x && inner.max().x <= rect.max().x && inner.y >= rect.y &&
                        inner.max().y <= rect.max().y)
                << kind << label << " sticks out of its row";
        }
        EXPECT_FALSE(Overlap(rectOf(row + "/Name"), rectOf(row + "/Description"))) << kind;
        EXPECT_FALSE(Overlap(rectOf(row + "/Description"), rectOf(row + "/Price"))) << kind;
        for (const Rect& earlier : rows)
            EXPECT_FALSE(Overlap(earlier, rect)) << kind << " overlaps another row";
        rows.push_back(rect);
    }
    EXPECT_FALSE(Overlap(rows.front(), rectOf("UI/Canvas/MoneyCounter"))) << "the wallet stays readable";

    const Rect speedText = rectOf("UI/Canvas/UpgradePanel/PlayerSpeed/Description");
    EXPECT_GT(PixelsIn(picture, pixels, speedText, Green), 10) << "the next value is drawn green";
    const int affordable =
        PixelsIn(picture, pixels, rectOf("UI/Canvas/UpgradePanel/PlayerSpeed/Price"), BrightPill);
    const int unaffordable =
        PixelsIn(picture, pixels, rectOf("UI/Canvas/UpgradePanel/OfficerSpeed/Price"), BrightPill);
    EXPECT_GT(affordable, static_cast<int>(rectOf("UI/Canvas/UpgradePanel/PlayerSpeed/Price").width) * 5);
    EXPECT_LT(unaffordable, affordable / 4) << "the row the wallet cannot pay is dimmed";
    game.session().Quit();
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktopSizes, UpgradePanelInWindow,
                         testing::Values(WindowSize{540, 960}, WindowSize{360, 640}, WindowSize{960, 540},
                                         WindowSize{1280, 720}),
                         testing_support::WindowSizeName);

}  // namespace
}  // namespace soiree
