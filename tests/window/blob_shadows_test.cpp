// The soft floor shadows under scene meshes: each follows the footprint its caster covers on the
// floor, turned with it, and fades as the caster rises.
#include <gtest/gtest.h>

#include <vector>

#include "backends/gl/blob_shadows.h"
#include "backends/gl/draw_batch.h"
#include "backends/gl/scene_painter.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace soiree::gl {
namespace {

// The w of 1 lets the matrix's translation apply, so this maps points, not directions; the tests
// subtract two mapped points to get a direction.
Vector3 Place(const Instance& instance, const Vector3& local) {
    return Vector3(instance.model * Vector4(local, 1.0f));
}

// For an upright caster the position is where its base stands, because ShadowsOf lifts the mesh by
// half its height. Quaternions are written w first, so (1, 0, 0, 0) means no rotation.
struct Caster {
    const char* name;
    MeshShape shape;
    Vector3 size;
    Vector3 position;
    Quaternion rotation;
};

// Paints one mesh of `caster` and returns the shadows it left.
std::vector<Instance> ShadowsOf(const Caster& caster, bool castsShadow = true) {
    Scene scene("floor");
    GameObject& object = scene.CreateObject(caster.name);
    object.transform().SetPositionAndRotation(caster.position, caster.rotation);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.shape = caster.shape;
    renderer.size = caster.size;
    renderer.offset = {0.0f, 0.5f * caster.size.y, 0.0f};
    renderer.castsShadow = castsShadow;
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(scene.Load(nullptr), "");
    DrawBatch batch;
    PaintScene(scene, batch, math::kRight, math::kUp);
    // Returned by value, because the batch and the scene end with this call.
    return batch.instances(InstanceList::Shadow);
}

// Recovers the ellipse from the instance matrix: the mapped centre is subtracted from the mapped
// unit points on both local axes, which leaves the two half-axes in world space.
TEST(BlobShadows, AnEllipseAlongTheFootprintTurnedWithItsCaster) {
    const Vector3 alongX{1.0f, 0.0f, 0.0f}, alongZ{0.0f, 0.0f, 1.0f};
    struct Case {
        Caster caster;
        Vector3 longAxis;  // the direction of the ellipse's long half-axis
        float longReach;   // the footprint's half-extents along it and across it
        float shortReach;
    };
    // The reaches are half the size on the floor, whatever the height: the 3 by 1 bar gives 1.5
    // and 0.5, and a quarter turn only swaps the axis. The bottle, 2 long and 0.4 thick, gives 1.0
    // and 0.2.
    const Case cases[] = {
        {{"bar", MeshShape::Box, {3.0f, 1.1f, 1.0f}, {2.0f, 0.0f, 5.0f}, Quaternion(1, 0, 0, 0)},
         alongX,
         1.5f,
         0.5f},
        {{"turned bar",
          MeshShape::Box,
          {3.0f, 1.1f, 1.0f},
          {2.0f, 0.0f, 5.0f},
          math::AngleAxis(90.0f, math::kUp)},
         alongZ,
         1.5f,
         0.5f},
        // Lying on its side the cylinder's height runs along the floor.
        {{"fallen bottle",
          MeshShape::Cylinder,
          {0.4f, 2.0f, 0.4f},
          {0.0f, 0.2f, 0.0f},
          math::AngleAxis(90.0f, Vector3(0.0f, 0.0f, 1.0f))},
         alongX,
         1.0f,
         0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caster.name);
        const std::vector<Instance> shadows = ShadowsOf(c.caster);
        ASSERT_EQ(shadows.size(), 1u);
        const Vector3 centre = Place(shadows[0], Vector3(0.0f));
        EXPECT_NEAR(centre.y, 0.012f, 1e-4f) << "just above the floor";
        const Vector3 halfU = Place(shadows[0], {1.0f, 0.0f, 0.0f}) - centre;
        const Vector3 halfV = Place(shadows[0], {0.0f, 1.0f, 0.0f}) - centre;
        // The absolute value accepts a half-axis pointing either way along the expected line.
        EXPECT_NEAR(std::abs(glm::dot(glm::normalize(halfU), c.longAxis)), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(halfU, halfV), 0.0f, 1e-4f) << "the half-axes are perpendicular";
        EXPECT_NEAR(halfU.y, 0.0f, 1e-5f);
        EXPECT_NEAR(halfV.y, 0.0f, 1e-5f);
        // The soft blob reaches a little past the footprint on both axes, and keeps its shape.
        EXPECT_GT(glm::length(halfU), c.longReach);
        // For the bars the long half-axis must fall between 1.5 and 2.25.
        EXPECT_LT(glm::length(halfU), 1.5f * c.longReach);
        EXPECT_GT(glm::length(halfV), c.shortReach);
        EXPECT_LT(glm::length(halfV), glm::length(halfU));
    }
}

// The crates differ only in height, so a change in darkness can come only from the rise.
TEST(BlobShadows, FadeAsTheCasterRisesAndAreLeftOutWhereNoneBelongs) {
    const Quaternion upright(1, 0, 0, 0);
    const Caster onFloor{"crate", MeshShape::Box, {0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.0f}, upright};
    const Caster raised{"carried crate", MeshShape::Box, {0.5f, 0.5f, 0.5f}, {0.0f, 1.5f, 0.0f}, upright};
    const std::vector<Instance> low = ShadowsOf(onFloor), high = ShadowsOf(raised);
    ASSERT_EQ(low.size(), 1u);
    ASSERT_EQ(high.size(), 1u);
    // Alpha is compared within one unit to allow for rounding; the next check holds the opacity
    // function itself to a millionth.
    EXPECT_NEAR(high[0].color[3], low[0].color[3] / 2, 1) << "half as dark halfway to the fade height";
    EXPECT_NEAR(ShadowOpacity(1.5f), ShadowOpacity(0.0f) / 2.0f, 1e-6f);

    // With half the darkness left at 1.5, the fade height is 3, and the lamp at 3.2 is past it.
    EXPECT_TRUE(
        ShadowsOf({"lamp", MeshShape::Sphere, {0.3f, 0.3f, 0.3f}, {0.0f, 3.2f, 0.0f}, upright}).empty())
        << "too high to cast one";
    // A flat plane on the floor leaves no shadow, even with casting switched on.
    EXPECT_TRUE(
        ShadowsOf({"rug", MeshShape::Plane, {2.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.0f}, upright}).empty());
    // One unit tall with its base at -1, so its top only just reaches floor level.
    EXPECT_TRUE(
        ShadowsOf({"cellar", MeshShape::Box, {1.0f, 1.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, upright}).empty())
        << "below the floor";
    // The same crate left one shadow above, so the flag alone makes the difference.
    EXPECT_TRUE(ShadowsOf(onFloor, false).empty()) << "asked to cast none";
}

}  // namespace
}  // namespace soiree::gl
