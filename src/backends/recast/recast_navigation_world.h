#pragma once
// The navigation world on Recast (mesh building), Detour (queries) and DetourCrowd (agents).
//
// The mesh is one tile over the floors' bounds. Each avoidance quality has its own avoidance
// slot in the crowd, sampled more finely from low to high; agents without avoidance neither
// steer around others nor get pushed by them. The crowd's capacity is fixed at build time
// (NavMeshSettings::maxAgents); an agent enabled beyond it is refused with an error in the log.
// Agents move in FrameUpdate, in sub-steps of at most kMaxCrowdStep seconds.
//
// Ownership: the caller owns the returned world and normally hands it to the scene with
// Scene::AdoptSystem; Build is called after Scene::Load. Main thread only.
#include <memory>

#include "platform/navigation.h"

class dtCrowd;

namespace soiree {

// Longest crowd update; a longer frame is split, so fast time scales do not overshoot corners.
constexpr float kMaxCrowdStep = 1.0f / 30.0f;

std::unique_ptr<NavigationWorld> CreateRecastNavigationWorld(const NavMeshSettings& settings);

// The crowd of a world made by CreateRecastNavigationWorld (nullptr before a successful Build),
// for benchmarks that compare it with a bare crowd on the same mesh and for tests that count its
// agents. Owned by the world; valid until its next Build.
dtCrowd* RecastCrowdOf(NavigationWorld& world);

}  // namespace soiree
