/*
 * Checks the floating joystick by sending pointer events into a small scene and reading back the
 * direction it reports. Each test calls Build first, which assembles the touch area, base, knob
 * and animated model, loads the scene and runs one frame. Tests then steer with PressAndDrag,
 * which works on pointer 1, and send PointerUp before the next press so that every touch starts
 * from rest. Direction values come from pixel offsets divided by the base's 100 pixel radius,
 * which holds because the canvas runs at scale factor 1.
 */
#include "player/floating_joystick.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/log.h"
#include "platform/ui_event_system.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBaseSize = 200.0f;  // radius 100 pixels at scale factor 1
const Vector2 kTouch{300.0f, 400.0f};

// A screen-space canvas at scale factor 1 whose lower half is the joystick's touch area.
class JoystickTest : public ::testing::Test {
protected:
    // The hierarchy and the joystick's references have to be complete before the load at the end,
    // because the tests check what the joystick sets up by itself from then on. The ASSERT there
    // leaves only Build on failure, not the calling test.
    void Build(bool withCanvas = true) {
        Transform* parent = nullptr;
        if (withCanvas) {
            GameObject& canvasObject = scene.CreateObject("Canvas");
            Canvas& canvas = canvasObject.AddComponent<Canvas>();
            canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
            canvas.constantScaleFactor = 1.0f;
            RectTransform::Ensure(canvasObject);
            parent = &canvasObject.transform();
        }
        GameObject& area = scene.CreateObject("Joystick", parent);
        RectTransform& areaRect = RectTransform::Ensure(area);
        areaRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
        // With a zero size delta the rectangle is exactly the span of its anchors, so kTouch has
        // to fall in the lower half of the screen.
        areaRect.SetSizeDelta({0.0f, 0.0f});
        // Alpha 0 keeps the area invisible while its image still receives the presses; the base
        // and knob opt out of raycasts so that they don't take them instead.
        area.AddComponent<Image>().color = Color{1, 1, 1, 0};
        joystick = &area.AddComponent<FloatingJoystick>();

        GameObject& base = scene.CreateObject("Background", &area.transform());
        RectTransform& baseRect = RectTransform::Ensure(base);
        baseRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        baseRect.SetSizeDelta({kBaseSize, kBaseSize});
        base.AddComponent<Image>().raycastTarget = false;
        GameObject& knob = scene.CreateObject("Handle", &base.transform());
        RectTransform& knobRect = RectTransform::Ensure(knob);
        knobRect.SetSizeDelta({80.0f, 80.0f});
        knob.AddComponent<Image>().raycastTarget = false;
        joystick->background = baseRect;
        joystick->handle = knobRect;

        // Nothing here hands this animator to the joystick, yet StartsHiddenAndNeutral expects it
        // in PlayerAnimator, so the tagged object must exist before the load.
        GameObject& avatar = scene.CreateObject("Model");
        avatar.SetTag("Stickman");
        animator = &avatar.AddComponent<Animator>();

        ASSERT_TRUE(scene.Load(nullptr).empty());
        scene.RunFrame(kFrame);
    }
    EventSystem& events() { return EventSystem::Of(scene); }
    // Presses at the touch point, then drags by `offset`.
    Vector2 PressAndDrag(const Vector2& offset) {
        events().PointerDown(1, kTouch);
        // The move is sent even for a zero offset, and its position is absolute, not relative to
        // the press.
        events().PointerMove(1, kTouch + offset);
        return joystick->Direction();
    }

    Scene scene{"Joystick"};
    FloatingJoystick* joystick = nullptr;
    Animator* animator = nullptr;
};

TEST_F(JoystickTest, StartsHiddenAndNeutral) {
    Build();
    EXPECT_FALSE(joystick->background->gameObject().activeSelf());
    EXPECT_FALSE(joystick->FingerDown());
    EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
    EXPECT_EQ(joystick->PlayerAnimator.Get(), animator);
}

