// The world around the house as the main scene builds it: it is purely looks (no collider, no
// navigation marker), nothing of it above the ground reaches into the walkable mesh, large pieces
// cast no shadow, and it keeps to a small budget of primitives since the renderer draws each one
// every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/main_scene_fixture.h"

namespace soiree {
namespace {

constexpr size_t kMaximumPrimitives = 80;
// A piece with a footprint wider than this on either side is large, and a shadow blob under it would
// only darken the ground.
constexpr float kLargeSide = 4.0f;

// Whether (x, z) lies inside a convex polygon of the navigation mesh (outline in either winding).
bool Inside(const std::vector<Vector3>& polygon, float x, float z) {
    bool anyLeft = false;
    bool anyRight = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector3& a = polygon[i];
        const Vector3& b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
        anyLeft = anyLeft || cross > 1e-4f;
        anyRight = anyRight || cross < -1e-4f;
    }
    return !(anyLeft && anyRight);
}

// The object's path in the scene, for messages.
std::string PathOf(const Transform& transform) {
    const std::string& name = transform.gameObject().name();
    return transform.parent() != nullptr ? PathOf(*transform.parent()) + "/" + name : name;
}

class Surroundings : public testing_support::MainSceneFixture {
protected:
    std::vector<MeshRenderer*> Pieces() {
        GameObject* root = scene().FindByPath("Surroundings");
        EXPECT_NE(root, nullptr) << "the main scene has its surroundings";
        return root != nullptr ? root->GetComponentsInChildren<MeshRenderer>(true)
                               : std::vector<MeshRenderer*>{};
    }
};

TEST_F(Surroundings, AreCheapLooksOnly) {
    const std::vector<MeshRenderer*> pieces = Pieces();
    EXPECT_GT(pieces.size(), 0u);
    EXPECT_LE(pieces.size(), kMaximumPrimitives) << "every primitive is drawn every frame";
    for (const MeshRenderer* piece : pieces) {
        const GameObject& object = piece->gameObject();
        const std::string path = PathOf(object.transform());
        EXPECT_EQ(object.GetComponent<Collider>(), nullptr) << path << " must not block anyone";
        EXPECT_EQ(object.GetComponent<NavFloorArea>(), nullptr) << path << " must not add walkable floor";
        EXPECT_EQ(object.GetComponent<NavObstacle>(), nullptr) << path << " must not cut the navigation mesh";
        const bool large = piece->size.x > kLargeSide || piece->size.z > kLargeSide;
        EXPECT_FALSE(large && piece->castsShadow) << path << " is large and casts a shadow";
    }
}

TEST_F(Surroundings, StayOffTheNavigationMesh) {
    const NavigationWorld* navigation = scene().GetSystem<NavigationWorld>();
    ASSERT_NE(navigation, nullptr);
    ASSERT_TRUE(navigation->IsBuilt());
    const std::vector<std::vector<Vector3>> polygons = navigation->MeshPolygons();
    ASSERT_FALSE(polygons.empty());

    for (const MeshRenderer* piece : Pieces()) {
        const Vector3 centre = piece->transform().position() + piece->offset;
        const float top = centre.y + (piece->shape == MeshShape::Plane ? 0.0f : piece->size.y * 0.5f);
        if (top <= 0.0f)
            continue;  // ground lying under the floors, like the lawn
        // Surroundings pieces are authored unturned and unscaled, so their footprint is their size.
        const float halfX = piece->size.x * 0.5f;
        const float halfZ = piece->size.z * 0.5f;
        for (const float dx : {-halfX, 0.0f, halfX}) {
            for (const float dz : {-halfZ, 0.0f, halfZ}) {
                for (const auto& polygon : polygons) {
                    EXPECT_FALSE(Inside(polygon, centre.x + dx, centre.z + dz))
                        << PathOf(piece->transform()) << " reaches the walkable mesh at (" << centre.x + dx
                        << ", " << centre.z + dz << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace soiree
