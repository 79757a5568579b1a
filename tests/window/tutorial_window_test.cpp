// The tutorial played in a real window at phone sizes, as a player would: the avatar walks on the
// navigation mesh with the joystick to whatever each hint asks for. At every step, and at the two
// garbage steps, the hint must be drawn large enough to read near where its world position
// projects, and the arrow must be drawn on screen above its target. Played again from wherever
// each step leaves the avatar, the hint or the edge pointer must show the way once each tour is
// over, and when the avatar backs away until the bar's hint stands level with the counters. Set
// SOIREE_TUTORIAL_SHOTS to a folder to keep each step's frame (tutorial-WIDTH-NAME.png,
// and guided-WIDTH-NAME.png after the tours). The X server comes from
// window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/shared/virtual_finger.h"
#include "app/sim/avatar_walker.h"
#include "frame/resource_manager.h"
#include "platform/cameras.h"
#include "platform/ui.h"
#include "production/resource.h"
#include "tutorial/tutorial_manager.h"
#include "venue/stickman.h"
#include "window/window_game.h"

namespace soiree {
namespace {

using testing_support::WindowSize;

// Pixels of two top-down RGBA pictures that differ clearly, inside the box of `halfWidth` x
// `halfHeight` around `centre` (screen pixels, origin bottom left).
int ChangedAround(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const sdl::PixelSize& size,
                  const Vector3& centre, int halfWidth, int halfHeight) {
    const int left = std::max(0, static_cast<int>(centre.x) - halfWidth);
    const int right = std::min(size.width, static_cast<int>(centre.x) + halfWidth);
    const int bottom = std::max(0, static_cast<int>(centre.y) - halfHeight);
    const int top = std::min(size.height, static_cast<int>(centre.y) + halfHeight);
    int changed = 0;
    for (int y = bottom; y < top; ++y) {
        const size_t row = static_cast<size_t>(size.height - 1 - y) * static_cast<size_t>(size.width);
        for (int x = left; x < right; ++x) {
            const size_t at = (row + static_cast<size_t>(x)) * 4;
            if (std::abs(a[at] - b[at]) + std::abs(a[at + 1] - b[at + 1]) + std::abs(a[at + 2] - b[at + 2]) >
                120)
                ++changed;
        }
    }
    return changed;
}

bool OnScreen(const Vector3& at, const sdl::PixelSize& size) {
    return at.z > 0.0f && at.x > 0.0f && at.x < static_cast<float>(size.width) && at.y > 0.0f &&
           at.y < static_cast<float>(size.height);
}

// A first-run game in a window, with the tutorial's pieces at hand and a finger on the joystick.
class TutorialInWindow : public testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.Open(GetParam().width, GetParam().height, error)) << error;
        ASSERT_TRUE(game.Boot(error)) << error;
        Scene& scene = game.scene();
        manager = scene.FindObjectOfType<TutorialManager>();
        hint = scene.FindByPath("Tutorial/Arrow/Hint");
        pointer = scene.FindByPath("Tutorial/Arrow/Pointer");
        camera = scene.FindByPath("Cameras/Brain")->GetComponent<Camera>();
        ASSERT_TRUE(manager && hint && pointer && camera);
        label = hint->GetComponent<TextLabel>();
    }
    void TearDown() override { game.session().Quit(); }

    // Runs until the hint reads `text` (a minute of game time at most), then lets the camera settle.
    void RunUntilShown(const std::string& text) {
        for (int frame = 0; frame < 60 * 60 && label->text() != text; ++frame) game.Frames(1);
        game.Frames(90);
    }

    void Walk(const std::string& path) {
        const std::string error = WalkAvatarTo(game.scene(), path, finger, [this] { game.Frames(1); });
        ASSERT_EQ(error, "") << "walking to " << path;
    }

    // The frame as drawn, and the share of it that changes when `part` is hidden, in the box of
    // `halfWidth` x `halfHeight` pixels around where `point` projects.
    int DrawnAround(GameObject& part, const Vector3& point, int halfWidth, int halfHeight,
                    std::vector<uint8_t>& shown) {
        shown = game.DrawFrame();
        part.SetActive(false);
        const std::vector<uint8_t> bare = game.DrawFrame();
        part.SetActive(true);
        return ChangedAround(shown, bare, game.pixels(), camera->WorldToScreenPoint(point), halfWidth,
                             halfHeight);
    }

    // The hint reads `text` and is drawn where it belongs, large enough to read; the arrow is drawn
    // on screen above `target`'s ground point. `name` names the kept frame.
    void CheckStep(const std::string& text, const std::string& name, const Vector3& target) {
        SCOPED_TRACE(name + ": " + text);
        const sdl::PixelSize pixels = game.pixels();
        ASSERT_EQ(label->text(), text);
        ASSERT_TRUE(hint->activeInHierarchy());
        ASSERT_TRUE(pointer->activeInHierarchy()) << "the arrow is shown";

        std::vector<uint8_t> shown;
        const Vector3 hintAt = hint->transform().position();
        EXPECT_TRUE(OnScreen(camera->WorldToScreenPoint(hintAt), pixels)) << "the hint is on screen";
        // Readable: the text's strokes cover a good share of a line a fifteenth of the screen high
        // at most, across at most most of its width.
        const int halfWidth = pixels.width * 9 / 20;
        const int halfHeight = pixels.height / 30;
        EXPECT_GT(DrawnAround(*hint, hintAt, halfWidth, halfHeight, shown), halfWidth * halfHeight / 12)
            << "the hint is drawn large enough where it belongs";
        game.KeepIfAsked("SOIREE_TUTORIAL_SHOTS", "tutorial-" + std::to_string(pixels.width) + "-" + name,
                         shown);

        // The arrow's body sits a third of a metre above its origin, which bobs half a metre.
        const Vector3 arrowAt = pointer->transform().position() + Vector3(0.0f, 0.35f, 0.0f);
        const Vector3 arrowOnScreen = camera->WorldToScreenPoint(arrowAt);
        EXPECT_TRUE(OnScreen(arrowOnScreen, pixels)) << "the arrow is on screen";
        const int box = pixels.height / 24;
        EXPECT_GT(DrawnAround(*pointer, arrowAt, box, box, shown), box * box / 6)
            << "the arrow is drawn there";

        const Vector3 targetOnScreen = camera->WorldToScreenPoint({target.x, 0.0f, target.z});
        EXPECT_TRUE(OnScreen(targetOnScreen, pixels)) << "the target is on screen";
        EXPECT_LT(targetOnScreen.y, arrowOnScreen.y) << "the arrow hovers above its target";
        EXPECT_LT(std::abs(targetOnScreen.x - arrowOnScreen.x), static_cast<float>(pixels.width) / 8.0f)
            << "straight above it";
    }

    Vector3 PositionOf(const std::string& path) {
        GameObject* object = game.scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform().position() : Vector3(0.0f);
    }

    testing_support::WindowGame game;  // a first run: the tutorial starts
    VirtualFinger finger;
    TutorialManager* manager = nullptr;
    GameObject* hint = nullptr;
    GameObject* pointer = nullptr;
    const Camera* camera = nullptr;
    const TextLabel* label = nullptr;
};

