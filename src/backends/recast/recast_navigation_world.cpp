#include "backends/recast/recast_navigation_world.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/log.h"

namespace soiree {
namespace {

// Polygon corners Detour may use: its usual maximum.
constexpr int kMaxVertsPerPoly = 6;
// Search nodes of one path query; a house needs far fewer.
constexpr int kMaxQueryNodes = 2048;
// Polygons and corners of one path computed outside the crowd.
constexpr int kMaxPathPolys = 256;
// Largest heightfield built (cells); a bigger level needs a coarser cell size.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
// Mesh simplification, in units: longest edge and largest deviation of an outline.
constexpr float kEdgeMaxLength = 12.0f;
constexpr float kEdgeMaxError = 1.3f;
// Regions smaller than this (cells across) are dropped; smaller than the merge size are merged.
constexpr int kRegionMinSize = 8;
constexpr int kRegionMergeSize = 20;
// Detail mesh sampling, in cells and cell heights.
constexpr float kDetailSampleDistance = 6.0f;
constexpr float kDetailSampleMaxError = 1.0f;
// Polygon flag marking walkable polygons, the only kind built.
constexpr unsigned short kWalkableFlag = 1;
// Agents slower than this keep their facing instead of turning towards jitter.
constexpr float kMinTurnSpeed = 0.05f;
// Facings this close (cosine of the angle between them, under 0.1 degrees) count as one, so an
// agent walking straight on leaves its rotation alone.
constexpr float kAlignedCosine = 0.999999f;
// Reach of an agent's path shortcuts, in radii.
constexpr float kPathOptimizationRadii = 30.0f;

// How each avoidance quality steers, from low to high. Samples per agent and update grow with
// divisions x rings x depth. Division counts stay odd: on the stress house an even count let far
// more agents walk into each other (6: 1.4 close pairs per update, 5 and 7: under 0.05). Low and
// medium look less far ahead (horizon, in seconds) so they settle on a velocity sooner. Reach, in
// radii, is how far an agent looks for neighbours and walls; that search is most of the crowd's
// cost, so low (the walking guests' quality) looks 5 radii round and makes up for the later
// warning with separation, a push away from neighbours within reach (weight; 0 for none).
struct AvoidanceQuality {
    unsigned char divisions, rings, depth;
    float horizon;
    float reachRadii;
    float separation;
};
constexpr std::array<AvoidanceQuality, 4> kAvoidanceQualities{{{5, 1, 2, 1.5f, 5.0f, 2.0f},
                                                               {5, 2, 2, 2.0f, 12.0f, 0.0f},
                                                               {7, 2, 3, 2.5f, 12.0f, 0.0f},
                                                               {7, 3, 3, 2.5f, 12.0f, 0.0f}}};
// Smallest size Detour accepts for an agent.
constexpr float kMinAgentSize = 0.01f;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// The Recast intermediates of one build, freed together.
struct BuildData {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* mesh = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~BuildData() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
        rcFreePolyMeshDetail(detail);
    }
};

std::array<float, 3> ToDetour(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromDetour(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}

float PlaneDistance(const float* a, const float* b) {
    return std::hypot(b[0] - a[0], b[2] - a[2]);
}

// Ground-plane length from `start` through `count` (at least one) corners.
float PlaneLength(const float* start, const float* corners, int count) {
    float length = PlaneDistance(start, corners);
    for (int i = 1; i < count; ++i) length += PlaneDistance(&corners[(i - 1) * 3], &corners[i * 3]);
    return length;
}

bool IsPositiveSize(const Vector2& size) {
    return size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x + size.y);
}

std::string SizeText(const Vector2& size) {
    return std::to_string(size.x) + " x " + std::to_string(size.y);
}

// Unit ground-plane direction (x, z) of `direction`; +z when it points straight up or down.
Vector2 PlaneDirection(const Vector3& direction) {
    const Vector2 plane(direction.x, direction.z);
    const float length = glm::length(plane);
    return length > 1e-6f ? plane / length : Vector2(0.0f, 1.0f);
}

// Turns the unit `facing` towards the unit `wanted` by at most `limitDegrees`; returns whether
// it changed. Works on directions, so a walker going straight on costs no trigonometry.
bool TurnTowards(Vector2& facing, const Vector2& wanted, float limitDegrees) {
    const float cosine = glm::dot(facing, wanted);
    if (cosine >= kAlignedCosine)
        return false;
    const float sine = facing.y * wanted.x - facing.x * wanted.y;  // positive turns +z towards +x
    const float turn = std::atan2(sine, cosine);
    const float limit = limitDegrees * math::kDegToRad;
    if (std::abs(turn) <= limit) {
        facing = wanted;
        return true;
    }
    if (!(limit > 0.0f))
        return false;
    const float step = std::copysign(limit, turn);
    const float c = std::cos(step);
    const float s = std::sin(step);
    facing = glm::normalize(Vector2(facing.x * c + facing.y * s, facing.y * c - facing.x * s));
    return true;
}

// The rotation about y that turns +z onto the unit ground-plane direction `facing`: the half-way
// vector between them gives the half angle without trigonometry.
Quaternion YawRotation(const Vector2& facing) {
    if (facing.y <= -1.0f + 1e-6f)
        return Quaternion(0.0f, 0.0f, 1.0f, 0.0f);  // a half turn
    return glm::normalize(Quaternion(1.0f + facing.y, 0.0f, facing.x, 0.0f));
}

struct AgentRecord {
    Ref<NavAgent> agent;
    int slot = -1;
    uint64_t version = 0;             // transform version after the world last placed the object
    uint64_t destinationVersion = 0;  // the agent's destination version last applied
    bool hasTarget = false;           // a move request is running or arrived
    bool arrived = false;
    float arrivedDistance = 0.0f;
    bool reportedOffMesh = false;
    bool removed = false;
    dtCrowdAgentParams applied{};
    // Where the object stands (its height is the game's) and faces in the ground plane, as of the
    // last placement or write-back; valid while `version` matches the transform's.
    Vector3 position{0.0f};
    Vector2 facing{0.0f, 1.0f};
};

class RecastNavigationWorld final : public NavigationWorld {
public:
    explicit RecastNavigationWorld(const NavMeshSettings& settings) : _settings(settings) {}

