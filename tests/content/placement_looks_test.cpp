// The placements' looks as the main scene builds them: every placement's View holds its parts, the
// drinks of every table slot stand on a surface of the look, sofa seats lie on a cushion, and no part
// strays from its placement or below the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render.h"
#include "support/main_scene_fixture.h"

namespace soiree {
namespace {

struct PlacementCase {
    const char* path;
    int seats;
    int slots;
    bool sofa;
};

constexpr PlacementCase kPlacements[] = {
    {"MainRoom/Sofa1", 3, 3, true},   {"MainRoom/Sofa2", 3, 3, true},   {"MainRoom/Sofa3", 3, 3, true},
    {"MainRoom/Sofa4", 3, 3, true},   {"RoomB/BeerPong1", 4, 4, false}, {"RoomB/BeerPong2", 4, 4, false},
    {"RoomB/BeerPong3", 4, 4, false}, {"RoomC/Grill1", 4, 4, false},    {"RoomC/Pool1", 4, 4, false},
    {"RoomC/Pool2", 4, 4, false},
};

// A full house draws every look each frame on a phone, so each placement keeps to a small budget.
constexpr size_t kMaximumPartsPerPlacement = 30;
// A drink's base is this far from its slot's centre at most; its whole base must stand on the surface.
constexpr float kDrinkBaseRadius = 0.1f;
// A drink may sink into or hover over its surface by this much without it showing.
constexpr float kSurfaceTolerance = 0.02f;
// Parts stay within this distance of their placement's origin along x and z.
constexpr float kLookReach = 2.2f;

struct Bounds {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};

    bool CoversAround(const Vector3& point, float radius) const {
        return point.x - radius >= min.x && point.x + radius <= max.x && point.z - radius >= min.z &&
               point.z + radius <= max.z;
    }
};

// The world box around a renderer's shape, as the window places it.
Bounds WorldBounds(const MeshRenderer& renderer) {
    const Vector3 size =
        renderer.shape == MeshShape::Plane ? Vector3(renderer.size.x, 0.0f, renderer.size.z) : renderer.size;
    const Matrix4 model =
        glm::scale(glm::translate(renderer.transform().localToWorldMatrix(), renderer.offset), size);
    Bounds bounds;
    for (const float x : {-0.5f, 0.5f}) {
        for (const float y : {-0.5f, 0.5f}) {
            for (const float z : {-0.5f, 0.5f}) {
                const Vector3 corner = Vector3(model * Vector4(x, y, z, 1.0f));
                bounds.min = glm::min(bounds.min, corner);
                bounds.max = glm::max(bounds.max, corner);
            }
        }
    }
    return bounds;
}

class PlacementLooksTest : public testing_support::MainSceneFixture {
protected:
    // The look's renderers below the placement's View, shown or not (a placement shows it once built).
    std::vector<MeshRenderer*> LookOf(const PlacementCase& placement) {
        GameObject* view = scene().FindByPath(std::string(placement.path) + "/View");
        if (!view)
            return {};
        return view->GetComponentsInChildren<MeshRenderer>(true);
    }
    Vector3 PlaceOf(const PlacementCase& placement, const std::string& name) {
        GameObject* place = scene().FindByPath(std::string(placement.path) + "/" + name);
        EXPECT_NE(place, nullptr) << placement.path << "/" << name;
        return place ? place->transform().position() : Vector3(0.0f);
    }
};

TEST_F(PlacementLooksTest, EveryPlacementViewIsBuiltFromAFewRenderedParts) {
    for (const PlacementCase& placement : kPlacements) {
        SCOPED_TRACE(placement.path);
        GameObject* view = scene().FindByPath(std::string(placement.path) + "/View");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetComponent<MeshRenderer>(), nullptr) << "the View only holds the parts";
        ASSERT_GT(view->transform().childCount(), 0);
        for (Transform* part : view->transform().children()) {
            EXPECT_NE(part->gameObject().GetComponentInChildren<MeshRenderer>(true), nullptr)
                << part->gameObject().Path() << " draws nothing";
        }
        const std::vector<MeshRenderer*> parts = LookOf(placement);
        EXPECT_LE(parts.size(), kMaximumPartsPerPlacement);
    }
}

TEST_F(PlacementLooksTest, EveryDrinkSlotStandsOnASurfaceOfTheLook) {
    for (const PlacementCase& placement : kPlacements) {
        const std::vector<MeshRenderer*> parts = LookOf(placement);
        for (int slot = 1; slot <= placement.slots; ++slot) {
            const std::string name = "Table/Slot" + std::to_string(slot);
            const Vector3 position = PlaceOf(placement, name);
            const bool standsOnPart = std::any_of(parts.begin(), parts.end(), [&](const MeshRenderer* part) {
                const Bounds bounds = WorldBounds(*part);
                return std::abs(bounds.max.y - position.y) <= kSurfaceTolerance &&
                       bounds.CoversAround(position, kDrinkBaseRadius);
            });
            EXPECT_TRUE(standsOnPart) << placement.path << "/" << name << " at height " << position.y
                                      << " has no surface of the look under its drink";
        }
    }
}

TEST_F(PlacementLooksTest, SofaSeatsLieOnACushionAtSittingHeight) {
    // A seated figure's pelvis rests about 0.45 m up; a cushion top far from that shows the guest
    // floating over the sofa or sunk into it.
    constexpr float kLowestCushionTop = 0.35f;
    constexpr float kHighestCushionTop = 0.5f;
    for (const PlacementCase& placement : kPlacements) {
        if (!placement.sofa)
            continue;
        const std::vector<MeshRenderer*> parts = LookOf(placement);
        for (int seat = 1; seat <= placement.seats; ++seat) {
            const std::string name = "Seat" + std::to_string(seat);
            const Vector3 position = PlaceOf(placement, name);
            const bool onCushion = std::any_of(parts.begin(), parts.end(), [&](const MeshRenderer* part) {
                const Bounds bounds = WorldBounds(*part);
                return bounds.max.y >= kLowestCushionTop && bounds.max.y <= kHighestCushionTop &&
                       bounds.CoversAround(position, 0.0f);
            });
            EXPECT_TRUE(onCushion) << placement.path << "/" << name << " has no cushion under it";
        }
    }
}

TEST_F(PlacementLooksTest, PartsStayAtTheirPlacementAboveTheFloor) {
    for (const PlacementCase& placement : kPlacements) {
        const Vector3 origin = scene().FindByPath(placement.path)->transform().position();
        for (const MeshRenderer* part : LookOf(placement)) {
            const Bounds bounds = WorldBounds(*part);
            const std::string where = part->gameObject().Path();
            EXPECT_GE(bounds.min.y, -0.01f) << where << " reaches below the floor";
            EXPECT_LE(std::max(std::abs(bounds.min.x - origin.x), std::abs(bounds.max.x - origin.x)),
                      kLookReach)
                << where << " strays from its placement along x";
            EXPECT_LE(std::max(std::abs(bounds.min.z - origin.z), std::abs(bounds.max.z - origin.z)),
                      kLookReach)
                << where << " strays from its placement along z";
        }
    }
}

}  // namespace
}  // namespace soiree