TEST_P(TutorialInWindow, EveryStepDrawsItsHintAndItsArrowOverItsTarget) {
    game.Frames(30);
    CheckStep("Take money", "step1", PositionOf("House/TutorialPile/Collect"));
    for (int frame = 0; frame < 20; ++frame) {  // a step up onto the starting money
        ASSERT_EQ(finger.HoldStick(game.scene(), {0.0f, 1.0f}), "");
        game.Frames(1);
    }
    finger.ReleaseStick(game.scene());

    RunUntilShown("Unlock sofa");
    CheckStep("Unlock sofa", "step2", PositionOf("MainRoom/Sofa1"));
    Walk("MainRoom/Sofa1/Site");
    RunUntilShown("Let guests in");
    CheckStep("Let guests in", "step3", PositionOf("House/Entrance"));
    Walk("House/Entrance");
    RunUntilShown("Unlock bar");
    CheckStep("Unlock bar", "step4", PositionOf("MainRoom/Bar1"));
    Walk("MainRoom/Bar1/Site");
    RunUntilShown("Pour drinks");
    CheckStep("Pour drinks", "step5", PositionOf("MainRoom/Bar1/Zone"));
    Walk("MainRoom/Bar1/Zone");
    RunUntilShown("Treat guests");
    CheckStep("Treat guests", "step6", PositionOf("MainRoom/Sofa1"));
    Walk("MainRoom/Sofa1/Zone");
    RunUntilShown("follow guest");
    ASSERT_TRUE(manager->CurrentStickman);
    CheckStep("follow guest", "step7", manager->CurrentStickman->transform().position());
    RunUntilShown("take a tip");  // the served guest drinks and walks out
    CheckStep("take a tip", "step8", PositionOf("House/MoneyPile/Collect"));
    Walk("House/MoneyPile/Collect");
    RunUntilShown("Open Upgrades");
    CheckStep("Open Upgrades", "step9", PositionOf("MainRoom/UpgradeSpot"));
    Walk("MainRoom/UpgradeSpot");
    game.Frames(90);
    EXPECT_FALSE(manager->IsTutorial()) << "the walk onto the upgrade spot ends the tutorial";
}