    std::string Build(Scene& scene) override {
        _crowd.reset();
        _query.reset();
        _mesh.reset();
        for (auto& record : _agents) record->slot = -1;
        std::string error = BuildMesh(scene);
        if (!error.empty())
            return "navigation mesh: " + error;
        for (auto& record : _agents) {
            if (!record->removed && record->agent)
                Place(*record);
        }
        return {};
    }

    bool IsBuilt() const override { return _crowd != nullptr; }
    dtCrowd* crowd() { return _crowd.get(); }

    bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const override {
        corners.clear();
        dtPolyRef start = 0;
        dtPolyRef end = 0;
        float startPos[3];
        float endPos[3];
        if (!Nearest(from, start, startPos) || !Nearest(to, end, endPos))
            return false;
        dtPolyRef path[kMaxPathPolys];
        int pathCount = 0;
        dtStatus status =
            _query->findPath(start, end, startPos, endPos, &_filter, path, &pathCount, kMaxPathPolys);
        if (dtStatusFailed(status) || pathCount == 0 || path[pathCount - 1] != end)
            return false;
        float straight[kMaxPathPolys * 3];
        int count = 0;
        status = _query->findStraightPath(startPos, endPos, path, pathCount, straight, nullptr, nullptr,
                                          &count, kMaxPathPolys);
        if (dtStatusFailed(status))
            return false;
        for (int i = 0; i < count; ++i) corners.push_back(FromDetour(&straight[i * 3]));
        return true;
    }