TEST_F(JoystickTest, TheBaseAppearsUnderTheFingerAndTheInputIsTheOffsetOverTheRadius) {
    struct Case {
        Vector2 offset;
        Vector2 expected;
    };
    // With a radius of 100, 50 pixels give 0.5 and -30 give -0.3, while 200 would give 2 and is
    // capped at 1.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{50.0f, 0.0f}, {0.5f, 0.0f}},
        {{200.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, -30.0f}, {0.0f, -0.3f}},
    };
    Build();
    for (const Case& c : cases) {
        const Vector2 direction = PressAndDrag(c.offset);
        EXPECT_NEAR(direction.x, c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(direction.y, c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_TRUE(joystick->background->gameObject().activeSelf());
        const Vector2 centre = WorldToScreenPoint(nullptr, joystick->background->transform().position());
        EXPECT_NEAR(centre.x, kTouch.x, 1e-3f);
        EXPECT_NEAR(centre.y, kTouch.y, 1e-3f);
        // The handle follows the finger, capped at the base's edge.
        EXPECT_NEAR(joystick->handle->anchoredPosition().x, c.expected.x * 100.0f, 1e-2f);
        events().PointerUp(1, kTouch + c.offset);
        EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
        EXPECT_FALSE(joystick->background->gameObject().activeSelf());
    }
}

TEST_F(JoystickTest, DeadZoneAndAxisRestriction) {
    Build();
    joystick->SetDeadZone(-0.2f);
    EXPECT_EQ(joystick->DeadZone(), 0.2f) << "written as its absolute value";
    // 10 pixels are a tilt of 0.1, inside the dead zone of 0.2, so the input is exactly zero.
    EXPECT_EQ(PressAndDrag({10.0f, 0.0f}), Vector2(0.0f));
    events().PointerUp(1, kTouch);

    // The dead zone is cleared so that it can't swallow the small tilts below.
    joystick->SetDeadZone(0.0f);
    joystick->SetAxisOptions(AxisOptions::Horizontal);
    const Vector2 diagonal = PressAndDrag({40.0f, 40.0f});
    EXPECT_NEAR(diagonal.x, 0.4f, 1e-4f);
    EXPECT_EQ(diagonal.y, 0.0f);
    events().PointerUp(1, kTouch);

    joystick->SetAxisOptions(AxisOptions::Vertical);
    joystick->SetSnapY(true);
    // The vertical tilt is only -0.1 but snaps to a full -1, and the larger horizontal part is
    // dropped.
    EXPECT_EQ(PressAndDrag({40.0f, -10.0f}), Vector2(0.0f, -1.0f)) << "a restricted axis snaps by sign alone";
    events().PointerUp(1, kTouch);
}

TEST_F(JoystickTest, SnappingOnBothAxesFollowsTheAngleFromStraightUp) {
    struct Case {
        float degreesFromUp;
        Vector2 expected;
    };
    const Case cases[] = {
        {0.0f, {0.0f, 1.0f}},  {45.0f, {1.0f, 1.0f}},     {10.0f, {0.0f, 1.0f}},
        {80.0f, {1.0f, 0.0f}}, {-135.0f, {-1.0f, -1.0f}},
    };
    Build();
    joystick->SetSnapX(true);
    joystick->SetSnapY(true);
    for (const Case& c : cases) {
        const float radians = c.degreesFromUp * math::kDegToRad;
        // Sine goes to x and cosine to y because the angle is measured from straight up, positive
        // to the right. At 80 degrees the offset is about (59, 10), which snaps to (1, 0); the 60
        // pixel length alone would give a tilt of 0.6.
        const Vector2 offset{std::sin(radians) * 60.0f, std::cos(radians) * 60.0f};
        EXPECT_EQ(PressAndDrag(offset), c.expected) << c.degreesFromUp;
        events().PointerUp(1, kTouch);
    }
}

TEST_F(JoystickTest, AForcedReleaseIgnoresTheRestOfTheDragAndEveryReleaseResetsTheAnimationSpeed) {
    Build();
    PressAndDrag({80.0f, 0.0f});
    animator->SetSpeed(0.4f);
    // Called directly, so the event system has seen no release and still counts pointer 1 as down
    // when the next move arrives.
    joystick->OnFingerUp();
    EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
    EXPECT_EQ(animator->speed(), 1.0f);
    events().PointerMove(1, kTouch + Vector2(90.0f, 30.0f));
    EXPECT_EQ(joystick->Direction(), Vector2(0.0f)) << "the same finger keeps moving: still idle";
    events().PointerUp(1, kTouch);

    // A different speed is set so that the ordinary release below has something to reset, as the
    // forced one did above.
    animator->SetSpeed(0.5f);
    EXPECT_NEAR(PressAndDrag({0.0f, 70.0f}).y, 0.7f, 1e-4f) << "a new touch steers again";
    events().PointerUp(1, kTouch);
    EXPECT_EQ(animator->speed(), 1.0f);
}

TEST_F(JoystickTest, OutsideACanvasItLogsTheError) {
    // The capture has to start before Build, since the error is logged while the scene loads or
    // runs its first frame.
    LogCapture log;
    Build(false);
    EXPECT_EQ(log.Count(LogLevel::Error, "The Joystick is not placed inside a canvas"), 1);
}

}  // namespace
}  // namespace soiree
