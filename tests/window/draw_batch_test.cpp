// The instance lists a frame hands to the renderer: which list each primitive lands in and where
// its instances put the unit meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/gl/draw_batch.h"

namespace soiree::gl {
namespace {

// Carries a point of the unit mesh to where the instance draws it. The fourth component of 1 lets
// the translation count, so tests can name a point such as the top of a cylinder and check where
// it ends up.
Vector3 Place(const Instance& instance, const Vector3& local) {
    return Vector3(instance.model * Vector4(local, 1.0f));
}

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
    // Any alpha under 1 goes to a translucent list, even 0.998, and a fully transparent plane is
    // still recorded, not dropped.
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
        // The total over the whole batch is checked first: together with the one instance in the
        // expected list it shows that nothing was added to another list as well.
        ASSERT_EQ(batch.InstanceCount(), 1u);
        ASSERT_EQ(batch.instances(c.list).size(), 1u);
        const Instance& instance = batch.instances(c.list).front();
        EXPECT_EQ(instance.model, model);
        EXPECT_EQ(instance.color[0], 255);
        // 0.5 of 255 is 127.5, which rounds up to 128.
        EXPECT_EQ(instance.color[1], 128);
        EXPECT_EQ(instance.color[2], 0);
        EXPECT_EQ(KindOf(c.list).blended, c.alpha < 1.0f);
        EXPECT_EQ(KindOf(c.list).shading, Shading::Lit);
    }
}

TEST(DrawBatch, DetailedSurfacesNameTheirSurfaceInTheAlphaByteAndTheRestStayPlain) {
    struct Case {
        MeshShape shape;
        float alpha;
        Surface surface;
        InstanceList list;
        int alphaByte;
    };
    // An opaque box or plane has no use for its alpha, so the byte can carry the surface's number,
    // 1 for planks and 6 for plaster. Where that does not apply, the byte is the opacity as usual:
    // 255 for 1.0 and 128 for 0.5.
    const Case cases[] = {
        {MeshShape::Plane, 1.0f, Surface::Planks, InstanceList::SurfacePlane, 1},
        {MeshShape::Box, 1.0f, Surface::Plaster, InstanceList::SurfaceBox, 6},
        {MeshShape::Plane, 1.0f, Surface::Plain, InstanceList::OpaquePlane, 255},
        {MeshShape::Box, 0.5f, Surface::Tiles, InstanceList::TranslucentBox, 128},   // needs its alpha
        {MeshShape::Sphere, 1.0f, Surface::Grass, InstanceList::OpaqueSphere, 255},  // only flat shapes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.list));
        DrawBatch batch;
        // The negative x scale makes the determinant -4 * 1 * 3 = -12, a mirrored placement that
        // would wind its triangles the wrong way round.
        const Matrix4 model = glm::scale(Matrix4(1.0f), Vector3(-4.0f, 1.0f, 3.0f));
        batch.AppendSurface(c.shape, model, Color{1.0f, 0.5f, 0.0f, c.alpha}, c.surface);
        ASSERT_EQ(batch.InstanceCount(), 1u);
        ASSERT_EQ(batch.instances(c.list).size(), 1u);
        const Instance& instance = batch.instances(c.list).front();
        EXPECT_EQ(instance.color[0], 255);
        EXPECT_EQ(instance.color[3], c.alphaByte);
        EXPECT_GT(glm::determinant(glm::mat3(instance.model)), 0.0f) << "a mirrored placement is turned back";
    }
    EXPECT_EQ(KindOf(InstanceList::SurfacePlane).shading, Shading::Surface);
    EXPECT_FALSE(KindOf(InstanceList::SurfaceBox).blended);
}