    std::vector<std::vector<Vector3>> MeshPolygons() const override {
        std::vector<std::vector<Vector3>> polygons;
        if (_mesh == nullptr)
            return polygons;
        const dtNavMesh& mesh = *_mesh;
        for (int t = 0; t < mesh.getMaxTiles(); ++t) {
            const dtMeshTile* tile = mesh.getTile(t);
            if (tile == nullptr || tile->header == nullptr)
                continue;
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const dtPoly& poly = tile->polys[p];
                if (poly.getType() != DT_POLYTYPE_GROUND)
                    continue;
                std::vector<Vector3>& outline = polygons.emplace_back();
                for (int v = 0; v < poly.vertCount; ++v)
                    outline.push_back(FromDetour(&tile->verts[poly.verts[v] * 3]));
            }
        }
        return polygons;
    }

    void FrameUpdate(Scene&, float deltaTime) override {
        std::erase_if(_agents, [](const std::unique_ptr<AgentRecord>& r) { return r->removed || !r->agent; });
        if (_crowd == nullptr || !(deltaTime > 0.0f))
            return;
        for (auto& record : _agents) Synchronize(*record);
        const int steps = std::max(1, static_cast<int>(std::ceil(deltaTime / kMaxCrowdStep)));
        const float step = deltaTime / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            _crowd->update(step, nullptr);
            for (auto& record : _agents) CheckArrival(*record);
        }
        for (auto& record : _agents) WriteBack(*record, deltaTime);
    }

