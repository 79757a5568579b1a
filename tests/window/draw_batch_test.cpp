// The instance lists a frame hands to the renderer: which list each primitive lands in and where
// its instances put the unit meshes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/gl/draw_batch.h"

namespace soiree::gl {
namespace {

Vector3 Place(const Instance& instance, const Vector3& local) { return Vector3(instance.model * Vector4(local, 1.0f)); }

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(DrawBatch, ShapesLandInTheirShapesListByOpacity) {
    struct Case {
        MeshShape shape;
        float alpha;
        InstanceList list;
    };
    const Case cases[] = {
        {MeshShape::Box, 1.0f, InstanceList::OpaqueBox},
        {MeshShape::Cylinder, 1.0f, InstanceList::OpaqueCylinder},
        {MeshShape::Sphere, 1.0f, InstanceList::OpaqueSphere},
        {MeshShape::Plane, 1.0f, InstanceList::OpaquePlane},
        {MeshShape::Box, 0.5f, InstanceList::TranslucentBox},
        {MeshShape::Cylinder, 0.5f, InstanceList::TranslucentCylinder},
        {MeshShape::Sphere, 0.998f, InstanceList::TranslucentSphere},
        {MeshShape::Plane, 0.0f, InstanceList::TranslucentPlane},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.list));
        DrawBatch batch;
        const Matrix4 model = glm::translate(Matrix4(1.0f), Vector3(1.0f, 2.0f, 3.0f));
        batch.AppendShape(c.shape, model, Color{1.0f, 0.5f, 0.0f, c.alpha});
        ASSERT_EQ(batch.InstanceCount(), 1u);
        ASSERT_EQ(batch.instances(c.list).size(), 1u);
        const Instance& instance = batch.instances(c.list).front();
        EXPECT_EQ(instance.model, model);
        EXPECT_EQ(instance.color[0], 255);
        EXPECT_EQ(instance.color[1], 128);
        EXPECT_EQ(instance.color[2], 0);
        EXPECT_EQ(KindOf(c.list).blended, c.alpha < 1.0f);
        EXPECT_EQ(KindOf(c.list).shading, Shading::Lit);
    }
}

TEST(DrawBatch, CapsuleIsACylinderBetweenTwoCaps) {
    DrawBatch batch;
    // 0.4 wide and 2 tall: a body of 1.6 between caps of radius 0.2, standing at x = 5.
    batch.AppendCapsule({0.4f, 2.0f, 0.4f}, glm::translate(Matrix4(1.0f), Vector3(5.0f, 0.0f, 0.0f)), Color{});
    ASSERT_EQ(batch.instances(InstanceList::OpaqueCylinder).size(), 1u);
    const Instance& body = batch.instances(InstanceList::OpaqueCylinder).front();
    ExpectNear(Place(body, {0.0f, 0.5f, 0.0f}), {5.0f, 0.8f, 0.0f});
    ExpectNear(Place(body, {0.5f, 0.0f, 0.0f}), {5.2f, 0.0f, 0.0f});
    const auto& caps = batch.instances(InstanceList::OpaqueSphere);
    ASSERT_EQ(caps.size(), 2u);
    ExpectNear(Place(caps[0], {0.0f, -0.5f, 0.0f}), {5.0f, -1.0f, 0.0f});
    ExpectNear(Place(caps[1], {0.0f, 0.5f, 0.0f}), {5.0f, 1.0f, 0.0f});

    DrawBatch fromShape;
    fromShape.AppendShape(MeshShape::Capsule, Matrix4(1.0f), Color{});
    EXPECT_EQ(fromShape.instances(InstanceList::OpaqueCylinder).size(), 1u);
    EXPECT_EQ(fromShape.instances(InstanceList::OpaqueSphere).size(), 2u);
}

TEST(DrawBatch, RodSpansItsEndsWithRoundCaps) {
    const Vector3 a{1.0f, 1.0f, 0.0f}, b{1.0f, 1.0f, 2.0f};
    DrawBatch batch;
    batch.AppendRod(a, b, 0.1f, Color{});
    ASSERT_EQ(batch.instances(InstanceList::OpaqueCylinder).size(), 1u);
    const Instance& shaft = batch.instances(InstanceList::OpaqueCylinder).front();
    ExpectNear(Place(shaft, {0.0f, -0.5f, 0.0f}), a);
    ExpectNear(Place(shaft, {0.0f, 0.5f, 0.0f}), b);
    EXPECT_NEAR(glm::length(Vector3(shaft.model[0])), 0.2f, 1e-5f) << "the shaft is the rod's diameter across";
    EXPECT_NEAR(glm::length(Vector3(shaft.model[2])), 0.2f, 1e-5f);
    const auto& caps = batch.instances(InstanceList::OpaqueSphere);
    ASSERT_EQ(caps.size(), 2u);
    ExpectNear(Place(caps[0], Vector3(0.0f)), a);
    ExpectNear(Place(caps[1], {0.0f, 0.0f, 0.5f}), b + Vector3(0.0f, 0.0f, 0.1f));

    DrawBatch point;
    point.AppendRod(a, a, 0.1f, Color{});
    EXPECT_TRUE(point.instances(InstanceList::OpaqueCylinder).empty()) << "a rod of no length is just a ball";
    EXPECT_EQ(point.instances(InstanceList::OpaqueSphere).size(), 2u);
}

TEST(DrawBatch, ShadowsLieOnTheirFloorAndSparksFaceTheCamera) {
    DrawBatch batch;
    batch.AppendBlobShadow({2.0f, 1.5f, -1.0f}, 0.5f, 1.7f, 3.0f);
    ASSERT_EQ(batch.instances(InstanceList::Shadow).size(), 1u);
    const Instance& shadow = batch.instances(InstanceList::Shadow).front();
    const Vector3 corner = Place(shadow, {1.0f, 1.0f, 0.0f});
    EXPECT_NEAR(corner.y, 3.012f, 1e-5f) << "just above the floor it lies on, whatever the caster's height";
    EXPECT_NEAR(std::abs(corner.x - 2.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(std::abs(corner.z + 1.0f), 0.5f, 1e-5f);
    EXPECT_EQ(shadow.color[3], 255) << "opacity is clamped to 1";
    EXPECT_EQ(KindOf(InstanceList::Shadow).shading, Shading::Blob);

    const Vector3 right = glm::normalize(Vector3(1.0f, 0.0f, 1.0f)), up{0.0f, 1.0f, 0.0f};
    batch.AppendGlow({0.0f, 2.0f, 0.0f}, 0.25f, Color{1.0f, 1.0f, 1.0f, 0.5f}, right, up);
    ASSERT_EQ(batch.instances(InstanceList::Glow).size(), 1u);
    const Instance& spark = batch.instances(InstanceList::Glow).front();
    ExpectNear(Place(spark, {1.0f, -1.0f, 0.0f}), Vector3(0.0f, 2.0f, 0.0f) + right * 0.25f - up * 0.25f);
    EXPECT_EQ(KindOf(InstanceList::Glow).shape, UnitShape::Quad);

    batch.Clear();
    EXPECT_EQ(batch.InstanceCount(), 0u);
}

}  // namespace
}  // namespace soiree::gl
