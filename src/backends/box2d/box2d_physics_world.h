#pragma once
// The physics world on Box2D 2.4, in the ground plane: world (x, z) is Box2D's (x, y) and a turn
// about y by `a` degrees is a Box2D angle of -a.
//
// Box2D makes a pair touch only if one of its bodies is dynamic, and a dynamic body moved by
// SetTransform stops reporting once asleep. So every Rigidbody and every body-less collider that
// has moved sits on a dynamic body that Box2D never puts to sleep, and a body-less collider that
// has never moved sits on a static body. The world itself puts a moved body-less collider's body
// to sleep after a whole step in which it stood still, pushed by nothing (Box2D then spends no
// island on it), and wakes it when it is moved or rebuilt or a new pair with it is made, so that
// its contacts are always tested where it stands. Triggers are Box2D sensors. Which pairs overlap comes from
// Box2D's own contact flags, set at the start of the step where body-less colliders already stand; only pairs
// with a Rigidbody (the one kind that moves during the step) are tested again after it, so notifications
// never lag a step behind.
//
// Ownership: the caller owns the returned world and normally hands it to the scene with
// Scene::AdoptSystem before Scene::Load. Main thread only.
#include <memory>

#include "platform/physics.h"

namespace soiree {

std::unique_ptr<PhysicsWorld> CreateBox2dPhysicsWorld();

}  // namespace soiree
