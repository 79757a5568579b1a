#pragma once
// Whether two placed fixture shapes overlap, with the answer of Box2D's b2TestOverlap. The common
// pairs of a circle with a circle or a polygon are decided directly when they are clearly apart or
// clearly overlapping; only shapes near touching, and other kinds, take the exact distance test.
#include <box2d/box2d.h>

namespace soiree {

bool ShapesOverlap(const b2Shape& a, int32 childA, const b2Transform& placeA, const b2Shape& b, int32 childB,
                   const b2Transform& placeB);

}  // namespace soiree
