/*
 * Turns the main scene's JSON layout into a LevelPlan, checking values as they are read.
 * LoadLevelPlan passes ReadPlan to ReadContentFile; ReadPlan goes through the document section by
 * section with the small Read functions, and the first bad value throws through Fail and comes
 * back as one message. One set of paths is shared by walls, floors, props, markers and rows, so no
 * two of them can claim the same path. Props must be read before placements, which refer to them
 * by path.
 */
#include "content/level_plan.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "content/json_reader.h"

namespace soiree {
namespace {

using content::ElementPath;
using content::Fail;
using content::ObjectReader;
using nlohmann::json;

// The largest number of places one row may hold.
constexpr int32_t kMaximumRowCount = 64;

// Numbers faults unless the array holds exactly 2 values, so both indexes exist.
Vector2 ReadVector2(const ObjectReader& object, std::string_view name) {
    const std::vector<float> numbers = object.Numbers(name, 2);
    return {numbers[0], numbers[1]};
}

Vector3 ReadVector3(const ObjectReader& object, std::string_view name) {
    const std::vector<float> numbers = object.Numbers(name, 3);
    return {numbers[0], numbers[1], numbers[2]};
}

// Zero passes, so a shape may be flat along an axis; ReadZone is stricter and refuses it.
Vector3 ReadSize(const ObjectReader& object, std::string_view name) {
    const Vector3 size = ReadVector3(object, name);
    if (size.x < 0 || size.y < 0 || size.z < 0) Fail(object.PathOf(name), "sizes must not be negative");
    return size;
}

// "#RRGGBBAA".
Color ReadColor(const ObjectReader& object, std::string_view name) {
    const std::string text = object.String(name);
    // The length is tested first, so text[0] exists, and the digit search starts at 1 to skip the
    // "#". Without this check strtoul would stop at the first bad character and return a partial
    // number: "#12G45678" would become 0x12.
    const bool wellFormed = text.size() == 9 && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) Fail(object.PathOf(name), "must be a colour \"#RRGGBBAA\" (got \"" + text + "\")");
    // Eight hex digits fill 32 bits exactly, so the cast loses nothing: "#FF8000FF" gives
    // 0xFF8000FF.
    return Color::FromHex(static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16)));
}

// A scene path: names separated by "/", none empty.
std::string ReadPath(const ObjectReader& object, std::set<std::string>& seen) {
    const std::string path = object.String("path");
    // Emptiness is tested first because front() and back() need a character.
    const bool wellFormed = !path.empty() && path.front() != '/' && path.back() != '/' &&
                            path.find("//") == std::string::npos;
    if (!wellFormed) Fail(object.PathOf("path"), "must be a scene path such as \"MainRoom/Bar1\" (got \"" + path + "\")");
    // insert reports false when the path is already in the set, whichever section put it there.
    if (!seen.insert(path).second) Fail(object.PathOf("path"), "\"" + path + "\" is used twice");
    return path;
}

// The zone is optional, but one that is present needs both its centre and its size.
std::optional<PlanZone> ReadZone(const ObjectReader& object) {
    if (!object.Has("zone")) return std::nullopt;
    const ObjectReader zone(object.Field("zone"), object.PathOf("zone"), {"center", "size"});
    PlanZone result{ReadVector2(zone, "center"), ReadVector2(zone, "size")};
    if (result.size.x <= 0 || result.size.y <= 0) Fail(zone.PathOf("size"), "must be positive");
    return result;
}

// Matches the exact lower-case names. No return follows the last line because Fail is
// [[noreturn]].
MeshShape ReadShape(const ObjectReader& object) {
    const std::string shape = object.String("shape");
    if (shape == "box") return MeshShape::Box;
    if (shape == "cylinder") return MeshShape::Cylinder;
    if (shape == "sphere") return MeshShape::Sphere;
    if (shape == "capsule") return MeshShape::Capsule;
    if (shape == "plane") return MeshShape::Plane;
    Fail(object.PathOf("shape"), "must be one of box, cylinder, sphere, capsule, plane (got \"" + shape + "\")");
}

PlanCamera ReadCamera(const ObjectReader& cameras, std::string_view name) {
    const ObjectReader camera(cameras.Field(name), cameras.PathOf(name), {"followOffset", "lookAtOffset", "fieldOfView"});
    PlanCamera result{ReadVector3(camera, "followOffset"), ReadVector3(camera, "lookAtOffset"),
                      camera.Float("fieldOfView")};
    // Both limits are themselves refused: 1 and 179 fault, 1.5 and 178.5 pass.
    if (result.fieldOfView <= 1.0f || result.fieldOfView >= 179.0f) {
        Fail(camera.PathOf("fieldOfView"), "must be between 1 and 179 degrees");
    }
    return result;
}

