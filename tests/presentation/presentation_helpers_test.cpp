// The small presentation helpers: pop-in timings, the billboard that faces the camera whatever its
// carrier does, the follow camera's smoothing, the safe-area fit, the landscape placement, and the objects
// that hide or destroy themselves or lay out a decoration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/container.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_event_system.h"
#include "presentation/camera_follow.h"
#include "presentation/creative_button.h"
#include "presentation/deactivators.h"
#include "presentation/destroyer_ie.h"
#include "presentation/garbage_visual_support.h"
#include "presentation/landscape_rect.h"
#include "presentation/look_at.h"
#include "presentation/pop_in_animations.h"
#include "presentation/safe_area.h"
#include "presentation/test_sc.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 50.0f;  // one fixed step per frame

class PresentationHelpersTest : public ::testing::Test {
protected:
    // The tween system is added before any test loads the scene, so pop-ins that start when their
    // objects are enabled have something to run on.
    PresentationHelpersTest() : scene("Test") { scene.AddSystem<TweenSystem>(); }

    // Load returns an error text that is empty on success. Tests create their objects and set
    // their fields first, then call this, so that waking components see the finished setup.
    void Load() { ASSERT_EQ(scene.Load(&container), ""); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.RunFrame(kFrame);
    }
    // Rounds to the nearest whole frame, halves upward: 0.5 s is 25 frames, and 1.25 s is 62.5 and
    // becomes 63, which is just past the requested time.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Reads x alone, which stands for the whole scale as long as objects are scaled evenly.
    float ScaleOf(const GameObject& object) { return object.transform().localScale().x; }

    Scene scene;
    Container container;
};

// ---- pop-ins ----

TEST_F(PresentationHelpersTest, PopInsSwellPastTheirSizeThenSettleAtTheEndScaleOnScaledTime) {
    GameObject& trigger = scene.CreateObject("Trigger");
    // Left at its defaults, which the checks below show as a peak of 1.25 and an end scale of 1;
    // the view gets its own values so that the two can't be mixed up.
    trigger.AddComponent<TriggerAnimation>();
    GameObject& view = scene.CreateObject("View");
    ViewAnimation& viewAnimation = view.AddComponent<ViewAnimation>();
    viewAnimation.maxScale = 1.5f;
    viewAnimation.endScale = 0.8f;
    Load();
    EXPECT_FLOAT_EQ(ScaleOf(trigger), kPopInStartScale) << "shrunk as soon as it is enabled";
    EXPECT_FLOAT_EQ(ScaleOf(view), kPopInStartScale);

    Seconds(0.5f);
    // The view's sine-in timeline is slower at first than the trigger's own ease.
    EXPECT_GT(ScaleOf(trigger), 0.5f);
    EXPECT_LT(ScaleOf(view), ScaleOf(trigger));
    Seconds(0.5f);
    EXPECT_NEAR(ScaleOf(trigger), 1.25f, 1e-4f) << "at its largest after maxScaleTime";

    // Frames keep running for a second with scaled time at zero, so a pop-in driven by real time
    // would move on and fail the check.
    scene.SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_NEAR(ScaleOf(trigger), 1.25f, 1e-4f) << "a paused game holds the pop-in";
    scene.SetTimeScale(1.0f);
    // The view's peak falls somewhere within the next frames, so the largest sampled value is
    // kept. Frames may step over the exact top, hence the tolerance of 0.01.
    float viewLargest = ScaleOf(view);
    // 13 frames are 0.26 s, which takes the running time from 1 s to 1.26 s, enough for both
    // objects to settle.
    for (int frame = 0; frame < 13; ++frame) {
        Frames(1);
        viewLargest = std::max(viewLargest, ScaleOf(view));
        // From its peak the trigger may only shrink, without swelling a second time.
        EXPECT_LE(ScaleOf(trigger), 1.25f);
    }
    EXPECT_NEAR(viewLargest, 1.5f, 0.01f) << "the view swells to its own maxScale";
    EXPECT_FLOAT_EQ(ScaleOf(trigger), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(view), 0.8f);
    // Finished chains have to leave the system; otherwise each pop-in shown would add to the work
    // of later frames.
    EXPECT_EQ(scene.GetSystem<TweenSystem>()->ActiveChainCount(), 0u);
}

