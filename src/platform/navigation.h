#pragma once
// Navigation: a walkable mesh built once when the scene loads, and agents that walk their
// objects over it to a destination, around obstacles and (if they avoid) around each other.
//
// The mesh comes from the scene's markers: NavFloorArea rectangles are walkable floor, NavObstacle
// boxes are cut out of it, and everything is kept an agent radius away from the edges. Markers
// on active objects at the time of NavigationWorld::Build count; later changes do not.
//
// Agents move their objects in the ground plane (the object's height is the game's), turn them
// towards their motion at their angular speed, and ease in over the last two radii before the
// destination. An agent has arrived, and stops, once its remaining distance along the path is
// within its stopping distance (at least kArrivalTolerance). Agents move in the scene's frame
// update with the scaled frame time, so they stand still at time scale 0; their colliders (if
// any) follow them at the next fixed step like any other moved collider.
//
// Ownership: agents and markers belong to their objects; the NavigationWorld is a scene system
// owned by the scene. The application adds it, loads the scene, then calls Build once; agents
// enabled before Build join when it succeeds. Main thread only.
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

class NavigationWorld;

// Sizes the mesh is built with (from content data).
struct NavMeshSettings {
    float cellSize = 0.1f;                 // horizontal resolution, units
    float cellHeight = 0.05f;              // vertical resolution, units
    float agentRadius = 0.3f;              // margin kept from walls and obstacles
    float agentHeight = 1.8f;              // clearance an agent needs
    float agentMaxClimb = 0.3f;            // highest step walked up
    float agentMaxSlope = 45.0f;           // steepest floor walked on, degrees
    int maxAgents = 128;                   // agents that may be enabled at once
    float placementSearchDistance = 2.0f;  // how far off the mesh a point may be and still be snapped onto it
};

// Closest an agent comes before it counts as arrived, whatever its stopping distance.
constexpr float kArrivalTolerance = 0.05f;

// How hard an agent steers around other agents. None walks straight through them. Low is the
// walking guests' quality: it keeps a crowd of 60 apart at a fraction of the cost of the richer
// ones, which look farther round and suit the few agents that must weave through the others.
enum class ObstacleAvoidance { None, Low, Medium, Good, High };

// A walkable floor rectangle: `size` on the object's local x and z around `center`, at the
// object's height, turned with the object about y.
class NavFloorArea final : public Component {
public:
    Vector3 center{0.0f};
    Vector2 size{1.0f, 1.0f};
};

// A fixed obstacle cut out of the mesh: a box of `size` on local x and z around `center`, turned
// with the object about y, as tall as the whole level.
class NavObstacle final : public Component {
public:
    Vector3 center{0.0f};
    Vector2 size{1.0f, 1.0f};
};

// The world-space corners, in order around it, of a marker's rectangle: `size` on the local x and
// z of `transform` around `center`.
std::array<Vector3, 4> MarkerCorners(const Transform& transform, const Vector3& center, const Vector2& size);

// A walker on the navigation mesh. Enabling adds it to the crowd where its object stands, snapped
// to the mesh, with no destination; disabling takes it out (it then costs nothing, and a tween
// may move the object). Authored fields are read at every update, so changes apply at once.
class NavAgent final : public Component {
public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 360.0f;  // degrees per second the facing turns towards the motion
    float stoppingDistance = 0.0f;
    float radius = 0.3f;
    float height = 1.8f;
    ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Low;

    // Walks to `destination` (snapped to the mesh). Setting the destination it already has does
    // not plan again. Returns false, and changes nothing, while the agent is disabled.
    bool SetDestination(const Vector3& destination);
    // Stops and forgets the destination.
    void ResetPath();

    bool hasDestination() const { return _hasDestination; }
    const Vector3& destination() const { return _destination; }
    // Distance along the path to the destination: 0 without a destination, infinity while the
    // path is still being planned or no path exists.
    float remainingDistance() const;
    // Whether the agent is in the crowd: enabled, the mesh built and a mesh point near enough.
    bool isOnNavMesh() const { return _onNavMesh; }
    const Vector3& velocity() const { return _velocity; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    Vector3 _destination{0.0f};
    bool _hasDestination = false;
    uint64_t _destinationVersion = 0;  // incremented at every new destination or reset
    Vector3 _velocity{0.0f};
    bool _onNavMesh = false;
};

// The navigation scene system; backends implement it.
class NavigationWorld : public SceneSystem {
public:
    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    // Builds the mesh from the scene's markers. Returns an empty string on success, else an error
    // naming what is wrong (and the marker's path where one is at fault); on failure the world
    // keeps no mesh and agents stay off it. Not during a frame of the scene.
    virtual std::string Build(Scene& scene) = 0;
    virtual bool IsBuilt() const = 0;

    // The corners of the shortest path from `from` to `to` (both snapped), start and end included.
    virtual bool CalculatePath(const Vector3& from, const Vector3& to,
                               std::vector<Vector3>& corners) const = 0;
    // The mesh's polygons (outlines in world space), for debug views.
    virtual std::vector<std::vector<Vector3>> MeshPolygons() const = 0;

protected:
    // For backends: the destination as the game set it and its version.
    static bool HasDestination(const NavAgent& agent) { return agent._hasDestination; }
    static const Vector3& DestinationOf(const NavAgent& agent) { return agent._destination; }
    static uint64_t DestinationVersion(const NavAgent& agent) { return agent._destinationVersion; }
    static void StoreMotion(NavAgent& agent, const Vector3& velocity, bool onNavMesh) {
        agent._velocity = velocity;
        agent._onNavMesh = onNavMesh;
    }

    virtual void AddAgent(NavAgent& agent) = 0;
    virtual void RemoveAgent(NavAgent& agent) = 0;
    virtual float RemainingDistance(const NavAgent& agent) const = 0;

private:
    friend class NavAgent;
};

}  // namespace soiree
