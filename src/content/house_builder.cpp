/*
 * Turns the level plan into scene objects, one pass per kind: floors, walls, props, placements,
 * then markers and rows. Objects are addressed by the path the plan gives them. The plan's flat
 * points map x to world x and y to world z. Passes share no state beyond the scene and the plan;
 * placements take their position and size from the prop with the same path.
 */
#include "content/house_builder.h"

#include <algorithm>
#include <cmath>

#include "content/scene_paths.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace soiree {
namespace {

// Height of a trigger volume; collision ignores it, the debug views draw it.
constexpr float kZoneHeight = 1.0f;
// Floors sit a hair apart in height so overlapping ones never flicker.
constexpr float kFloorLift = 0.002f;
// How far behind a placement its seats stand.
constexpr float kSeatClearance = 0.5f;

// Adds a separate collider instead of changing one, since an obstacle prop already has a solid
// collider on the same object.
void AddZone(GameObject& object, const PlanZone& zone) {
    Collider& trigger = object.AddComponent<Collider>();
    trigger.shape = ColliderShape::Box;
    trigger.isTrigger = true;
    trigger.center = {zone.center.x, 0.0f, zone.center.y};
    trigger.size = {zone.size.x, kZoneHeight, zone.size.y};
}

void BuildFloors(Scene& scene, const LevelPlan& plan) {
    for (size_t index = 0; index < plan.floors.size(); ++index) {
        const PlanFloor& floor = plan.floors[index];
        GameObject& object = EnsureObject(scene, floor.path);
        // Corners (0, 0) and (4, 6) give a centre of (2, 3) and a size of 4 by 6.
        const Vector2 centre = (floor.min + floor.max) * 0.5f;
        const Vector2 size = floor.max - floor.min;
        // Height follows the order in the plan: index 0 lies at 0, index 2 at 0.004, so a later
        // floor shows over an earlier one.
        object.transform().SetPosition({centre.x, kFloorLift * static_cast<float>(index), centre.y});
        MeshRenderer& look = object.AddComponent<MeshRenderer>();
        look.shape = MeshShape::Plane;
        look.size = {size.x, 0.0f, size.y};
        look.color = floor.color;
        look.castsShadow = false;
        object.AddComponent<NavFloorArea>().size = size;
    }
}

void BuildWalls(Scene& scene, const LevelPlan& plan) {
    for (const PlanWall& wall : plan.walls) {
        GameObject& object = EnsureObject(scene, wall.path);
        const Vector2 along = wall.to - wall.from;
        const Vector2 middle = (wall.from + wall.to) * 0.5f;
        // Wall ends overlap by the thickness, so corners close.
        const float length = glm::length(along) + plan.wallThickness;
        object.transform().SetPosition({middle.x, 0.0f, middle.y});
        // The wall's length lies along its local x, and this turns that axis onto the plan's
        // direction. A wall from (0, 0) to (0, 3) gets atan2(-3, 0), which is -90 degrees.
        object.transform().SetRotation(math::AngleAxis(std::atan2(-along.y, along.x) * math::kRadToDeg, math::kUp));

        MeshRenderer& look = object.AddComponent<MeshRenderer>();
        look.shape = MeshShape::Box;
        look.size = {length, plan.wallHeight, plan.wallThickness};
        // The object itself stays on the ground; lifting the box by half its height puts its base
        // there too.
        look.offset = {0.0f, plan.wallHeight * 0.5f, 0.0f};
        look.color = plan.wallColor;
        Collider& solid = object.AddComponent<Collider>();
        solid.size = {length, plan.wallHeight, plan.wallThickness};
        // The footprint is flat, in the wall's own axes before rotation: length by thickness.
        object.AddComponent<NavObstacle>().size = {length, plan.wallThickness};
    }
}

void BuildProps(Scene& scene, const LevelPlan& plan) {
    for (const PlanProp& prop : plan.props) {
        GameObject& object = EnsureObject(scene, prop.path);
        object.transform().SetPosition(prop.position);
        MeshRenderer& look = object.AddComponent<MeshRenderer>();
        look.shape = prop.shape;
        look.size = prop.size;
        // A plane is raised 0.01, enough to clear the first five floors, the fifth lying at 0.008.
        // Solid shapes are lifted by half their height to stand on their position.
        look.offset = {0.0f, prop.shape == MeshShape::Plane ? 0.01f : prop.size.y * 0.5f, 0.0f};
        look.color = prop.color;
        look.castsShadow = prop.shape != MeshShape::Plane;
        if (prop.obstacle) {
            Collider& solid = object.AddComponent<Collider>();
            // Cylinders and spheres collide as circles with half their x size as radius, 0.6 for a
            // width of 1.2. Radius and box size are both filled in, and the shape decides between
            // them. The navigation obstacle is given as x by z in either case.
            const bool round = prop.shape == MeshShape::Cylinder || prop.shape == MeshShape::Sphere;
            solid.shape = round ? ColliderShape::Circle : ColliderShape::Box;
            solid.radius = prop.size.x * 0.5f;
            solid.size = prop.size;
            object.AddComponent<NavObstacle>().size = {prop.size.x, prop.size.z};
        }
        if (prop.zone) AddZone(object, *prop.zone);
    }
}

// Evenly spread offsets across `width`, centred: where the n-th of `count` places goes.
float Spread(int index, int count, float width) {
    // Each place sits in the middle of its equal share: three places over a width of 3 go to -1, 0
    // and 1, and a single one to 0. The count must be above zero, which the calling loops ensure.
    return width * ((static_cast<float>(index) + 0.5f) / static_cast<float>(count) - 0.5f);
}

void BuildPlacements(Scene& scene, const LevelPlan& plan) {
    for (const PlanPlacement& placement : plan.placements) {
        const auto prop = std::find_if(plan.props.begin(), plan.props.end(),
                                       [&](const PlanProp& candidate) { return candidate.path == placement.path; });
        const Vector3 origin = prop->position;
        const Vector3 size = prop->size;
        for (int seat = 0; seat < placement.seats; ++seat) {
            // Seats and slots are numbered from 1, while the rows further down count from 0.
            GameObject& object = EnsureObject(scene, placement.path + "/Seat" + std::to_string(seat + 1));
            // Seats line up on the far side in z: for a prop 1 deep they stand 1 from its centre,
            // half the depth plus the clearance.
            object.transform().SetPosition(origin + Vector3(Spread(seat, placement.seats, size.x), 0.0f,
                                                            size.z * 0.5f + kSeatClearance));
        }
        for (int slot = 0; slot < placement.slots; ++slot) {
            GameObject& object = EnsureObject(scene, placement.path + "/Table/Slot" + std::to_string(slot + 1));
            // Slots lie on top of the prop and use 80% of its width, which keeps them off the
            // edges: two slots on a prop 2 wide go to -0.4 and 0.4.
            object.transform().SetPosition(origin + Vector3(Spread(slot, placement.slots, size.x * 0.8f), size.y, 0.0f));
        }
        EnsureObject(scene, placement.path + "/Site").transform().SetPosition(origin);
    }
}

void BuildMarkers(Scene& scene, const LevelPlan& plan) {
    for (const PlanMarker& marker : plan.markers) {
        GameObject& object = EnsureObject(scene, marker.path);
        object.transform().SetPosition(marker.position);
        if (marker.zone) AddZone(object, *marker.zone);
    }
    for (const PlanRow& row : plan.rows) {
        for (int index = 0; index < row.count; ++index) {
            // The index is appended straight to the row's path, with no separator. A count of 0
            // makes nothing.
            GameObject& object = EnsureObject(scene, row.path + std::to_string(index));
            object.transform().SetPosition(row.first + row.step * static_cast<float>(index));
        }
    }
}

}  // namespace

// Props come before placements, whose seats, slots and site lie below a prop's path, so the prop
// is in place by then.
void BuildHouse(Scene& scene, const LevelPlan& plan) {
    BuildFloors(scene, plan);
    BuildWalls(scene, plan);
    BuildProps(scene, plan);
    BuildPlacements(scene, plan);
    BuildMarkers(scene, plan);
}

}  // namespace soiree
