#pragma once
// The authored layout of the main scene, read from content/main_scene.json: floors, walls,
// furniture and other props, named places, rows of places, the avatar and the cameras. Paths are
// scene paths ("MainRoom/Bar1"); missing parents are created as empty objects. Positions are world
// metres (x right, z up the screen, y up); footprints are (x, z).
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/render.h"

namespace soiree {

// A trigger volume on an object: a box footprint around `center` (local x, z).
struct PlanZone {
    Vector2 center{0.0f};
    Vector2 size{1.0f};
};

struct PlanFloor {
    std::string path;
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Color color;
};

struct PlanWall {
    std::string path;
    Vector2 from{0.0f};
    Vector2 to{0.0f};
};

// A piece of furniture or another visible thing; an obstacle blocks the avatar and is cut out of
// the navigation mesh.
struct PlanProp {
    std::string path;
    Vector3 position{0.0f};
    MeshShape shape = MeshShape::Box;
    Vector3 size{1.0f};
    Color color;
    bool obstacle = false;
    std::optional<PlanZone> zone;
};

// An empty named place (a spawn point, a queue place, a staff post).
struct PlanMarker {
    std::string path;
    Vector3 position{0.0f};
    std::optional<PlanZone> zone;
};

// Places "<path>0" .. "<path><count-1>", the first at `first`, each next one `step` further.
struct PlanRow {
    std::string path;
    Vector3 first{0.0f};
    Vector3 step{0.0f};
    int count = 0;
};

// The named places of a prop that guests use: "<path>/Seat1".."Seat<seats>" along its back,
// "<path>/Table/Slot1".."Slot<slots>" across its top and "<path>/Site" (its build site) at its foot.
struct PlanPlacement {
    std::string path;
    int seats = 0;
    int slots = 0;
};

struct PlanCamera {
    Vector3 followOffset{0.0f};
    Vector3 lookAtOffset{0.0f};
    float fieldOfView = 45.0f;
};

struct PlanAvatar {
    Vector3 start{0.0f};
    float bodyRadius = 0.4f;
    float triggerRadius = 0.6f;
    float height = 1.7f;
    Color bodyColor;
    Color capColor;
};

struct LevelPlan {
    PlanAvatar avatar;
    PlanCamera mainCamera;
    PlanCamera sideCamera;
    PlanCamera tutorialCamera;
    float cameraBlendTime = 1.0f;
    float wallHeight = 1.0f;
    float wallThickness = 0.3f;
    Color wallColor;
    std::vector<PlanWall> walls;
    std::vector<PlanFloor> floors;
    std::vector<PlanProp> props;
    std::vector<PlanMarker> markers;
    std::vector<PlanPlacement> placements;
    std::vector<PlanRow> rows;
};

struct LevelPlanLoadResult {
    std::optional<LevelPlan> plan;
    std::string error;  // "<file>: <field>: <problem>" when the file is bad

    bool Ok() const { return plan.has_value(); }
};

// Reads "<contentDir>/main_scene.json".
LevelPlanLoadResult LoadLevelPlan(const std::string& contentDir);

}  // namespace soiree
