// The screen's layout in a real window at phone and desktop sizes, portrait and landscape, on a
// screen with a notch: every element of the HUD and its panels lies inside the safe area, no label
// of the house is drawn over an overlay box (a counter, a button, a panel) or past the safe area,
// the earn popup rises without covering the coin counter, and in landscape the upgrade panel's
// smallest text is at least as tall as on the 540 x 960 portrait phone and, with a second room
// open, the camera shows both rooms. Set SOIREE_LAYOUT_SHOTS to a folder to keep the drawn frames. The X
// server comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "backends/imgui/ui_draw_list.h"
#include "platform/ui.h"
#include "support/tutorial_done.h"
#include "window/window_game.h"

namespace soiree {
namespace {

using testing_support::WindowSize;

constexpr const char* kHud = "UI/Canvas/";
constexpr const char* kUpgradePanel = "UI/Canvas/UpgradePanel";
// Images at least this opaque are boxes that hide the house behind them.
constexpr float kOpaque = 0.5f;

bool Under(const GameObject& object, const std::string& root) {
    return object.Path().rfind(root, 0) == 0;
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;  // rounding of the layout's floats
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

std::string Describe(const Rect& rect) {
    std::ostringstream out;
    out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
    return out.str();
}

// A notch-free part like a phone's: cut-outs at the top and bottom in portrait, at the sides and
// the bottom in landscape.
Rect NotchedSafeArea(const sdl::PixelSize& pixels) {
    const float width = static_cast<float>(pixels.width), height = static_cast<float>(pixels.height);
    if (width > height)
        return {width * 0.05f, height * 0.04f, width * 0.9f, height * 0.96f};
    return {0.0f, height * 0.03f, width, height * 0.91f};
}

class ScreenLayoutInWindow : public testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        const WindowSize size = GetParam();
        std::string error;
        ASSERT_TRUE(game.Open(size.width, size.height, error)) << error;
        game.store.SetInt(testing_support::TutorialDoneKey(), 1);
        game.store.SetInt("Coins", 100);
        ASSERT_TRUE(game.Boot(error)) << error;
        booted = true;
    }
    void TearDown() override {
        if (booted)
            game.session().Quit();
    }

    Scene& scene() { return game.scene(); }
    Rect safeArea() { return Screen::Of(scene()).safeArea(); }

    // Every drawn element of the HUD lies inside the safe area.
    void ExpectHudInsideSafeArea(const std::string& when) {
        int checked = 0;
        auto check = [&](const Graphic& graphic) {
            const auto* rect = graphic.gameObject().GetComponent<RectTransform>();
            if (rect == nullptr || !Under(graphic.gameObject(), kHud) || graphic.color.a <= 0.0f)
                return;
            ++checked;
            EXPECT_TRUE(Inside(rect->ScreenRect(), safeArea()))
                << when << ": " << graphic.gameObject().Path() << " at " << Describe(rect->ScreenRect())
                << " leaves the safe area " << Describe(safeArea());
        };
        for (const Image* image : scene().Active<Image>()) check(*image);
        for (const TextLabel* label : scene().Active<TextLabel>()) check(*label);
        EXPECT_GT(checked, 10) << when << ": the HUD is drawn";
    }

    // No label of the house is drawn over a box of the HUD or outside the safe area; returns how
    // many were drawn.
    int ExpectWorldLabelsClearOfBoxes(const std::string& when) {
        std::vector<std::pair<std::string, Rect>> boxes;
        const Vector2 screen = Screen::Of(scene()).size();
        for (const Image* image : scene().Active<Image>()) {
            const auto* rect = image->gameObject().GetComponent<RectTransform>();
            if (rect == nullptr || !Under(image->gameObject(), kHud) ||
                ui_draw::EffectiveColor(*image).a < kOpaque)
                continue;
            const Rect box = rect->ScreenRect();
            if (box.width * box.height < 0.8f * screen.x * screen.y)  // not a dim over the whole game
                boxes.emplace_back(image->gameObject().Path(), box);
        }
        int drawn = 0;
        for (const ui_draw::UiCommand& command : drawList.Build(scene())) {
            if (command.kind != ui_draw::UiCommand::Kind::Text || !command.label->IsWorldSpace())
                continue;
            ++drawn;
            const Rect text = ui_draw::TextBlockBounds(command);
            std::ostringstream name;
            name << command.label->gameObject().Path() << " \"" << command.label->text() << "\"";
            EXPECT_TRUE(Inside(text, safeArea())) << when << ": " << name.str() << " at " << Describe(text);
            for (const auto& [path, box] : boxes)
                EXPECT_FALSE(Overlap(text, box)) << when << ": " << name.str() << " is drawn over " << path;
        }
        return drawn;
    }

    // The smallest pixel height of the upgrade panel's drawn text.
    float SmallestPanelText() {
        float smallest = std::numeric_limits<float>::max();
        for (const ui_draw::UiCommand& command : drawList.Build(scene())) {
            if (command.kind == ui_draw::UiCommand::Kind::Text &&
                Under(command.label->gameObject(), kUpgradePanel))
                smallest = std::min(smallest, command.pixelSize);
        }
        return smallest;
    }