TEST(DrawBatch, CapsuleIsACylinderBetweenTwoCaps) {
    DrawBatch batch;
    // 0.4 wide and 2 tall: a body of 1.6 between caps of radius 0.2, standing at x = 5.
    batch.AppendCapsule({0.4f, 2.0f, 0.4f}, glm::translate(Matrix4(1.0f), Vector3(5.0f, 0.0f, 0.0f)),
                        Color{});
    ASSERT_EQ(batch.instances(InstanceList::OpaqueCylinder).size(), 1u);
    const Instance& body = batch.instances(InstanceList::OpaqueCylinder).front();
    // The unit cylinder reaches from -0.5 to 0.5, so its top at 0.5 lands at half the body's 1.6,
    // and its side at half the width of 0.4.
    ExpectNear(Place(body, {0.0f, 0.5f, 0.0f}), {5.0f, 0.8f, 0.0f});
    ExpectNear(Place(body, {0.5f, 0.0f, 0.0f}), {5.2f, 0.0f, 0.0f});
    const auto& caps = batch.instances(InstanceList::OpaqueSphere);
    ASSERT_EQ(caps.size(), 2u);
    // The lower cap comes first. Its centre is at -0.8 where the body ends, and its radius of 0.2
    // brings the capsule down to -1, half of the full height of 2.
    ExpectNear(Place(caps[0], {0.0f, -0.5f, 0.0f}), {5.0f, -1.0f, 0.0f});
    ExpectNear(Place(caps[1], {0.0f, 0.5f, 0.0f}), {5.0f, 1.0f, 0.0f});

    // A capsule has no instance list of its own, so the general call must also split it into a
    // body and two caps.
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
    // The shaft's own y axis runs from a to b, so the two ends of the unit cylinder must land on
    // the two points.
    ExpectNear(Place(shaft, {0.0f, -0.5f, 0.0f}), a);
    ExpectNear(Place(shaft, {0.0f, 0.5f, 0.0f}), b);
    // The length of a model column is the scale along that axis. The unit cylinder is 1 across, so
    // a radius of 0.1 needs a scale of 0.2.
    EXPECT_NEAR(glm::length(Vector3(shaft.model[0])), 0.2f, 1e-5f)
        << "the shaft is the rod's diameter across";
    EXPECT_NEAR(glm::length(Vector3(shaft.model[2])), 0.2f, 1e-5f);
    const auto& caps = batch.instances(InstanceList::OpaqueSphere);
    ASSERT_EQ(caps.size(), 2u);
    ExpectNear(Place(caps[0], Vector3(0.0f)), a);
    // This rod runs along world z, and so does the cap's own z axis, while the shaft had to turn
    // its y axis there. The rod therefore reaches one radius past b.
    ExpectNear(Place(caps[1], {0.0f, 0.0f, 0.5f}), b + Vector3(0.0f, 0.0f, 0.1f));

    DrawBatch point;
    // Equal ends give no direction to turn a shaft along. Both caps are still added, one on top of
    // the other.
    point.AppendRod(a, a, 0.1f, Color{});
    EXPECT_TRUE(point.instances(InstanceList::OpaqueCylinder).empty()) << "a rod of no length is just a ball";
    EXPECT_EQ(point.instances(InstanceList::OpaqueSphere).size(), 2u);
}