TEST_F(PresentationHelpersTest, APopInShownAgainMidwayStartsOverFromTheSmallestScale) {
    GameObject& panel = scene.CreateObject("Panel");
    panel.AddComponent<ViewAnimation>();
    Load();
    // 40 frames in, the pop-in is still under way, so hiding the panel interrupts a running chain.
    Seconds(0.8f);
    panel.SetActive(false);
    const float hiddenAt = ScaleOf(panel);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(panel), hiddenAt) << "a hidden panel's pop-in stops";
    panel.SetActive(true);
    // Checked without a frame in between: enabling the panel resets the scale at once, so it is
    // not drawn at the old size first.
    EXPECT_FLOAT_EQ(ScaleOf(panel), kPopInStartScale);
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 1.0f);
    // A chain surviving from the first showing would compete with the new one for the same scale,
    // and would still be counted here.
    EXPECT_EQ(scene.GetSystem<TweenSystem>()->ActiveChainCount(), 0u) << "the first pop-in did not linger";
}

// ---- billboard ----

TEST_F(PresentationHelpersTest, ABillboardFacesTheCameraAfterItsCarrierTurnsAndKeepsItsTextInPlace) {
    GameObject& camera = scene.CreateObject("Camera");
    camera.transform().SetPosition({0.0f, 10.0f, -10.0f});
    GameObject& carrier = scene.CreateObject("Avatar");
    // The badge rides on the carrier and the face sits at the badge's origin, so every turn of the
    // carrier reaches the face and has to be undone by the billboard. The label and plate are
    // children of the face.
    GameObject& badge = scene.CreateObject("Badge", &carrier.transform());
    badge.transform().SetLocalPosition({0.0f, 2.7f, 0.0f});
    GameObject& face = scene.CreateObject("Face", &badge.transform());
    GameObject& label = scene.CreateObject("Label", &face.transform());
    label.transform().SetLocalPosition({0.0f, -0.02f, 0.06f});
    GameObject& plate = scene.CreateObject("Plate", &face.transform());
    LookAt& lookAt = face.AddComponent<LookAt>();
    lookAt.MainCamera = Ref<Transform>(camera.transform());
    lookAt.TextTransform = Ref<Transform>(label.transform());
    lookAt.TextTransform2 = Ref<Transform>(plate.transform());
    Load();
    Frames(1);

    for (const float heading : {0.0f, 90.0f, 180.0f, -135.0f}) {
        // The carrier turns and moves in each round: a heading of 90 puts it at x = 3 and -135 at
        // x = -4.5, so the direction to the camera changes as well.
        carrier.transform().SetRotation(math::Euler({0.0f, heading, 0.0f}));
        carrier.transform().SetPosition({heading / 30.0f, 0.0f, 1.0f});
        label.transform().SetLocalPosition({1.0f, 1.0f, 1.0f});  // anything that nudged the text
        Frames(1);
        const Vector3 toCamera = glm::normalize(camera.transform().position() - face.transform().position());
        // A dot product above 0.99999 allows an error of about a quarter of a degree. The face's
        // forward axis points at the camera, not away from it.
        EXPECT_GT(glm::dot(face.transform().forward(), toCamera), 0.99999f) << heading;
        // A right axis without a vertical part means that the face has no roll, even though it
        // tilts up towards the raised camera.
        EXPECT_NEAR(face.transform().right().y, 0.0f, 1e-5f) << "kept level, " << heading;
        // The label returns to the local offset it had when the scene was loaded, and the plate to
        // its zero offset.
        EXPECT_NEAR(glm::distance(label.transform().localPosition(), Vector3(0.0f, -0.02f, 0.06f)), 0.0f,
                    1e-6f);
        EXPECT_NEAR(glm::length(plate.transform().localPosition()), 0.0f, 1e-6f);
    }
    // Pushes the face itself off the badge's origin; one frame has to bring it back.
    face.transform().SetLocalPosition({0.3f, 0.1f, 0.0f});
    Frames(1);
    EXPECT_NEAR(glm::length(face.transform().localPosition()), 0.0f, 1e-6f)
        << "it never drifts off its parent";
}