// A player who takes every step from wherever the last one left the avatar: once each camera tour
// has given the controls back, the hint is drawn on screen or the edge pointer is, with the hint's
// text; during a tour a press brings no joystick up and the bars say why; the TIPS popup's OK
// closes it at the first tap although the tour holds the controls; the dimming is gone at the end.
// Played also at the phone size where the bar's hint, by the counters, was once drawn nowhere.
// (There the tours show their hints on the edge pointer's band, so the step-by-step check of the
// world hint above keeps to the two other sizes.)
class TutorialGuidedInWindow : public TutorialInWindow {};

TEST_P(TutorialGuidedInWindow, AfterEveryTourTheHintOrTheEdgePointerShowsTheWayAndTheTipsCloseAtTheFirstTap) {
    Scene& scene = game.scene();
    GameObject& blocker = *scene.FindByPath("UI/Canvas/Blocker");
    GameObject& overlay = *scene.FindByPath("UI/Canvas/TutorialOverlay");
    GameObject& tips = *scene.FindByPath("UI/Canvas/TipsPopup");
    GameObject& edge = *scene.FindByPath("UI/Canvas/EdgePointer/Body");
    const RectTransform& plateRect =
        *scene.FindByPath("UI/Canvas/EdgePointer/Body/Plate")->GetComponent<RectTransform>();
    const TextLabel& pointerText =
        *scene.FindByPath("UI/Canvas/EdgePointer/Body/Plate/Text")->GetComponent<TextLabel>();
    const sdl::PixelSize pixels = game.pixels();

    // Runs until the hint reads `text` and the tour that shows it has given the controls back.
    auto untilFree = [&](const std::string& text) {
        for (int frame = 0; frame < 60 * 60 && (label->text() != text || blocker.activeSelf()); ++frame)
            game.Frames(1);
        ASSERT_EQ(label->text(), text);
        ASSERT_FALSE(blocker.activeSelf());
        game.Frames(20);
    };
    auto guided = [&](const std::string& text, const std::string& name) {
        SCOPED_TRACE(name + ": " + text);
        game.DrawnFrames(2);  // the pointer sees how the hint was drawn
        std::vector<uint8_t> shown;
        const Vector3 hintAt = hint->transform().position();
        const int halfWidth = pixels.width * 9 / 20;
        const int halfHeight = pixels.height / 30;
        // Drawn whole: enough strokes around where it belongs (or where it steps to, up to two
        // lines and a half up or down, to clear the counters), and none of them cut by a side.
        const Vector3 hintOnScreen = camera->WorldToScreenPoint(hintAt);
        const float line = label->fontSize *
                           glm::length(Vector2(camera->WorldToScreenPoint(hintAt + hint->transform().up())) -
                                       Vector2(hintOnScreen));
        shown = game.DrawFrame();
        hint->SetActive(false);
        const std::vector<uint8_t> withoutHint = game.DrawFrame();
        hint->SetActive(true);
        const int strokes = ChangedAround(shown, withoutHint, pixels, hintOnScreen, halfWidth,
                                          halfHeight + static_cast<int>(2.5f * line));
        const auto atSide = [&](float x) {
            return ChangedAround(shown, withoutHint, pixels, {x, hintOnScreen.y, 0.0f}, 2, halfHeight * 2);
        };
        const bool hintDrawn = OnScreen(hintOnScreen, pixels) && strokes > halfWidth * halfHeight / 12 &&
                               atSide(0.0f) == 0 && atSide(static_cast<float>(pixels.width)) == 0;
        bool pointerDrawn = false;
        if (edge.activeSelf()) {
            shown = game.DrawFrame();
            edge.SetActive(false);
            const std::vector<uint8_t> bare = game.DrawFrame();
            edge.SetActive(true);
            // Its text's backing, wherever the pointer put it, is drawn whole on screen.
            const Rect plate = plateRect.ScreenRect();
            EXPECT_TRUE(plate.x > -1.0f && plate.y > -1.0f && plate.max().x < pixels.width + 1.0f &&
                        plate.max().y < pixels.height + 1.0f);
            pointerDrawn =
                ChangedAround(shown, bare, pixels, {plate.center().x, plate.center().y, 0.0f},
                              static_cast<int>(plate.width / 2), static_cast<int>(plate.height / 2)) >
                static_cast<int>(plate.width * plate.height / 4);
            EXPECT_EQ(pointerText.text(), text) << "the pointer carries the hint";
        }
        game.KeepIfAsked("SOIREE_TUTORIAL_SHOTS", "guided-" + std::to_string(pixels.width) + "-" + name,
                         shown.empty() ? game.DrawFrame() : shown);
        EXPECT_TRUE(hintDrawn || pointerDrawn) << "the way is shown";
    };

    game.Frames(30);
    guided("Take money", "step1");
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_EQ(finger.HoldStick(scene, {0.0f, 1.0f}), "");
        game.Frames(1);
    }
    finger.ReleaseStick(scene);

    // The first tour: a press brings no joystick up, and the bars are drawn.
    for (int frame = 0; frame < 60 * 5 && !blocker.activeSelf(); ++frame) game.Frames(1);
    ASSERT_TRUE(blocker.activeSelf());
    game.Frames(30);
    const Vector2 press(static_cast<float>(pixels.width) * 0.5f, static_cast<float>(pixels.height) * 0.3f);
    VirtualFinger::Press(scene, 0, press);
    game.Frames(2);
    EXPECT_FALSE(scene.FindByPath("UI/Canvas/Joystick/Background")->activeInHierarchy())
        << "no joystick while the tour holds the controls";
    VirtualFinger::Lift(scene, 0, press);
    {
        const std::vector<uint8_t> withBars = game.DrawFrame();
        game.KeepIfAsked("SOIREE_TUTORIAL_SHOTS", "guided-" + std::to_string(pixels.width) + "-tour",
                         withBars);
        GameObject& top = *scene.FindByPath("UI/Canvas/Blocker/TopBar");
        GameObject& bottom = *scene.FindByPath("UI/Canvas/Blocker/BottomBar");
        top.SetActive(false);
        bottom.SetActive(false);
        const std::vector<uint8_t> bare = game.DrawFrame();
        top.SetActive(true);
        bottom.SetActive(true);
        const Vector3 bottomMiddle{pixels.width * 0.5f, 8.0f, 0.0f};
        EXPECT_GT(ChangedAround(withBars, bare, pixels, bottomMiddle, pixels.width / 2, 6), 0)
            << "the bars are drawn";
    }

    untilFree("Unlock sofa");
    guided("Unlock sofa", "step2");
    Walk("MainRoom/Sofa1/Site");
    untilFree("Let guests in");
    guided("Let guests in", "step3");
    Walk("House/Entrance");
    untilFree("Unlock bar");
    guided("Unlock bar", "step4");
    // Backing away toward the street brings the hint up to the counters at the top of the screen,
    // where it cannot stand: it must move clear of them, or the pointer must say it instead.
    const float counterY =
        scene.FindByPath("UI/Canvas/PeopleCounter")->GetComponent<RectTransform>()->ScreenRect().center().y;
    for (int frame = 0; frame < 120 && camera->WorldToScreenPoint(hint->transform().position()).y < counterY;
         ++frame) {
        ASSERT_EQ(finger.HoldStick(scene, {0.0f, -1.0f}), "");
        game.Frames(1);
    }
    finger.ReleaseStick(scene);
    game.Frames(30);
    ASSERT_GE(camera->WorldToScreenPoint(hint->transform().position()).y, counterY - pixels.height / 40.0f)
        << "level with the counters";
    guided("Unlock bar", "step4-by-the-counters");
    Walk("MainRoom/Bar1/Site");
    RunUntilShown("Pour drinks");
    guided("Pour drinks", "step5");
    Walk("MainRoom/Bar1/Zone");
    untilFree("Treat guests");
    guided("Treat guests", "step6");
    Walk("MainRoom/Sofa1/Zone");
    RunUntilShown("follow guest");
    guided("follow guest", "step7");

    // The tip's tour: the popup is up while the controls are held, and one tap on OK closes it.
    for (int frame = 0; frame < 60 * 60 && !tips.activeSelf(); ++frame) game.Frames(1);
    ASSERT_TRUE(tips.activeSelf());
    game.Frames(40);
    ASSERT_TRUE(blocker.activeSelf()) << "the tour holds the controls";
    const Rect ok = scene.FindByPath("UI/Canvas/TipsPopup/Ok")->GetComponent<RectTransform>()->ScreenRect();
    const Rect popup = tips.GetComponent<RectTransform>()->ScreenRect();
    const std::vector<uint8_t> withTips = game.DrawFrame();
    VirtualFinger::Tap(scene, ok.center());
    game.Frames(1);
    EXPECT_FALSE(tips.activeSelf()) << "closed by the first tap";
    const std::vector<uint8_t> afterTap = game.DrawFrame();
    EXPECT_GT(ChangedAround(withTips, afterTap, pixels, {popup.center().x, popup.center().y, 0.0f},
                            static_cast<int>(popup.width / 2), static_cast<int>(popup.height / 2)),
              static_cast<int>(popup.width * popup.height / 4))
        << "the popup is no longer drawn";

    untilFree("take a tip");
    guided("take a tip", "step8");
    Walk("House/MoneyPile/Collect");
    untilFree("Open Upgrades");
    guided("Open Upgrades", "step9");

    // Before the end the dimming is drawn: hiding it lightens the frame.
    auto dimmingDrawn = [&] {
        const std::vector<uint8_t> asDrawn = game.DrawFrame();
        const bool active = overlay.activeSelf();
        overlay.SetActive(false);
        const std::vector<uint8_t> bare = game.DrawFrame();
        overlay.SetActive(active);
        return ChangedAround(asDrawn, bare, pixels, {pixels.width * 0.5f, pixels.height * 0.5f, 0.0f},
                             pixels.width / 2, pixels.height / 2);
    };
    EXPECT_GT(dimmingDrawn(), 0) << "dimmed during the tutorial";
    Walk("MainRoom/UpgradeSpot");
    Walk("House/Entrance");  // off the spot again without buying a level
    game.Frames(90);
    ASSERT_FALSE(manager->IsTutorial());
    EXPECT_EQ(dimmingDrawn(), 0) << "no dimming once the tutorial is over";
    game.KeepIfAsked("SOIREE_TUTORIAL_SHOTS", "guided-" + std::to_string(pixels.width) + "-end",
                     game.DrawFrame());
    game.Frames(60 * 4);  // the banner gives way to the next goal
    game.KeepIfAsked("SOIREE_TUTORIAL_SHOTS", "guided-" + std::to_string(pixels.width) + "-next",
                     game.DrawFrame());
}