TEST(DrawBatch, RodLeavesOutTheCapsItIsToldTo) {
    const Vector3 a{1.0f, 1.0f, 0.0f}, b{1.0f, 1.0f, 2.0f};
    struct Case {
        bool capA, capB;
        std::vector<Vector3> capCentres;
    };
    // The case with both caps is the default, which the test before this one covers. Leaving a cap
    // out must not move the other one to the wrong end.
    const Case cases[] = {{false, false, {}}, {true, false, {a}}, {false, true, {b}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caps " << c.capA << c.capB);
        DrawBatch batch;
        batch.AppendRod(a, b, 0.1f, Color{}, c.capA, c.capB);
        EXPECT_EQ(batch.instances(InstanceList::OpaqueCylinder).size(), 1u) << "the shaft is always drawn";
        const auto& caps = batch.instances(InstanceList::OpaqueSphere);
        ASSERT_EQ(caps.size(), c.capCentres.size());
        for (size_t i = 0; i < caps.size(); ++i) ExpectNear(Place(caps[i], Vector3(0.0f)), c.capCentres[i]);
    }
}

TEST(DrawBatch, ShadowsLieOnTheirFloorAndSparksFaceTheCamera) {
    DrawBatch batch;
    // The caster stands at height 1.5 but the floor is given as 3, so the two heights cannot be
    // mistaken for each other. The opacity of 1.7 is above the range on purpose.
    batch.AppendBlobShadow({2.0f, 1.5f, -1.0f}, 0.5f, 1.7f, 3.0f);
    ASSERT_EQ(batch.instances(InstanceList::Shadow).size(), 1u);
    const Instance& shadow = batch.instances(InstanceList::Shadow).front();
    // The quad reaches from -1 to 1, unlike the solid shapes with their halves, so its corner lies
    // a full radius of 0.5 from the centre on both floor axes. The signs are left open because a
    // round shadow looks the same whichever way the quad is turned.
    const Vector3 corner = Place(shadow, {1.0f, 1.0f, 0.0f});
    EXPECT_NEAR(corner.y, 3.012f, 1e-5f) << "just above the floor it lies on, whatever the caster's height";
    EXPECT_NEAR(std::abs(corner.x - 2.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(std::abs(corner.z + 1.0f), 0.5f, 1e-5f);
    EXPECT_EQ(shadow.color[3], 255) << "opacity is clamped to 1";
    EXPECT_EQ(KindOf(InstanceList::Shadow).shading, Shading::Blob);

    // A slanted right axis shows that the spark is spread along the axes passed in; with world x
    // it would pass even if they were ignored.
    const Vector3 right = glm::normalize(Vector3(1.0f, 0.0f, 1.0f)), up{0.0f, 1.0f, 0.0f};
    batch.AppendGlow({0.0f, 2.0f, 0.0f}, 0.25f, Color{1.0f, 1.0f, 1.0f, 0.5f}, right, up);
    ASSERT_EQ(batch.instances(InstanceList::Glow).size(), 1u);
    const Instance& spark = batch.instances(InstanceList::Glow).front();
    ExpectNear(Place(spark, {1.0f, -1.0f, 0.0f}), Vector3(0.0f, 2.0f, 0.0f) + right * 0.25f - up * 0.25f);
    EXPECT_EQ(KindOf(InstanceList::Glow).shape, UnitShape::Quad);

    // The batch holds a shadow and a glow by now, so a count of zero means both lists were
    // emptied.
    batch.Clear();
    EXPECT_EQ(batch.InstanceCount(), 0u);
}

TEST(UnitMesh, ClosedShapesWindOutwardsAndAreMirrorSymmetric) {
    // Quad is not listed: a flat shape has no inside, so there is no outward winding to check.
    const UnitShape closed[] = {UnitShape::Box,           UnitShape::Cylinder,    UnitShape::Sphere,
                                UnitShape::SmallCylinder, UnitShape::SmallSphere, UnitShape::TinyCylinder,
                                UnitShape::TinySphere};
    for (UnitShape shape : closed) {
        SCOPED_TRACE(static_cast<int>(shape));
        const Mesh& mesh = UnitMesh(shape);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            // The largest index is checked before the three are used to read vertices below; the
            // assertion ends the test before a read past the end.
            ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}),
                      mesh.vertices.size());
            const Vector3 a = mesh.vertices[mesh.indices[i]].position;
            const Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
            const Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
            // The cross product points to the side from which the corners run counter-clockwise,
            // and its length is twice the triangle's area.
            const Vector3 facing = glm::cross(b - a, c - a);
            ASSERT_GT(glm::length(facing), 1e-6f) << "triangle " << i / 3 << " has no area";
            // Every closed unit mesh is convex around the origin, so its outside faces away from it.
            ASSERT_GT(glm::dot(facing, a + b + c), 0.0f) << "triangle " << i / 3 << " winds inwards";
        }
        // Mirrored placements are drawn flipped back in x, which only shows the same surface if the
        // mesh has a vertex at every vertex's mirror image.
        for (const Vertex& vertex : mesh.vertices) {
            const Vector3 mirror{-vertex.position.x, vertex.position.y, vertex.position.z};
            // Searches every vertex for each one, since the mirror image may be anywhere in the
            // list. The small tolerance absorbs rounding in computed round shapes.
            const bool found = std::any_of(
                mesh.vertices.begin(), mesh.vertices.end(),
                [&](const Vertex& other) { return glm::length(other.position - mirror) < 1e-5f; });
            ASSERT_TRUE(found) << "no mirror image of " << vertex.position.x << ", " << vertex.position.y
                               << ", " << vertex.position.z;
        }
    }
}