private:
    // ---- building ----

    std::string BuildMesh(Scene& scene) {
        const NavMeshSettings& s = _settings;
        if (!(s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
              s.agentMaxClimb >= 0.0f && s.maxAgents > 0 && s.placementSearchDistance > 0.0f)) {
            return "the settings need positive cell sizes, agent height, agent count and search distance";
        }
        std::vector<float> vertices;
        std::vector<int> triangles;
        float bmin[3] = {INFINITY, INFINITY, INFINITY};
        float bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
        const std::vector<NavFloorArea*> floors = scene.FindObjectsOfType<NavFloorArea>();
        if (floors.empty())
            return "the scene marks no floor area";
        for (const NavFloorArea* floor : floors) {
            if (!IsPositiveSize(floor->size)) {
                return "floor area \"" + floor->gameObject().Path() + "\": size must be positive (got " +
                       SizeText(floor->size) + ")";
            }
            const int first = static_cast<int>(vertices.size() / 3);
            for (const Vector3& corner : MarkerCorners(floor->transform(), floor->center, floor->size)) {
                vertices.insert(vertices.end(), {corner.x, corner.y, corner.z});
                for (int axis = 0; axis < 3; ++axis) {
                    bmin[axis] = std::min(bmin[axis], corner[axis]);
                    bmax[axis] = std::max(bmax[axis], corner[axis]);
                }
            }
            triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
        }
        std::vector<NavObstacle*> obstacles = scene.FindObjectsOfType<NavObstacle>();
        for (const NavObstacle* obstacle : obstacles) {
            if (!IsPositiveSize(obstacle->size)) {
                return "obstacle \"" + obstacle->gameObject().Path() + "\": size must be positive (got " +
                       SizeText(obstacle->size) + ")";
            }
        }
        bmin[1] -= 1.0f;
        bmax[1] += s.agentHeight + 1.0f;

        rcConfig config{};
        config.cs = s.cellSize;
        config.ch = s.cellHeight;
        config.walkableSlopeAngle = s.agentMaxSlope;
        config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
        config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        config.maxEdgeLen = static_cast<int>(kEdgeMaxLength / s.cellSize);
        config.maxSimplificationError = kEdgeMaxError;
        config.minRegionArea = kRegionMinSize * kRegionMinSize;
        config.mergeRegionArea = kRegionMergeSize * kRegionMergeSize;
        config.maxVertsPerPoly = kMaxVertsPerPoly;
        config.detailSampleDist = kDetailSampleDistance * s.cellSize;
        config.detailSampleMaxError = kDetailSampleMaxError * s.cellHeight;
        rcVcopy(config.bmin, bmin);
        rcVcopy(config.bmax, bmax);
        // Counted in floats first: the grid's cell counts are ints, and far-flung floors overflow them.
        const float cellsX = (bmax[0] - bmin[0]) / config.cs;
        const float cellsZ = (bmax[2] - bmin[2]) / config.cs;
        if (!(cellsX * cellsZ <= static_cast<float>(kMaxGridCells))) {
            return "the floors span " + std::to_string(cellsX) + " x " + std::to_string(cellsZ) +
                   " cells, more than " + std::to_string(kMaxGridCells) +
                   "; use a larger cell size or smaller floors";
        }
        rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
        if (config.width < 1 || config.height < 1) {
            return "the floors span less than one cell of " + std::to_string(config.cs) +
                   "; use a smaller cell size";
        }

        rcContext context(false);
        BuildData data;
        if (!rcCreateHeightfield(&context, *data.solid, config.width, config.height, config.bmin, config.bmax,
                                 config.cs, config.ch)) {
            return "out of memory for the heightfield";
        }
        const std::vector<unsigned char> areas(triangles.size() / 3, RC_WALKABLE_AREA);
        if (!rcRasterizeTriangles(&context, vertices.data(), static_cast<int>(vertices.size() / 3),
                                  triangles.data(), areas.data(), static_cast<int>(areas.size()), *data.solid,
                                  config.walkableClimb)) {
            return "the floors could not be rasterized";
        }
        rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *data.solid);
        rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *data.solid);
        rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *data.solid);
        if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *data.solid,
                                       *data.compact)) {
            return "out of memory for the compact heightfield";
        }
        for (const NavObstacle* obstacle : obstacles) {
            std::array<float, 12> footprint{};
            const auto corners = MarkerCorners(obstacle->transform(), obstacle->center, obstacle->size);
            for (size_t i = 0; i < corners.size(); ++i) {
                footprint[i * 3] = corners[i].x;
                footprint[i * 3 + 1] = corners[i].y;
                footprint[i * 3 + 2] = corners[i].z;
            }
            rcMarkConvexPolyArea(&context, footprint.data(), 4, bmin[1], bmax[1], RC_NULL_AREA,
                                 *data.compact);
        }
        if (!rcErodeWalkableArea(&context, config.walkableRadius, *data.compact) ||
            !rcBuildDistanceField(&context, *data.compact) ||
            !rcBuildRegions(&context, *data.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
            return "the walkable regions could not be built";
        }
        if (!rcBuildContours(&context, *data.compact, config.maxSimplificationError, config.maxEdgeLen,
                             *data.contours) ||
            !rcBuildPolyMesh(&context, *data.contours, config.maxVertsPerPoly, *data.mesh) ||
            !rcBuildPolyMeshDetail(&context, *data.mesh, *data.compact, config.detailSampleDist,
                                   config.detailSampleMaxError, *data.detail)) {
            return "the walkable outlines could not be turned into polygons";
        }
        if (data.mesh->npolys == 0) {
            return "it is empty: no floor stays walkable once obstacles and a margin of the agent radius (" +
                   std::to_string(s.agentRadius) + ") are taken off";
        }
        for (int i = 0; i < data.mesh->npolys; ++i) data.mesh->flags[i] = kWalkableFlag;

        dtNavMeshCreateParams params{};
        params.verts = data.mesh->verts;
        params.vertCount = data.mesh->nverts;
        params.polys = data.mesh->polys;
        params.polyAreas = data.mesh->areas;
        params.polyFlags = data.mesh->flags;
        params.polyCount = data.mesh->npolys;
        params.nvp = data.mesh->nvp;
        params.detailMeshes = data.detail->meshes;
        params.detailVerts = data.detail->verts;
        params.detailVertsCount = data.detail->nverts;
        params.detailTris = data.detail->tris;
        params.detailTriCount = data.detail->ntris;
        params.walkableHeight = s.agentHeight;
        params.walkableRadius = s.agentRadius;
        params.walkableClimb = s.agentMaxClimb;
        rcVcopy(params.bmin, data.mesh->bmin);
        rcVcopy(params.bmax, data.mesh->bmax);
        params.cs = config.cs;
        params.ch = config.ch;
        params.buildBvTree = true;
        unsigned char* navData = nullptr;
        int navDataSize = 0;
        if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
            return "Detour could not pack it (" + std::to_string(data.mesh->nverts) +
                   " vertices; at most 65535 fit: use a larger cell size)";
        }
        _mesh.reset(dtAllocNavMesh());
        if (_mesh == nullptr || dtStatusFailed(_mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
            dtFree(navData);
            _mesh.reset();
            return "Detour could not take the mesh data";
        }
        _query.reset(dtAllocNavMeshQuery());
        _crowd.reset(dtAllocCrowd());
        if (_query == nullptr || _crowd == nullptr ||
            dtStatusFailed(_query->init(_mesh.get(), kMaxQueryNodes)) ||
            !_crowd->init(s.maxAgents, std::max(s.agentRadius, kMinAgentSize), _mesh.get())) {
            _crowd.reset();
            _query.reset();
            _mesh.reset();
            return "out of memory for queries and the crowd";
        }
        ConfigureAvoidance();
        return {};
    }

    // Every quality gets its own slot: the crowd starts all eight alike. The slots no quality
    // uses get low's sampling, so no slot keeps the crowd's costly default by accident.
    void ConfigureAvoidance() {
        const dtObstacleAvoidanceParams defaults = *_crowd->getObstacleAvoidanceParams(0);
        for (int slot = 0; slot < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++slot) {
            const AvoidanceQuality& quality =
                kAvoidanceQualities[static_cast<size_t>(slot) < kAvoidanceQualities.size() ? slot : 0];
            dtObstacleAvoidanceParams params = defaults;
            params.adaptiveDivs = quality.divisions;
            params.adaptiveRings = quality.rings;
            params.adaptiveDepth = quality.depth;
            params.horizTime = quality.horizon;
            _crowd->setObstacleAvoidanceParams(slot, &params);
        }
    }

    bool Nearest(const Vector3& point, dtPolyRef& ref, float* nearest) const {
        if (_query == nullptr)
            return false;
        const float reach = _settings.placementSearchDistance;
        const float extents[3] = {reach, std::max(reach, _settings.agentHeight), reach};
        const auto center = ToDetour(point);
        ref = 0;
        return dtStatusSucceed(_query->findNearestPoly(center.data(), extents, &_filter, &ref, nearest)) &&
               ref != 0;
    }

    // ---- agents ----

    void AddAgent(NavAgent& agent) override {
        auto record = std::make_unique<AgentRecord>();
        record->agent = Ref<NavAgent>(agent);
        _agentIndex[&agent] = record.get();
        if (_crowd != nullptr)
            Place(*record);
        _agents.push_back(std::move(record));
    }

    void RemoveAgent(NavAgent& agent) override {
        auto found = _agentIndex.find(&agent);
        if (found == _agentIndex.end())
            return;
        AgentRecord& record = *found->second;
        if (record.slot >= 0 && _crowd != nullptr)
            _crowd->removeAgent(record.slot);
        record.slot = -1;
        record.removed = true;
        _agentIndex.erase(found);
    }

    float RemainingDistance(const NavAgent& agent) const override {
        auto found = _agentIndex.find(&agent);
        if (found == _agentIndex.end())
            return kUnknownDistance;
        const AgentRecord& record = *found->second;
        if (record.slot < 0 || !record.hasTarget)
            return kUnknownDistance;
        if (record.arrived)
            return record.arrivedDistance;
        const dtCrowdAgent& crowdAgent = *_crowd->getAgent(record.slot);
        if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID)
            return kUnknownDistance;
        float distance = 0.0f;
        if (CornerDistance(crowdAgent, distance))
            return distance;
        // The path goes on beyond the corners the crowd keeps: measure all of it.
        const dtPathCorridor& corridor = crowdAgent.corridor;
        float straight[kMaxPathPolys * 3];
        int count = 0;
        if (dtStatusFailed(_query->findStraightPath(crowdAgent.npos, corridor.getTarget(), corridor.getPath(),
                                                    corridor.getPathCount(), straight, nullptr, nullptr,
                                                    &count, kMaxPathPolys)) ||
            count == 0) {
            return kUnknownDistance;
        }
        return PlaneLength(crowdAgent.npos, straight, count);
    }

    // Distance through the crowd's corners, when they reach the end of the path.
    static bool CornerDistance(const dtCrowdAgent& agent, float& distance) {
        if (agent.ncorners == 0) {
            distance = PlaneDistance(agent.npos, agent.targetPos);
            return true;
        }
        if ((agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) == 0)
            return false;
        distance = PlaneLength(agent.npos, agent.cornerVerts, agent.ncorners);
        return true;
    }

    dtCrowdAgentParams ParamsOf(const NavAgent& agent) const {
        dtCrowdAgentParams params{};
        params.radius = std::max(agent.radius, kMinAgentSize);
        params.height = std::max(agent.height, kMinAgentSize);
        params.maxAcceleration = std::max(agent.acceleration, 0.0f);
        params.maxSpeed = std::max(agent.speed, 0.0f);
        params.pathOptimizationRange = params.radius * kPathOptimizationRadii;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // Without avoidance an agent looks for no neighbours, so it is not pushed aside either.
        if (agent.obstacleAvoidance == ObstacleAvoidance::None)
            return params;
        const int slot = static_cast<int>(agent.obstacleAvoidance) - 1;
        const AvoidanceQuality& quality = kAvoidanceQualities[static_cast<size_t>(slot)];
        params.obstacleAvoidanceType = static_cast<unsigned char>(slot);
        params.collisionQueryRange = params.radius * quality.reachRadii;
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        if (quality.separation > 0.0f) {
            params.updateFlags |= DT_CROWD_SEPARATION;
            params.separationWeight = quality.separation;
        }
        return params;
    }

    static bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
        return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
               a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
               a.pathOptimizationRange == b.pathOptimizationRange && a.updateFlags == b.updateFlags &&
               a.obstacleAvoidanceType == b.obstacleAvoidanceType && a.separationWeight == b.separationWeight;
    }

    // Puts the agent into the crowd where its object stands, snapped to the mesh.
    void Place(AgentRecord& record) {
        NavAgent& agent = *record.agent;
        record.version = agent.transform().version();
        record.position = agent.transform().position();
        record.facing = PlaneDirection(agent.transform().forward());
        record.hasTarget = false;
        record.arrived = false;
        dtPolyRef ref = 0;
        float nearest[3];
        if (!Nearest(agent.transform().position(), ref, nearest)) {
            if (!record.reportedOffMesh) {
                Log::Warning("navigation agent on \"" + agent.gameObject().Path() +
                             "\" stands farther than " + std::to_string(_settings.placementSearchDistance) +
                             " from the mesh; it waits until moved onto it");
            }
            record.reportedOffMesh = true;
            StoreMotion(agent, Vector3(0.0f), false);
            return;
        }
        record.reportedOffMesh = false;
        record.applied = ParamsOf(agent);
        record.slot = _crowd->addAgent(nearest, &record.applied);
        if (record.slot < 0) {
            Log::Error("navigation agent on \"" + agent.gameObject().Path() +
                       "\" is refused: the crowd holds at most " + std::to_string(_settings.maxAgents) +
                       " agents");
            StoreMotion(agent, Vector3(0.0f), false);
            return;
        }
        StoreMotion(agent, Vector3(0.0f), true);
        record.destinationVersion = DestinationVersion(agent);
        if (HasDestination(agent))
            Request(record);
    }

    void Request(AgentRecord& record) {
        NavAgent& agent = *record.agent;
        record.arrived = false;
        dtPolyRef ref = 0;
        float target[3];
        if (!Nearest(DestinationOf(agent), ref, target)) {
            const Vector3& d = DestinationOf(agent);
            Log::Warning("navigation agent on \"" + agent.gameObject().Path() + "\": destination (" +
                         std::to_string(d.x) + ", " + std::to_string(d.y) + ", " + std::to_string(d.z) +
                         ") is off the mesh");
            record.hasTarget = false;
            _crowd->resetMoveTarget(record.slot);
            return;
        }
        record.hasTarget = _crowd->requestMoveTarget(record.slot, ref, target);
    }

    void Synchronize(AgentRecord& record) {
        NavAgent* agent = record.agent.Get();
        if (agent == nullptr)
            return;
        if (agent->transform().version() != record.version) {
            // Moved by the game (or never placed): start again from where it stands now.
            if (record.slot >= 0)
                _crowd->removeAgent(record.slot);
            record.slot = -1;
            Place(record);
            return;
        }
        if (record.slot < 0)
            return;
        const dtCrowdAgentParams params = ParamsOf(*agent);
        if (!SameParams(params, record.applied)) {
            record.applied = params;
            _crowd->updateAgentParameters(record.slot, &params);
        }
        if (DestinationVersion(*agent) != record.destinationVersion) {
            record.destinationVersion = DestinationVersion(*agent);
            if (HasDestination(*agent)) {
                Request(record);
            } else {
                _crowd->resetMoveTarget(record.slot);
                record.hasTarget = false;
                record.arrived = false;
            }
        }
    }

    void CheckArrival(AgentRecord& record) {
        NavAgent* agent = record.agent.Get();
        if (agent == nullptr || record.slot < 0 || !record.hasTarget || record.arrived)
            return;
        dtCrowdAgent& crowdAgent = *_crowd->getEditableAgent(record.slot);
        if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID)
            return;
        float distance = 0.0f;
        if (!CornerDistance(crowdAgent, distance))
            return;
        if (distance > std::max(agent->stoppingDistance, kArrivalTolerance))
            return;
        _crowd->resetMoveTarget(record.slot);
        dtVset(crowdAgent.vel, 0.0f, 0.0f, 0.0f);
        dtVset(crowdAgent.nvel, 0.0f, 0.0f, 0.0f);
        dtVset(crowdAgent.dvel, 0.0f, 0.0f, 0.0f);
        record.arrived = true;
        record.arrivedDistance = distance;
    }

    // The world moved the object last (any other move makes Synchronize place it again), so the
    // record's position and facing are the object's and nothing is read back from the transform;
    // only what changed is written.
    void WriteBack(AgentRecord& record, float deltaTime) {
        NavAgent* agent = record.agent.Get();
        if (agent == nullptr || record.slot < 0)
            return;
        const dtCrowdAgent& crowdAgent = *_crowd->getAgent(record.slot);
        Transform& transform = agent->transform();
        const Vector3 placed(crowdAgent.npos[0], record.position.y, crowdAgent.npos[2]);
        const bool moved = placed != record.position;
        if (moved)
            record.position = placed;
        const Vector3 velocity(crowdAgent.vel[0], 0.0f, crowdAgent.vel[2]);
        const float speed = glm::length(velocity);
        const bool turned =
            speed > kMinTurnSpeed && TurnTowards(record.facing, Vector2(velocity.x, velocity.z) / speed,
                                                 std::max(agent->angularSpeed, 0.0f) * deltaTime);
        // Both at once where both change: the object's whole tree is marked moved once.
        if (moved && turned) {
            transform.SetPositionAndRotation(placed, YawRotation(record.facing));
        } else if (moved) {
            transform.SetPosition(placed);
        } else if (turned) {
            transform.SetRotation(YawRotation(record.facing));
        }
        record.version = transform.version();
        StoreMotion(*agent, velocity, true);
    }

    NavMeshSettings _settings;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    dtQueryFilter _filter;
    std::vector<std::unique_ptr<AgentRecord>> _agents;
    std::unordered_map<const NavAgent*, AgentRecord*> _agentIndex;
};

}  // namespace

std::unique_ptr<NavigationWorld> CreateRecastNavigationWorld(const NavMeshSettings& settings) {
    return std::make_unique<RecastNavigationWorld>(settings);
}

dtCrowd* RecastCrowdOf(NavigationWorld& world) {
    auto* recast = dynamic_cast<RecastNavigationWorld*>(&world);
    return recast != nullptr ? recast->crowd() : nullptr;
}

}  // namespace soiree