// Builds the plan in the order of the sections below, so a file with several faults reports the
// one reached first. The readers keep references into `document`, which must outlive them; the
// plan itself holds copies.
LevelPlan ReadPlan(const json& document) {
    const ObjectReader root(document, "",
                            {"avatar", "cameras", "walls", "floors", "props", "markers", "placements", "rows"});
    LevelPlan plan;
    std::set<std::string> paths;

    const ObjectReader avatar(root.Field("avatar"), "avatar",
                              {"start", "bodyRadius", "triggerRadius", "height", "bodyColor", "capColor"});
    // The values fill PlanAvatar by position. Swapping its neighbouring floats in the struct would
    // still compile and would exchange, say, the body and trigger radius.
    plan.avatar = {ReadVector3(avatar, "start"), avatar.Float("bodyRadius"), avatar.Float("triggerRadius"),
                   avatar.Float("height"), ReadColor(avatar, "bodyColor"), ReadColor(avatar, "capColor")};

    const ObjectReader cameras(root.Field("cameras"), "cameras", {"main", "side", "tutorial", "blendTime"});
    plan.mainCamera = ReadCamera(cameras, "main");
    plan.sideCamera = ReadCamera(cameras, "side");
    plan.tutorialCamera = ReadCamera(cameras, "tutorial");
    plan.cameraBlendTime = cameras.Float("blendTime");

    const ObjectReader walls(root.Field("walls"), "walls", {"height", "thickness", "color", "segments"});
    plan.wallHeight = walls.Float("height");
    plan.wallThickness = walls.Float("thickness");
    plan.wallColor = ReadColor(walls, "color");
    const json& segments = walls.Array("segments");
    for (size_t index = 0; index < segments.size(); ++index) {
        const ObjectReader wall(segments[index], ElementPath("walls.segments", index), {"path", "from", "to"});
        PlanWall result{ReadPath(wall, paths), ReadVector2(wall, "from"), ReadVector2(wall, "to")};
        // An exact comparison: only identical end points are refused, however short the wall.
        if (result.from == result.to) Fail(wall.PathOf("to"), "a wall must have a length");
        plan.walls.push_back(std::move(result));
    }

    const json& floors = root.Array("floors");
    for (size_t index = 0; index < floors.size(); ++index) {
        const ObjectReader floor(floors[index], ElementPath("floors", index), {"path", "min", "max", "color"});
        PlanFloor result{ReadPath(floor, paths), ReadVector2(floor, "min"), ReadVector2(floor, "max"),
                         ReadColor(floor, "color")};
        // The floor needs extent on both axes: min (0, 0) with max (4, 0) faults, because its y
        // extent is zero.
        if (result.max.x <= result.min.x || result.max.y <= result.min.y) Fail(floor.PathOf("max"), "must lie beyond min");
        plan.floors.push_back(std::move(result));
    }
    // Floors are the one list that must have an entry; wall segments, props, markers, placements
    // and rows may be empty arrays.
    if (plan.floors.empty()) Fail("floors", "must not be empty");

    const json& props = root.Array("props");
    for (size_t index = 0; index < props.size(); ++index) {
        const ObjectReader prop(props[index], ElementPath("props", index),
                                {"path", "position", "shape", "size", "color", "obstacle", "zone"});
        PlanProp result;
        result.path = ReadPath(prop, paths);
        result.position = ReadVector3(prop, "position");
        result.shape = ReadShape(prop);
        result.size = ReadSize(prop, "size");
        result.color = ReadColor(prop, "color");
        result.obstacle = prop.Bool("obstacle");
        result.zone = ReadZone(prop);
        plan.props.push_back(std::move(result));
    }

    const json& markers = root.Array("markers");
    for (size_t index = 0; index < markers.size(); ++index) {
        const ObjectReader marker(markers[index], ElementPath("markers", index), {"path", "position", "zone"});
        plan.markers.push_back({ReadPath(marker, paths), ReadVector3(marker, "position"), ReadZone(marker)});
    }

    const json& placements = root.Array("placements");
    for (size_t index = 0; index < placements.size(); ++index) {
        const ObjectReader placement(placements[index], ElementPath("placements", index), {"path", "seats", "slots"});
        // Read with String, not ReadPath: the prop has already put this path in the set, so
        // ReadPath would refuse it as used twice.
        const std::string path = placement.String("path");
        // Searches the props read above by exact path; a marker or floor of that name does not
        // count.
        const bool isProp = std::any_of(plan.props.begin(), plan.props.end(),
                                        [&](const PlanProp& prop) { return prop.path == path; });
        if (!isProp) Fail(placement.PathOf("path"), "\"" + path + "\" is not one of the props");
        plan.placements.push_back({path, placement.Int32("seats", {1, kMaximumRowCount}),
                                   placement.Int32("slots", {1, kMaximumRowCount})});
    }

    const json& rows = root.Array("rows");
    for (size_t index = 0; index < rows.size(); ++index) {
        const ObjectReader row(rows[index], ElementPath("rows", index), {"path", "first", "step", "count"});
        // Only the row's base path enters the set. The count of at least 1 means `first` is always
        // a real place; with first x 2, step x 0.5 and count 4, the last place is at x 3.5.
        PlanRow result{ReadPath(row, paths), ReadVector3(row, "first"), ReadVector3(row, "step"),
                       row.Int32("count", {1, kMaximumRowCount})};
        plan.rows.push_back(std::move(result));
    }
    return plan;
}

}  // namespace

LevelPlanLoadResult LoadLevelPlan(const std::string& contentDir) {
    LevelPlanLoadResult result;
    LevelPlan plan;
    result.error = content::ReadContentFile(std::filesystem::path(contentDir) / "main_scene.json",
                                            [&](const json& document) { plan = ReadPlan(document); });
    // The plan is handed over only after a read without faults, so Ok() is true exactly when
    // `error` is empty, and a half-read plan never reaches the caller.
    if (result.error.empty()) result.plan = std::move(plan);
    return result;
}

}  // namespace soiree