TEST(UnitMesh, OutsidesFacingTheEyeAreTheFrontFacesOfEitherHandedness) {
    // A box ahead of the eye; its face towards the eye must be the one culling keeps.
    const Vector3 eye{0.0f, 6.0f, -8.0f}, target{0.0f, 0.0f, 0.0f};
    // Projection and view are paired by index, right-handed first. The two projections expect the
    // scene on opposite sides of the eye, so mixing the arrays would put the box behind it.
    const Matrix4 projections[] = {glm::perspectiveRH_NO(1.0f, 0.5625f, 0.3f, 100.0f),
                                   glm::perspectiveLH_NO(1.0f, 0.5625f, 0.3f, 100.0f)};
    const Matrix4 views[] = {glm::lookAtRH(eye, target, {0.0f, 1.0f, 0.0f}),
                             glm::lookAtLH(eye, target, {0.0f, 1.0f, 0.0f})};
    const Mesh& box = UnitMesh(UnitShape::Box);
    for (int handedness = 0; handedness < 2; ++handedness) {
        SCOPED_TRACE(handedness == 0 ? "right-handed" : "left-handed");
        const Matrix4 viewProjection = projections[handedness] * views[handedness];
        int front = 0, back = 0;
        for (size_t i = 0; i < box.indices.size(); i += 3) {
            Vector2 screen[3];
            for (int k = 0; k < 3; ++k) {
                const Vector4 clip =
                    viewProjection * Vector4(box.vertices[box.indices[i + k]].position, 1.0f);
                // Dividing by w gives the position on screen. The whole box lies about 10 units
                // ahead of the eye, so w is positive and the division cannot flip a triangle.
                screen[k] = Vector2(clip) / clip.w;
            }
            const Vector2 u = screen[1] - screen[0], v = screen[2] - screen[0];
            // With y pointing up, a negative cross product means clockwise: u = (0, 1) and v = (1,
            // 0) give -1.
            const bool clockwise = u.x * v.y - u.y * v.x < 0.0f;
            const Vector3 normal = box.vertices[box.indices[i]].normal;
            // The box's faces are flat, so the first corner's normal stands for the whole
            // triangle. The eye is at x = 0, between the two side faces, so both of those turn
            // away and only the top and the near face count.
            const bool facesEye = glm::dot(normal, eye - box.vertices[box.indices[i]].position) > 0.0f;
            if (facesEye)
                (clockwise == OutsidesShowClockwise(viewProjection) ? front : back)++;
        }
        EXPECT_EQ(front, 4) << "the top and near faces, seen from above and ahead, two triangles each";
        EXPECT_EQ(back, 0);
    }
}

