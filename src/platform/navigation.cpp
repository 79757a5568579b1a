/*
 * Keeps the agent's side of navigation: what the game asked for, not the walking itself. Setting
 * or resetting a destination only stores it and raises a version number, which the scene's
 * NavigationWorld can read to notice the change; the world writes velocity and mesh state back
 * through StoreMotion. Enabling and disabling add the agent to that world and remove it.
 */
#include "platform/navigation.h"
#include "platform/authoring.h"

namespace soiree {

namespace {
// Null when the scene has no navigation system; the callers here all check for that.
NavigationWorld* WorldOf(const Component& component) {
    return component.scene().GetSystem<NavigationWorld>();
}
}  // namespace

std::array<Vector3, 4> MarkerCorners(const Transform& transform, const Vector3& center, const Vector2& size) {
    const float hx = 0.5f * size.x;
    // `size` is two-dimensional, so its y is the extent along local z. A size of (4, 2) around a
    // zero center gives local corners (-2, -1), (2, -1), (2, 1) and (-2, 1) in x and z, before the
    // transform is applied.
    const float hz = 0.5f * size.y;
    return {transform.TransformPoint(center + Vector3(-hx, 0.0f, -hz)),
            transform.TransformPoint(center + Vector3(hx, 0.0f, -hz)),
            transform.TransformPoint(center + Vector3(hx, 0.0f, hz)),
            transform.TransformPoint(center + Vector3(-hx, 0.0f, hz))};
}

bool NavAgent::SetDestination(const Vector3& destination) {
    if (!isActiveAndEnabled())
        return false;
    // The comparison is exact, so a target that shifts even slightly counts as new and raises the
    // version. After ResetPath() the same point counts as new too.
    if (_hasDestination && destination == _destination)
        return true;
    _destination = destination;
    _hasDestination = true;
    ++_destinationVersion;
    return true;
}

void NavAgent::ResetPath() {
    if (!_hasDestination)
        return;
    _hasDestination = false;
    ++_destinationVersion;
}

float NavAgent::remainingDistance() const {
    if (!_hasDestination)
        return 0.0f;
    const NavigationWorld* world = WorldOf(*this);
    // Infinity rather than 0, so a caller testing for a small distance does not take an agent off
    // the mesh for one that has arrived.
    if (world == nullptr || !_onNavMesh)
        return NavigationWorld::kUnknownDistance;
    return world->RemainingDistance(*this);
}

void NavAgent::OnEnable() {
    // An old destination is dropped before the agent joins the world, so it does not set off for a
    // target from before it was disabled.
    _hasDestination = false;
    ++_destinationVersion;
    if (NavigationWorld* world = WorldOf(*this))
        world->AddAgent(*this);
}

void NavAgent::OnDisable() {
    // The destination is left alone here: hasDestination() can stay true while disabled, and
    // remainingDistance() then gives infinity because the mesh flag is cleared.
    _velocity = Vector3(0.0f);
    _onNavMesh = false;
    if (NavigationWorld* world = WorldOf(*this))
        world->RemoveAgent(*this);
}

constexpr authored::ChoiceName<ObstacleAvoidance> kAvoidanceNames[] = {{"none", ObstacleAvoidance::None},
                                                                       {"low", ObstacleAvoidance::Low},
                                                                       {"medium", ObstacleAvoidance::Medium},
                                                                       {"good", ObstacleAvoidance::Good},
                                                                       {"high", ObstacleAvoidance::High}};

// Both marker types and the agent's radius and height share the upper bound kMaxBodySize.
SOIREE_AUTHORED(NavFloorArea, Field("center", &NavFloorArea::center),
                Field("size", &NavFloorArea::size, PositiveUpTo(kMaxBodySize)))
SOIREE_AUTHORED(NavObstacle, Field("center", &NavObstacle::center),
                Field("size", &NavObstacle::size, PositiveUpTo(kMaxBodySize)))
// An agent that cannot move would stand at its first destination for ever.
SOIREE_AUTHORED(NavAgent, Field("speed", &NavAgent::speed, Positive),
                Field("acceleration", &NavAgent::acceleration, NotNegative),
                Field("angularSpeed", &NavAgent::angularSpeed, NotNegative),
                Field("stoppingDistance", &NavAgent::stoppingDistance, NotNegative),
                Field("radius", &NavAgent::radius, PositiveUpTo(kMaxBodySize)),
                Field("height", &NavAgent::height, PositiveUpTo(kMaxBodySize)),
                Choice("obstacleAvoidance", &NavAgent::obstacleAvoidance, kAvoidanceNames),
                Shown("remainingDistance", &NavAgent::remainingDistance),
                Shown("isOnNavMesh", &NavAgent::isOnNavMesh))

}  // namespace soiree
