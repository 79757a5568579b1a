/*
 * Checks the mapping between world and screen points, and how a CameraBrain moves the real camera
 * between virtual ones. Each frame the brain picks among the active virtual cameras by priority,
 * then by latest activation, and places the real camera at the chosen view, either at once or
 * through a timed blend. The tests switch cameras by showing and hiding their objects, run frames
 * of fixed length and read the camera's transform.
 */
#include <gtest/gtest.h>

#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/ui_screen.h"

namespace soiree {
namespace {

// The tolerance applies to each axis on its own.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(Cameras, WorldToScreenMatchesAKnownCamera) {
    Scene scene("Test");
    Screen::Of(scene).SetSize(800, 400);
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.fieldOfView = 90.0f;  // half-height of the view equals the depth

    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {400, 200, 5}, 1e-3f, "straight ahead is the centre");
    // The screen is twice as wide as high, so at depth 2 the view reaches 4 to the side and 2 up:
    // x = 400 + 400 * 1/4 = 500, y = 200 + 200 * 0.5/2 = 250. The z of the result is the depth.
    ExpectNear(camera.WorldToScreenPoint({1, 0.5f, 2}), {500, 250, 2}, 1e-3f, "right and up");
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -3}).z, 0.0f) << "behind the camera";

    // Turned a quarter about y, the camera looks along +x and its right hand points to -z.
    camera.transform().SetPositionAndRotation({0, 2, 0}, math::Euler({0, 90, 0}));
    ExpectNear(camera.WorldToScreenPoint({5, 2, 0}), {400, 200, 5}, 1e-3f, "ahead after the turn");
    // At depth 5 the half-width is 10, so one unit to the right is a tenth of 400 pixels.
    ExpectNear(camera.WorldToScreenPoint({5, 2, -1}), {440, 200, 5}, 1e-3f, "to its right after the turn");

    const Vector3 world = camera.ScreenToWorldPoint({440, 200, 5});
    ExpectNear(world, {5, 2, -1}, 1e-3f, "screen back to world");
    const Ray ray = camera.ScreenPointToRay({440, 200});
    // Uses the distance from the ray's origin as the parameter, which fits only if the ray's
    // direction has length 1.
    ExpectNear(ray.At(glm::length(world - ray.origin)), world, 1e-3f, "the ray passes the point");

    const Vector4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vector4(5, 2, -1, 1);
    // The same tenth of the half-width as pixel 440 above.
    EXPECT_NEAR(clip.x / clip.w, 0.1f, 1e-4f) << "the renderer's matrices agree";
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-4f);
}

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() : scene("Test") {
        brain = &CameraBrain::Of(scene);
        camera = &scene.CreateObject("Main Camera").AddComponent<Camera>();
        // The two stand at x = 0 and x = 10, so CameraX() divided by ten reads as the progress of
        // a blend from main to side.
        main = &VirtualAt("Main", {0, 0, 0});
        side = &VirtualAt("Side", {10, 0, 0});
        side->gameObject().SetActive(false);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and can't be
        // used in a constructor.
        EXPECT_EQ(scene.Load(nullptr), "");
    }

    VirtualCamera& VirtualAt(const char* name, Vector3 position) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<VirtualCamera>();
    }

    void Run(int frames, float seconds) {
        for (int frame = 0; frame < frames; ++frame) scene.RunFrame(seconds);
    }
    float CameraX() const { return camera->transform().position().x; }

    Scene scene;
    CameraBrain* brain = nullptr;
    Camera* camera = nullptr;
    VirtualCamera* main = nullptr;
    VirtualCamera* side = nullptr;
};

TEST_F(CameraBrainTest, TheFirstCameraIsTakenAtOnceAndASwitchBlendsWithEasing) {
    Run(1, 0.25f);
    EXPECT_EQ(brain->activeVirtualCamera(), main);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraX(), 0.0f);

    // A staged shot: show the side camera, hide the main one; the default blend is 2 s, eased.
    side->gameObject().SetActive(true);
    // Both changes come before the next frame, so the brain sees a single switch.
    main->gameObject().SetActive(false);
    Run(2, 0.25f);
    EXPECT_EQ(brain->activeVirtualCamera(), side);
    EXPECT_TRUE(brain->IsBlending());
    // 0.5 s of 2 s gives t = 0.25, and 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(CameraX(), 10.0f * 0.15625f, 1e-4f) << "a quarter of the way in time, eased in";
    Run(2, 0.25f);
    EXPECT_NEAR(CameraX(), 5.0f, 1e-4f) << "the midpoint";
    // These four frames complete the 2 s, and the camera stands exactly on the target.
    Run(4, 0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraX(), 10.0f);

    // After the tutorial the blend time changes; a zero time cuts.
    brain->SetDefaultBlendTime(0.5f);
    main->gameObject().SetActive(true);
    side->gameObject().SetActive(false);
    Run(1, 0.25f);
    // The new blend lasts 0.5 s, so a single frame reaches the midpoint.
    EXPECT_NEAR(CameraX(), 5.0f, 1e-4f);
    Run(1, 0.25f);
    EXPECT_EQ(CameraX(), 0.0f);
    brain->SetDefaultBlendTime(0.0f);
    side->gameObject().SetActive(true);
    main->gameObject().SetActive(false);
    Run(1, 0.25f);
    EXPECT_EQ(CameraX(), 10.0f);

    LogCapture log;
    brain->SetDefaultBlendTime(-1.0f);
    // The negative time is refused and the zero set before stays.
    EXPECT_EQ(brain->defaultBlend().time, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "must not be negative"));
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsAndPriorityPickTheView) {
    GameObject& guest = scene.CreateObject("Guest");
    guest.transform().SetPosition({3, 0, 7});
    side->follow = &guest.transform();
    side->followOffset = {0, 5, -5};
    side->lookAt = &guest.transform();
    side->priority = 1;
    side->gameObject().SetActive(true);  // activated last, but priority decides first
    main->priority = 2;
    Run(1, 0.1f);
    EXPECT_EQ(brain->activeVirtualCamera(), main);

    // Without a blend, one frame is enough to read the final pose.
    brain->SetDefaultBlendTime(0.0f);
    main->priority = 0;
    Run(1, 0.1f);
    EXPECT_EQ(brain->activeVirtualCamera(), side);
    // {3, 0, 7} plus the offset {0, 5, -5}; from there the target lies along {0, -5, 5}.
    ExpectNear(camera->transform().position(), {3, 5, 2}, 1e-4f, "follows with the offset");
    ExpectNear(camera->transform().forward(), glm::normalize(Vector3(0, -5, 5)), 1e-4f,
               "looks at the target");

    // The target walks; the view goes with it. Once it is destroyed the camera keeps its own pose.
    guest.transform().SetPosition({4, 0, 7});
    Run(1, 0.1f);
    EXPECT_NEAR(camera->transform().position().x, 4.0f, 1e-4f);
    scene.Destroy(guest);
    Run(2, 0.1f);
    // The reference empties itself when its target is destroyed, so the brain doesn't follow a
    // dead transform.
    EXPECT_FALSE(side->follow);
    ExpectNear(camera->transform().position(), side->transform().position(), 1e-4f, "its own transform");

    // Equal priorities: the one activated last wins.
    main->priority = side->priority;
    // Switching main off and on makes it the latest to be activated, which decides now that the
    // priorities are equal.
    main->gameObject().SetActive(false);
    main->gameObject().SetActive(true);
    Run(1, 0.1f);
    EXPECT_EQ(brain->activeVirtualCamera(), main);
}

}  // namespace
}  // namespace soiree