// ---- follow camera ----

TEST_F(PresentationHelpersTest, TheFollowCameraClosesItsGapByTheSpeedTimesEachStepAndTurnsTowardsItsTarget) {
    GameObject& car = scene.CreateObject("Car");
    car.transform().SetPosition({0.0f, 0.0f, 0.0f});
    GameObject& cameraObject = scene.CreateObject("Camera");
    // With the car at the origin, this position is also the offset the camera has to keep from the
    // car.
    cameraObject.transform().SetPosition({0.0f, 5.0f, -8.0f});
    CameraFollow& follow = cameraObject.AddComponent<CameraFollow>();
    follow.carTransform = Ref<Transform>(car.transform());
    Load();
    Frames(1);
    EXPECT_EQ(follow.AbsoluteInitCameraPosition(), Vector3(0.0f, 5.0f, -8.0f));
    EXPECT_EQ(cameraObject.transform().position(), Vector3(0.0f, 5.0f, -8.0f)) << "no gap, no move";

    car.transform().SetPosition({10.0f, 0.0f, 0.0f});
    // Kept from before the car's move takes effect, so that the turn made in the next frame can be
    // measured against it.
    const Quaternion before = cameraObject.transform().rotation();
    Frames(1);
    // One step of 1/50 s with followSpeed 2 closes 4% of the 10-unit gap.
    EXPECT_NEAR(cameraObject.transform().position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(cameraObject.transform().position().y, 5.0f, 1e-5f);
    // The vector from the moved camera to the car: (10, 0, 0) minus (0.4, 5, -8) is (9.6, -5, 8).
    // The two checks below want the rotation to have changed and come closer to this one, without
    // asking it to arrive in a single step.
    const Quaternion wanted = math::LookRotation(Vector3(10.0f, -5.0f, 8.0f) - Vector3(0.4f, 0.0f, 0.0f));
    EXPECT_GT(math::Angle(cameraObject.transform().rotation(), before), 0.0f);
    EXPECT_LT(math::Angle(cameraObject.transform().rotation(), wanted), math::Angle(before, wanted));

    // Each of the 300 steps leaves 96% of the gap, so the remaining 9.6 units shrink to less than
    // 0.0001, well inside the tolerance.
    Seconds(6.0f);
    EXPECT_NEAR(glm::distance(cameraObject.transform().position(), Vector3(10.0f, 5.0f, -8.0f)), 0.0f, 1e-3f);
    const Vector3 toCar = glm::normalize(car.transform().position() - cameraObject.transform().position());
    EXPECT_GT(glm::dot(cameraObject.transform().forward(), toCar), 0.9999f);
}

TEST_F(PresentationHelpersTest, TheFollowCameraStandsStillWhileTheGameIsPaused) {
    GameObject& car = scene.CreateObject("Car");
    GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.transform().SetPosition({0.0f, 5.0f, -8.0f});
    cameraObject.AddComponent<CameraFollow>().carTransform = Ref<Transform>(car.transform());
    Load();
    // One frame at normal speed lets the camera start with no gap before the car moves.
    Frames(1);
    car.transform().SetPosition({10.0f, 0.0f, 0.0f});
    // The car has already moved, so a gap of 10 units is waiting; any step taken on unscaled time
    // would show up in the exact comparison.
    scene.SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(cameraObject.transform().position(), Vector3(0.0f, 5.0f, -8.0f));
}

// ---- safe area ----

TEST_F(PresentationHelpersTest, TheSafeAreaAnchorsARectangleToTheNotchFreePartOfTheScreen) {
    struct Case {
        Rect safeArea;
        Vector2 anchorMin, anchorMax;
    };
    // Anchors are the safe area's edges divided by the 1080 by 1920 screen. In the second case the
    // bottom is 96 / 1920 = 0.05 and the top (96 + 1728) / 1920 = 0.95; in the third the sides are
    // 54 / 1080 = 0.05 and (54 + 972) / 1080 = 0.95.
    const Case cases[] = {
        {{0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {{0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}},
        {{54, 0, 972, 1824}, {0.05f, 0}, {0.95f, 0.95f}},
    };
    for (const Case& c : cases) {
        // Every case gets a scene of its own, because the safe area has to be set before the load
        // whose result is checked.
        Scene device("Device");
        Screen::Of(device).SetSafeArea(c.safeArea);
        GameObject& canvas = device.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& panel = device.CreateObject("Panel", &canvas.transform());
        RectTransform& rect = panel.AddComponent<RectTransform>();
        panel.AddComponent<SafeArea>();
        // This object has no RectTransform, and the component must neither fail on it nor add one.
        GameObject& plain = device.CreateObject("Plain");
        plain.AddComponent<SafeArea>();
        ASSERT_EQ(device.Load(nullptr), "");
        EXPECT_NEAR(rect.anchorMin().x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(rect.anchorMin().y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(rect.anchorMax().x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(rect.anchorMax().y, c.anchorMax.y, 1e-6f);
        EXPECT_EQ(plain.GetComponent<RectTransform>(), nullptr)
            << "an object that is no rectangle is left alone";
    }
}

TEST_F(PresentationHelpersTest, TheSafeAreaFollowsAScreenThatTurns) {
    Screen& screen = Screen::Of(scene);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& panel = scene.CreateObject("Panel", &canvas.transform());
    RectTransform& rect = panel.AddComponent<RectTransform>();
    // Without extra size the rectangle matches its anchors exactly, so its screen position below
    // follows from them alone.
    rect.SetSizeDelta({0.0f, 0.0f});
    panel.AddComponent<SafeArea>();
    Load();
    // Until the screen changes, the safe area starts at the lower left corner; the frame after the
    // change has to update the anchors without the panel being enabled again.
    EXPECT_EQ(rect.anchorMin(), Vector2(0.0f));
    screen.SetSize(2000, 1000);
    screen.SetSafeArea({100, 0, 1800, 1000});  // a notch at each side of a turned phone
    Frames(1);
    // The anchors are 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95, and the left one puts the
    // rectangle's edge at pixel 100.
    EXPECT_NEAR(rect.anchorMin().x, 0.05f, 1e-6f);
    EXPECT_NEAR(rect.anchorMax().x, 0.95f, 1e-6f);
    EXPECT_NEAR(rect.ScreenRect().x, 100.0f, 0.01f) << "laid out in the frame the screen turned";
}

// ---- landscape placement ----

TEST_F(PresentationHelpersTest, ALandscapeRectTakesItsPlacementOnWideScreensAndGivesBackThePortraitOne) {
    Screen& screen = Screen::Of(scene);
    // Set before the load so that the panel wakes on a portrait screen, with its authored
    // placement still in the RectTransform.
    screen.SetSize(540, 960);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& panel = scene.CreateObject("Panel", &canvas.transform());
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -300.0f});
    rect.SetSizeDelta({1000.0f, 1200.0f});
    LandscapeRect& landscape = panel.AddComponent<LandscapeRect>();
    // Both anchors sit at the middle of the left edge, unlike the portrait ones at the top centre,
    // so a placement applied only in part would be noticed.
    landscape.anchorMin = landscape.anchorMax = {0.0f, 0.5f};
    landscape.pivot = {0.0f, 0.5f};
    landscape.anchoredPosition = {20.0f, 0.0f};
    landscape.sizeDelta = {1800.0f, 700.0f};
    Load();
    Frames(1);
    EXPECT_EQ(rect.sizeDelta(), Vector2(1000.0f, 1200.0f)) << "portrait keeps the authored placement";

    // Width now exceeds height, and one frame is enough for the panel to switch over.
    screen.SetSize(960, 540);
    Frames(1);
    EXPECT_EQ(rect.anchorMin(), Vector2(0.0f, 0.5f));
    EXPECT_EQ(rect.pivot(), Vector2(0.0f, 0.5f));
    EXPECT_EQ(rect.anchoredPosition(), Vector2(20.0f, 0.0f));
    EXPECT_EQ(rect.sizeDelta(), Vector2(1800.0f, 700.0f));

    // Hidden while the screen turns back: shown again, it is placed for the screen it is on.
    panel.SetActive(false);
    screen.SetSize(540, 960);
    Frames(1);
    panel.SetActive(true);
    // No frame has run since the panel was shown, so the placement has to be applied as it is
    // enabled, not at the next update.
    EXPECT_EQ(rect.anchorMin(), Vector2(0.5f, 1.0f));
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0.0f, -300.0f));
    EXPECT_EQ(rect.sizeDelta(), Vector2(1000.0f, 1200.0f));
}

// ---- self-hiding and self-destroying objects ----

TEST_F(PresentationHelpersTest, DeactivatorsHideThemselvesOrTheirParentAndParentDeactiverShowsItsFirstChild) {
    GameObject& holder = scene.CreateObject("Holder");
    GameObject& effect = scene.CreateObject("Effect", &holder.transform());
    AnimDeactiver& deactiver = effect.AddComponent<AnimDeactiver>();
    GameObject& root = scene.CreateObject("Root");
    AnimDeactiver& rootDeactiver = root.AddComponent<AnimDeactiver>();
    GameObject& popup = scene.CreateObject("Popup");
    GameObject& frame = scene.CreateObject("Frame", &popup.transform());
    ParentDeactiver& parentDeactiver = frame.AddComponent<ParentDeactiver>();
    GameObject& first = scene.CreateObject("First", &frame.transform());
    GameObject& second = scene.CreateObject("Second", &frame.transform());
    // Both children are hidden before the load, so the first one being active afterwards can only
    // come from the component waking.
    first.SetActive(false);
    second.SetActive(false);
    Load();
    EXPECT_TRUE(first.activeSelf()) << "shown on wake";
    EXPECT_FALSE(second.activeSelf());

    deactiver.aDeactive();
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_TRUE(holder.activeSelf());
    // Shown again so that the next call is seen to hide the parent and leave the effect's own flag
    // alone.
    effect.SetActive(true);
    deactiver.ParentDeactive();
    EXPECT_FALSE(holder.activeSelf());
    // activeSelf is the object's own flag, which stays true although the hidden holder keeps the
    // effect from showing.
    EXPECT_TRUE(effect.activeSelf());
    rootDeactiver.ParentDeactive();
    EXPECT_TRUE(root.activeSelf()) << "a root has no parent to hide";

    // Hides the popup, the parent of the object carrying the component; the frame's own flag is
    // untouched.
    parentDeactiver.ParentDisabled();
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_TRUE(frame.activeSelf());
}

TEST_F(PresentationHelpersTest, DestroyerIEDestroysItsObjectOneAndAHalfSecondsAfterItsFirstFrame) {
    GameObject& label = scene.CreateObject("Label");
    label.AddComponent<DestroyerIE>();
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<DestroyerIE>();
    Load();
    // These references turn false once their object is destroyed, so they can be tested afterwards
    // where a plain reference would dangle.
    Ref<GameObject> labelRef(label), hiddenRef(hidden);
    // The first frame starts both countdowns, so the second object is hidden while its wait is
    // already running.
    Frames(1);
    hidden.SetActive(false);
    scene.SetTimeScale(0.0f);
    // 200 frames would be 4 s, far beyond the 1.5 s wait, if paused time counted.
    Frames(200);
    EXPECT_TRUE(labelRef) << "paused time does not count";
    scene.SetTimeScale(1.0f);
    // The two stretches bracket the deadline: after 1.4 s the label must still exist, and 0.2 s
    // later it must be gone.
    Seconds(1.4f);
    EXPECT_TRUE(labelRef);
    Seconds(0.2f);
    EXPECT_FALSE(labelRef);
    EXPECT_TRUE(hiddenRef) << "hidden before its time, it stays";
}

TEST_F(PresentationHelpersTest, ACreativeButtonHidesItselfForGoodWhenClicked) {
    // On a 1000 by 1000 screen the button's centre is (500, 500), and the constant pixel size
    // keeps its 100 units equal to 100 pixels.
    Screen::Of(scene).SetSize(1000, 1000);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject& button = scene.CreateObject("Creative", &canvas.transform());
    RectTransform::Ensure(button).SetSizeDelta({100, 100});  // centred at (500, 500)
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    button.AddComponent<CreativeButton>();
    Load();
    EventSystem::Of(scene).PointerDown(0, {500, 500});
    // Press and release on the same spot make the click, and the button is hidden within this
    // call, before another frame runs.
    EventSystem::Of(scene).PointerUp(0, {500, 500});
    EXPECT_FALSE(button.activeSelf());
    // Two seconds of frames show that nothing brings the button back.
    Frames(100);
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(PresentationHelpersTest, TheTrashDecorationLaysACloneAtItsPlaceTurnedHalfRound) {
    GameObject& spot = scene.CreateObject("TrashSpot");
    spot.transform().SetPosition({3.0f, 0.0f, -2.0f});
    spot.transform().SetRotation(math::Euler({0.0f, 45.0f, 0.0f}));
    // The template gives its root a MeshRenderer, and nothing else in this scene has one, so
    // counting renderers counts clones.
    spot.AddComponent<GarbageVisualSupport>().TrashPrefab =
        Template{"Trash", [](GameObject& root) { root.AddComponent<MeshRenderer>(); }};
    Load();
    EXPECT_EQ(scene.FindObjectsOfType<MeshRenderer>().size(), 0u) << "laid on the first frame";
    // Several frames run so that a component laying a clone in every update would be caught by the
    // count.
    Frames(3);
    const std::vector<MeshRenderer*> clones = scene.FindObjectsOfType<MeshRenderer>();
    ASSERT_EQ(clones.size(), 1u) << "one clone, not one per frame";
    const Transform& clone = clones[0]->transform();
    EXPECT_EQ(clone.position(), Vector3(3.0f, 0.0f, -2.0f));
    // The clone's rotation is 180 degrees in the world, not added to the spot's own 45, which
    // would make 225. The spot is turned only to tell the two apart.
    EXPECT_NEAR(math::Angle(clone.rotation(), math::Euler({0.0f, 180.0f, 0.0f})), 0.0f, 1e-3f);
}

// ---- music-volume test slider ----

TEST_F(PresentationHelpersTest, TheVolumeSliderStartsAtTheMusicsVolumeAndSetsItAtEveryChange) {
    GameObject& music = scene.CreateObject("Music");
    AudioSource& source = music.AddComponent<AudioSource>();
    // Set before the load, so that the slider has a volume to take over that differs from full.
    source.SetVolume(0.5f);
    GameObject& label = scene.CreateObject("Value");
    TextLabel& text = label.AddComponent<TextLabel>();
    GameObject& sliderObject = scene.CreateObject("Slider");
    RectTransform::Ensure(sliderObject);
    Slider& slider = sliderObject.AddComponent<Slider>();
    TestSC& test = scene.CreateObject("Test").AddComponent<TestSC>();
    test.ValueTExt = Ref<TextLabel>(text);
    test.Music = Ref<AudioSource>(source);
    test.Sliderads = Ref<Slider>(slider);
    Load();
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(text.text(), "0.5");
    // Taking over the volume must not write the slider's earlier value back into the music.
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);

    // No frame runs between the change and the checks: the slider tells its listeners straight
    // away, and both the volume and the text are updated in that call.
    slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    EXPECT_EQ(text.text(), "0.25");
    slider.SetValue(1.0f);
    // The text carries no padding zeros, so a full volume reads as a bare 1 and a quarter as 0.25.
    EXPECT_EQ(text.text(), "1");
}

}  // namespace
}  // namespace soiree