    void KeepShot(const std::string& name) {
        const WindowSize size = GetParam();
        std::ostringstream file;
        file << name << "-" << size.width << "x" << size.height;
        game.KeepIfAsked("SOIREE_LAYOUT_SHOTS", file.str(), game.DrawFrame());
    }

    testing_support::WindowGame game;
    ui_draw::UiDrawListBuilder drawList;
    bool booted = false;
};

TEST_P(ScreenLayoutInWindow, TheEarnPopupRisesBelowTheCoinCounterWithoutCoveringIt) {
    game.Frames(10);
    scene().FindByPath("UI/Canvas/CheatMoney")->GetComponent<Button>()->Click();
    const GameObject& popup = *scene().FindByPath("UI/Canvas/EarnPopup/Panel");
    const Rect counter =
        scene().FindByPath("UI/Canvas/MoneyCounter")->GetComponent<RectTransform>()->ScreenRect();
    int shown = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.Frames(1);
        if (!popup.activeInHierarchy())
            continue;
        ++shown;
        const Rect rect = popup.GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FALSE(Overlap(rect, counter)) << "frame " << frame << ": the popup at " << Describe(rect)
                                             << " covers the counter at " << Describe(counter);
        EXPECT_TRUE(Inside(rect, safeArea())) << "frame " << frame;
    }
    EXPECT_GT(shown, 30) << "the popup is shown while it rises";
}

TEST_P(ScreenLayoutInWindow, TheHudStaysInTheSafeAreaAndTheHousesLabelsKeepClearOfItsBoxes) {
    const sdl::PixelSize pixels = game.pixels();
    Screen::Of(scene()).SetSafeArea(NotchedSafeArea(pixels));
    game.Frames(60);
    KeepShot("start");
    ExpectHudInsideSafeArea("at the start");
    EXPECT_GT(ExpectWorldLabelsClearOfBoxes("at the start"), 0) << "some prices of the house are shown";

    // Standing on the upgrade spot opens the panel over the prices of the room.
    scene().FindByPath("Player")->transform().SetPosition({0.0f, 0.0f, 4.0f});
    game.Frames(90);
    ASSERT_TRUE(scene().FindByPath(kUpgradePanel)->activeSelf()) << "the spot opened the panel";
    KeepShot("upgrades");
    ExpectHudInsideSafeArea("with the upgrade panel");
    ExpectWorldLabelsClearOfBoxes("with the upgrade panel");
}

// Landscape, with the second room bought.
class LandscapeInWindow : public ScreenLayoutInWindow {
protected:
    void SetUp() override {
        game.store.SetInt("Room1", 1);
        ScreenLayoutInWindow::SetUp();
    }
};

TEST_P(LandscapeInWindow, TheUpgradePanelsTextIsAtLeastAsTallAsOnThePortraitPhone) {
    const sdl::PixelSize pixels = game.pixels();
    scene().FindByPath("Player")->transform().SetPosition({0.0f, 0.0f, 4.0f});
    // The same game shown on the portrait phone first, then at the window's own size.
    Screen::Of(scene()).SetSize(540, 960);
    game.Frames(30);
    ASSERT_TRUE(scene().FindByPath(kUpgradePanel)->activeSelf()) << "the spot opened the panel";
    const float portrait = SmallestPanelText();
    Screen::Of(scene()).SetSize(pixels.width, pixels.height);
    game.Frames(2);
    const float landscape = SmallestPanelText();
    EXPECT_GE(portrait, 14.0f) << "the portrait phone's panel is readable";
    EXPECT_GE(landscape, portrait - 0.01f) << "landscape text shrank from " << portrait << " px";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktopSizes, ScreenLayoutInWindow,
                         testing::Values(WindowSize{540, 960}, WindowSize{360, 640}, WindowSize{960, 540},
                                         WindowSize{1280, 720}),
                         testing_support::WindowSizeName);

TEST_P(LandscapeInWindow, TheCameraFramesBothOpenRooms) {
    game.Frames(180);  // the camera settles after its first blend
    const Camera& camera = *scene().FindByPath("Cameras/Brain")->GetComponent<Camera>();
    const Vector2 screen = Screen::Of(scene()).size();
    for (const char* floor : {"MainRoom/Floor", "RoomB/Floor"}) {
        const Vector3 centre = camera.WorldToScreenPoint(scene().FindByPath(floor)->transform().position());
        EXPECT_TRUE(centre.z > 0.0f && centre.x >= 0.0f && centre.x <= screen.x && centre.y >= 0.0f &&
                    centre.y <= screen.y)
            << floor << "'s middle is off the screen at (" << centre.x << ", " << centre.y << ")";
    }
    KeepShot("rooms");
}

INSTANTIATE_TEST_SUITE_P(LandscapeSizes, LandscapeInWindow,
                         testing::Values(WindowSize{960, 540}, WindowSize{1280, 720}),
                         testing_support::WindowSizeName);

}  // namespace
}  // namespace soiree
