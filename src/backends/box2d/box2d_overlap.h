#pragma once
// Whether two placed fixture shapes overlap, with the answer of Box2D's b2TestOverlap. The common
// pairs of a circle with a circle or a polygon are decided directly when they are clearly apart or
// clearly overlapping; only shapes near touching, and other kinds, take the exact distance test.
#include <box2d/box2d.h>

#include <algorithm>

namespace soiree {

// Distance from touching past which the direct answer stands: far above both Box2D's own touch
// distance (10 epsilon) and the rounding of either computation at the venue's sizes.
constexpr float kSurelyDecided = 1.0e-3f;

bool ShapesOverlap(const b2Shape& a, int32 childA, const b2Transform& placeA, const b2Shape& b, int32 childB,
                   const b2Transform& placeB);

// Whether two boxes lie apart by more than the margin within which ShapesOverlap takes the exact
// test: shapes inside such boxes surely do not overlap.
// Inline: it rules out most pairs the world re-tests after each step.
inline bool BoxesFarApart(const b2AABB& a, const b2AABB& b) {
    const b2Vec2 gapAB = b.lowerBound - a.upperBound;
    const b2Vec2 gapBA = a.lowerBound - b.upperBound;
    return std::max(std::max(gapAB.x, gapAB.y), std::max(gapBA.x, gapBA.y)) > kSurelyDecided;
}

}  // namespace soiree