TEST_P(TutorialInWindow, TheGarbageStepsDrawTheirHintAndArrowWhileTheFirstStepShowsTheLabel) {
    game.Frames(30);
    // Garbage on the floor to the avatar's left, away from the starting money.
    const ResourceManager& resources = *game.scene().FindObjectOfType<ResourceManager>(true);
    const auto garbage = std::find_if(resources.Resources().begin(), resources.Resources().end(),
                                      [](const Template& prefab) { return prefab.name == "Garbage"; });
    ASSERT_NE(garbage, resources.Resources().end());
    Resource& dropped = Resource::Create(game.session().container(), game.scene(), *garbage, nullptr,
                                         {-5.5f, 0.0f, 2.0f}, true);
    const std::string droppedPath = dropped.gameObject().Path();
    // As a seat does when it drops the first garbage of the game.
    manager->GarbageCleanTutorial(dropped.gameObject());
    game.Frames(90);
    CheckStep("Clean it", "garbage-clean", {-5.5f, 0.0f, 2.0f});

    game.Frames(60 * 3);  // the tour ends and the controls come back
    Walk(droppedPath);
    RunUntilShown("Throw it");
    CheckStep("Throw it", "garbage-trash", PositionOf("MainRoom/Dump"));
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TutorialInWindow,
                         testing::Values(WindowSize{540, 960}, WindowSize{360, 640}),
                         testing_support::WindowSizeName);
INSTANTIATE_TEST_SUITE_P(PhoneSizes, TutorialGuidedInWindow,
                         testing::Values(WindowSize{540, 960}, WindowSize{390, 844}, WindowSize{360, 640}),
                         testing_support::WindowSizeName);

}  // namespace
}  // namespace soiree