TEST(DrawBatch, RoundShapesTakeFewerFacetsAsTheyShrinkOnScreen) {
    // 500 px per unit at one unit away; every shape sits 10 units from the eye.
    const Vector3 eye{0.0f, 10.0f, 0.0f};
    struct Case {
        MeshShape shape;
        Vector3 size;
        float alpha;
        InstanceList seen;     // with the eye known
        InstanceList unknown;  // without a view
    };
    // Width on screen is size * 500 / 10, so 1.0 is 50 px, 0.3 is 15 px and 0.1 is 5 px, which
    // give full, small and tiny meshes. A sphere goes by its widest axis: 0.1 by 1 by 0.1 still
    // counts as 50 px. A box has no facets to save and keeps its list at 5 px.
    const Case cases[] = {
        {MeshShape::Sphere, Vector3(1.0f), 1.0f, InstanceList::OpaqueSphere,
         InstanceList::OpaqueSphere},  // 50 px
        {MeshShape::Sphere, Vector3(0.3f), 1.0f, InstanceList::OpaqueSmallSphere, InstanceList::OpaqueSphere},
        {MeshShape::Sphere, Vector3(0.1f), 1.0f, InstanceList::OpaqueTinySphere, InstanceList::OpaqueSphere},
        {MeshShape::Sphere, {0.1f, 1.0f, 0.1f}, 1.0f, InstanceList::OpaqueSphere, InstanceList::OpaqueSphere},
        {MeshShape::Sphere, Vector3(0.3f), 0.5f, InstanceList::TranslucentSmallSphere,
         InstanceList::TranslucentSphere},
        {MeshShape::Cylinder, Vector3(1.0f), 1.0f, InstanceList::OpaqueCylinder,
         InstanceList::OpaqueCylinder},
        // A long thin rod: its facets run around it, so only its width counts.
        {MeshShape::Cylinder,
         {0.3f, 5.0f, 0.3f},
         1.0f,
         InstanceList::OpaqueSmallCylinder,
         InstanceList::OpaqueCylinder},
        {MeshShape::Cylinder,
         {0.1f, 5.0f, 0.1f},
         0.5f,
         InstanceList::TranslucentTinyCylinder,
         InstanceList::TranslucentCylinder},
        {MeshShape::Box, Vector3(0.1f), 1.0f, InstanceList::OpaqueBox, InstanceList::OpaqueBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.seen));
        const Matrix4 model = glm::scale(Matrix4(1.0f), c.size);
        const Color color{1.0f, 1.0f, 1.0f, c.alpha};
        DrawBatch seen;
        seen.SetDetailView(eye, 500.0f);
        seen.AppendShape(c.shape, model, color);
        EXPECT_EQ(seen.instances(c.seen).size(), 1u);
        // Without a detail view the size on screen is unknown, so the full mesh is used however
        // small the shape is.
        DrawBatch unknown;
        unknown.AppendShape(c.shape, model, color);
        EXPECT_EQ(unknown.instances(c.unknown).size(), 1u);
    }
    // Nearer, the same small sphere is wider on screen and gets its full facets back.
    DrawBatch near;
    // The sphere is 0.1 across and now half a unit away: 0.1 * 500 / 0.5 = 100 px, against 5 px
    // from ten units.
    near.SetDetailView({0.0f, 0.5f, 0.0f}, 500.0f);
    near.AppendSphere(Vector3(0.0f), 0.05f, Color{});
    EXPECT_EQ(near.instances(InstanceList::OpaqueSphere).size(), 1u);
}

TEST(DrawBatch, MirroredPlacementsAreFlippedBackSoTheyWindOutwards) {
    // Scaling x by -1 gives a determinant of -2, which marks the placement as mirrored.
    const Matrix4 mirrored =
        glm::scale(glm::translate(Matrix4(1.0f), Vector3(2.0f, 0.0f, 0.0f)), {-1.0f, 2.0f, 1.0f});
    DrawBatch batch;
    batch.AppendShape(MeshShape::Box, mirrored, Color{});
    const Instance& box = batch.instances(InstanceList::OpaqueBox).front();
    EXPECT_GT(glm::determinant(Matrix4(box.model)), 0.0f);
    // The same box: each corner lands where the mirrored placement puts the opposite corner in x.
    const Vector3 corner{0.5f, 0.5f, -0.5f};
    // The corner's x changes sign to undo the flip. Worked through, x is 2 + (-1)(-0.5) = 2.5, y
    // is 2 * 0.5 = 1 and z stays -0.5, so the box fills the same space and only its winding
    // differs.
    ExpectNear(Place(box, corner), Vector3(mirrored * Vector4(-corner.x, corner.y, corner.z, 1.0f)));
}

}  // namespace
}  // namespace soiree::gl
