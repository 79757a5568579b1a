/*
 * Builds small canvases in a fresh scene for each case, loads the scene and compares the resulting
 * screen rectangles with values worked out by hand. Rectangles are in pixels with the origin at
 * the bottom left, so y grows upwards. The screen size sets the canvas scale factor, and anchors,
 * pivot, position and size delta then place each element inside its parent's rectangle. Several
 * tests change the screen or an element after the load and read the result, some before and some
 * after a frame, to check that layout does not go stale. The last two tests cover converting
 * screen points to local points, and the values held by images and labels.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cameras.h"
#include "platform/ui.h"
#include "platform/ui_screen.h"

namespace soiree {
namespace {

// Allows a thousandth of a pixel for rounding in the layout arithmetic; the label tells which
// rectangle failed.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Anchors are fractions of the parent's rectangle, and the size delta is added to the span between
// them. With equal anchors it is the whole size; with anchors 0 to 1 across a 1080 wide parent, a
// delta of -40 gives 1040.
RectTransform& Element(Scene& scene, const char* name, Transform& parent, Vector2 anchorMin,
                       Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 sizeDelta) {
    GameObject& object = scene.CreateObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    object.AddComponent<Image>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(position);
    return rect;
}

// A canvas designed for 1080 x 1920 that scales with the screen's width.
Canvas& MakeCanvas(Scene& scene) {
    GameObject& object = scene.CreateObject("Canvas");
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    // Zero takes the scale from the width alone, so a screen 540 wide gives 540 / 1080 = 0.5.
    canvas.matchWidthOrHeight = 0.0f;
    return canvas;
}

TEST(UiLayout, AnchorsAndPivotsResolveToScreenRectanglesAtTwoScreenSizes) {
    Scene scene("Test");
    Screen& screen = Screen::Of(scene);
    screen.SetSize(1080, 1920);
    Transform& root = MakeCanvas(scene).transform();
    RectTransform& corner = Element(scene, "Corner", root, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    // The pivot is the top right corner, placed 10 in from the canvas corner at (1070, 1910).
    // Taking off the size of 200 x 100 gives the expected corner (870, 1810).
    RectTransform& badge = Element(scene, "Badge", root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    // Stretched across the width less 40 and centred by its pivot, which leaves 20 free on each
    // side.
    RectTransform& bar = Element(scene, "Bar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 80});
    RectTransform& dot =
        Element(scene, "Dot", badge.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    ASSERT_EQ(scene.Load(nullptr), "");

    ExpectRect(corner.ScreenRect(), {10, 20, 100, 50}, "corner");
    ExpectRect(badge.ScreenRect(), {870, 1810, 200, 100}, "badge");
    ExpectRect(bar.ScreenRect(), {20, 0, 1040, 80}, "stretched bar");
    ExpectRect(dot.ScreenRect(), {945, 1835, 50, 50}, "child centred in its parent");

    // Half the pixels: the canvas scale factor halves and every rectangle follows.
    screen.SetSize(540, 960);
    // No frame runs between the resize and these reads, so the new scale must show without waiting
    // for the next layout pass.
    EXPECT_FLOAT_EQ(root.gameObject().GetComponent<Canvas>()->scaleFactor(), 0.5f);
    ExpectRect(corner.ScreenRect(), {5, 10, 50, 25}, "corner");
    ExpectRect(badge.ScreenRect(), {435, 905, 100, 50}, "badge");
    ExpectRect(bar.ScreenRect(), {10, 0, 520, 40}, "stretched bar");
    ExpectRect(dot.ScreenRect(), {472.5f, 917.5f, 25, 25}, "child centred in its parent");
}

TEST(UiLayout, AnExpandingCanvasKeepsItsReferenceTurnedToTheScreenOnScreenOfAnyShape) {
    struct Case {
        int width;
        int height;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0.5f},           // the reference's own shape
        {960, 540, 0.5f},           // landscape: the reference turned, points as large as in portrait
        {1280, 1024, 2.0f / 3.0f},  // nearly square landscape: the turned reference's width limits
        {1080, 2340, 1.0f},         // a tall phone: the width limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Scene scene("Test");
        Screen::Of(scene).SetSize(c.width, c.height);
        Canvas& canvas = MakeCanvas(scene);
        // Here the smaller of the two ratios to the turned reference decides. For 1280 x 1024
        // these are 1280 / 1920 = 0.667 and 1024 / 1080 = 0.948, so 0.667 wins. By width alone,
        // 960 x 540 would give about 0.89, and the panel's foot would fall below the screen.
        canvas.screenMatchMode = CanvasScreenMatch::Expand;
        // A panel as tall as the reference in the screen's orientation, hanging from the top centre.
        const Vector2 panelSize = c.width > c.height ? Vector2{1900, 1080} : Vector2{1000, 1920};
        RectTransform& panel =
            Element(scene, "Panel", canvas.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, panelSize);
        ASSERT_EQ(scene.Load(nullptr), "");
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
        const Rect rect = panel.ScreenRect();
        // At 960 x 540 the foot lies at 540 - 1080 * 0.5 = 0, exactly on the edge, hence the small
        // allowance.
        EXPECT_GE(rect.y, -0.01f) << "the panel's foot stays on screen";
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_LE(rect.max().x, static_cast<float>(c.width) + 0.01f);
    }
}

TEST(UiLayout, PanelAnchoredToTheSafeAreaKeepsItsChildrenBelowANotch) {
    Scene scene("Test");
    Screen& screen = Screen::Of(scene);
    screen.SetSize(1080, 2340);
    screen.SetSafeArea({0, 0, 1080, 2220});  // a 120-pixel notch along the top
    Transform& root = MakeCanvas(scene).transform();
    // What a safe-area panel does on wake: anchors from the safe area over the screen size.
    const Rect safe = screen.safeArea();
    // The upper anchor is 2220 / 2340 of the height. With a zero size delta the panel fills
    // exactly the span between its anchors, which is the safe area.
    RectTransform& panel = Element(scene, "Safe", root, safe.min() / screen.size(),
                                   safe.max() / screen.size(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& badge =
        Element(scene, "Badge", panel.transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    ASSERT_EQ(scene.Load(nullptr), "");

    ExpectRect(panel.ScreenRect(), {0, 0, 1080, 2220}, "safe panel");
    // The badge hangs from the panel's top at 2220, not from the screen's at 2340: 2220 - 10 - 100
    // = 2110.
    ExpectRect(badge.ScreenRect(), {870, 2110, 200, 100}, "badge under the notch");

    // Without cut-outs the same anchors span the screen.
    screen.SetSafeArea({0, 0, 1080, 2340});
    // Only the fractions are worked out again here. The panel keeps the anchors it was given,
    // since nothing sets them anew.
    EXPECT_EQ(screen.safeArea().min() / screen.size(), Vector2(0, 0));
    EXPECT_EQ(screen.safeArea().max() / screen.size(), Vector2(1, 1));
}

TEST(UiLayout, SafeAreaOutsideTheScreenIsCutWithAWarning) {
    Scene scene("Test");
    Screen& screen = Screen::Of(scene);
    screen.SetSize(1000, 2000);
    LogCapture log;
    // Across, -10 to 1990 is cut to 0 to 1000. Upwards, 100 to 1950 fits within 2000, so the
    // height stays 1850.
    screen.SetSafeArea({-10, 100, 2000, 1850});
    ExpectRect(screen.safeArea(), {0, 100, 1000, 1850}, "cut safe area");
    EXPECT_EQ(log.Count(LogLevel::Warning, "safe area"), 1);
    // A refused size changes nothing: the width is still 1000 and one error is logged.
    screen.SetSize(0, 100);
    EXPECT_EQ(screen.width(), 1000) << "a bad size is refused";
    EXPECT_EQ(log.Count(LogLevel::Error, "size must be between"), 1);
}

TEST(UiLayout, MovingTheTransformDirectlyIsKeptAsTheAnchoredPosition) {
    Scene scene("Test");
    Screen& screen = Screen::Of(scene);
    screen.SetSize(1080, 1920);
    Transform& root = MakeCanvas(scene).transform();
    RectTransform& bar = Element(scene, "Bar", root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 20});
    ASSERT_EQ(scene.Load(nullptr), "");

    // On an overlay canvas world positions are screen pixels: a progress bar placed over a point.
    bar.transform().SetPosition({300, 400, 0});
    // Both anchors are at the canvas origin and the scale is 1, so the pivot's world position and
    // the anchored position are the same numbers.
    EXPECT_EQ(bar.anchoredPosition(), Vector2(300, 400));
    scene.RunFrame(1.0f / 60.0f);
    // The pass places the bar from its anchored position, so it would jump back to the origin if
    // the direct move had not been taken over. Half the size comes off the pivot: 300 - 50 = 250
    // and 400 - 10 = 390.
    ExpectRect(bar.ScreenRect(), {250, 390, 100, 20}, "after a layout pass");
    screen.SetSize(540, 960);
    // The anchored position is kept in canvas points: at scale 0.5 the pivot moves to (150, 200)
    // and the bar shrinks to 50 x 10.
    ExpectRect(bar.ScreenRect(), {125, 195, 50, 10}, "after a resize");
}

TEST(UiLayout, AHiddenElementLeftByTheFrameLayoutIsInPlaceWhenReadOrShown) {
    Scene scene("Test");
    Screen::Of(scene).SetSize(1080, 1920);
    Transform& root = MakeCanvas(scene).transform();
    RectTransform& panel = Element(scene, "Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& button =
        Element(scene, "Button", panel.transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    panel.gameObject().SetActive(false);
    ASSERT_EQ(scene.Load(nullptr), "");
    // The panel shrinks while hidden: frames lay out only what is shown.
    panel.SetSizeDelta({-200, -400});
    scene.RunFrame(1.0f / 60.0f);
    // The shrunken panel is 880 x 1520 about the centre (540, 960), so its top right corner is
    // (980, 1720). The button ends 10 inside that and measures 100 x 50, which gives (870, 1660).
    ExpectRect(button.ScreenRect(), {870, 1660, 100, 50}, "read while hidden");
    panel.SetSizeDelta({-400, -400});
    panel.gameObject().SetActive(true);
    scene.RunFrame(1.0f / 60.0f);
    // Reads the plain transform instead of asking for the screen rectangle, so the frame itself
    // must have placed the button. The panel is now 680 wide, which puts its right edge at 540 +
    // 340.
    EXPECT_NEAR(button.transform().position().x, 540.0f + 340.0f - 10.0f, 1e-3f)
        << "shown: the pivot at the top right";
}

TEST(UiLayout, ScreenPointsConvertToLocalPointsOnOverlayAndCameraCanvases) {
    Scene scene("Test");
    Screen::Of(scene).SetSize(1000, 1000);
    GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();

    Canvas& overlay = MakeCanvas(scene);
    // Keeps one canvas point equal to one pixel, so the offsets below need no scaling.
    overlay.scaleMode = CanvasScaleMode::ConstantPixelSize;
    RectTransform& flat = Element(scene, "Flat", overlay.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0.5f, 0.5f}, {0, 0}, {200, 200});

    GameObject& cameraCanvasObject = scene.CreateObject("CameraCanvas");
    Canvas& inCamera = cameraCanvasObject.AddComponent<Canvas>();
    inCamera.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    inCamera.scaleMode = CanvasScaleMode::ConstantPixelSize;
    inCamera.worldCamera = &camera;
    inCamera.planeDistance = 10.0f;
    RectTransform& framed = Element(scene, "Framed", cameraCanvasObject.transform(), {0.5f, 0.5f},
                                    {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    ASSERT_EQ(scene.Load(nullptr), "");

    Vector2 local;
    // The element's pivot sits at the screen centre (500, 500), so the point (600, 450) is 100 to
    // the right and 50 below it. An overlay canvas is asked without a camera.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(flat, {600, 450}, nullptr, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, -50.0f, 1e-3f);

    // The camera canvas sits at z = 0, ten units in front of the camera, filling its view.
    EXPECT_NEAR(cameraCanvasObject.transform().position().z, 0.0f, 1e-4f);
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(framed, {600, 450}, &camera, local));
    // The result passes through the camera's projection, so the tolerance is ten times wider than
    // for the overlay.
    EXPECT_NEAR(local.x, 100.0f, 1e-2f);
    EXPECT_NEAR(local.y, -50.0f, 1e-2f);
    ExpectRect(framed.ScreenRect(), {400, 400, 200, 200}, "camera canvas element");
    const Vector2 centre = WorldToScreenPoint(&camera, framed.transform().position());
    EXPECT_NEAR(centre.x, 500.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 500.0f, 1e-2f);
    // The element covers 400 to 600 on both axes, so 599 lies just inside and 601 just outside.
    EXPECT_TRUE(RectangleContainsScreenPoint(framed, {599, 599}, &camera));
    EXPECT_FALSE(RectangleContainsScreenPoint(framed, {601, 500}, &camera));

    // Seen from behind, the plane is not hit.
    cameraObject.transform().SetPositionAndRotation({0, 0, 10}, math::Identity());
    // The camera still looks along +z, so from z = 10 the overlay element's plane lies behind it
    // and the call reports failure.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(flat, {500, 500}, &camera, local));
}

TEST(UiLayout, FillAmountIsClampedAndTextRunsFollowTheText) {
    Scene scene("Test");
    Image& image = scene.CreateObject("Bar").AddComponent<Image>();
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.SetFillAmount(0.25f);
    EXPECT_EQ(image.fillAmount(), 0.25f);

    TextLabel& label = scene.CreateObject("Price").AddComponent<TextLabel>();
    EXPECT_TRUE(label.IsWorldSpace()) << "a label outside any canvas stands in the world";
    label.SetText("999<sprite=0>");
    ASSERT_EQ(label.Runs().size(), 2u);
    // The runs were already read for the first text, so runs kept from then would show up here as
    // "999".
    label.SetText("1.0K<sprite=0>");
    EXPECT_EQ(label.text(), "1.0K<sprite=0>");
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[0].text, "1.0K");
}

}  // namespace
}  // namespace soiree
