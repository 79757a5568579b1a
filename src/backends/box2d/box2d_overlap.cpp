/*
 * ShapesOverlap works through up to three stages, cheapest first. Direct picks a distance check by
 * shape types and gets a Verdict; Apart or Overlapping ends the query there. Close means
 * undecided, and goes on to a bounding-box rejection and then to b2TestOverlap, so accuracy near
 * touching rests on Box2D alone. Nothing is stored between calls.
 */
#include "backends/box2d/box2d_overlap.h"

#include <algorithm>

namespace soiree {
namespace {

enum class Verdict { Apart, Overlapping, Close };

// Decides on the squared distance between two cores against the sum of the shapes' radii.
Verdict Judge(float squaredDistance, float reach) {
    // With reach 0.5 the band runs from 0.499 to 0.501, so a squared distance of 0.25 is Close,
    // 0.24 Overlapping and 0.26 Apart.
    const float near = reach - kSurelyDecided;
    const float far = reach + kSurelyDecided;
    // When reach is below the margin, near is negative and its square would be positive, so the
    // sign is tested first to keep tiny shapes from passing as overlapping.
    if (near > 0.0f && squaredDistance < near * near)
        return Verdict::Overlapping;
    if (squaredDistance > far * far)
        return Verdict::Apart;
    return Verdict::Close;
}

Verdict CircleAndCircle(const b2CircleShape& a, const b2Transform& placeA, const b2CircleShape& b,
                        const b2Transform& placeB) {
    const b2Vec2 between = b2Mul(placeB, b.m_p) - b2Mul(placeA, a.m_p);
    return Judge(b2Dot(between, between), a.m_radius + b.m_radius);
}

Verdict PolygonAndCircle(const b2PolygonShape& polygon, const b2Transform& placePolygon,
                         const b2CircleShape& circle, const b2Transform& placeCircle) {
    // The circle's centre in the polygon's frame, against the polygon's core.
    const b2Vec2 center = b2MulT(placePolygon, b2Mul(placeCircle, circle.m_p));
    const float reach = polygon.m_radius + circle.m_radius;
    // The polygon lies behind each of its edges, so the largest separation of the centre from an
    // edge bounds the distance from below, and is the distance when the centre faces that edge.
    int32 facing = 0;
    float separation = -b2_maxFloat;
    for (int32 i = 0; i < polygon.m_count; ++i) {
        const float s = b2Dot(polygon.m_normals[i], center - polygon.m_vertices[i]);
        if (s > separation) {
            separation = s;
            facing = i;
        }
    }
    // At or behind every edge the centre is inside the core, where the true distance is zero;
    // squaring the negative separation would misreport it.
    if (separation <= 0.0f)
        return reach > kSurelyDecided ? Verdict::Overlapping : Verdict::Close;
    if (separation > reach + kSurelyDecided)
        return Verdict::Apart;
    {
        const b2Vec2& from = polygon.m_vertices[facing];
        const b2Vec2 edge = polygon.m_vertices[facing + 1 < polygon.m_count ? facing + 1 : 0] - from;
        // This is the projection scaled by the edge's length, so comparing it with the squared
        // length needs no square root.
        const float along = b2Dot(center - from, edge);
        if (along > 0.0f && along < b2Dot(edge, edge))
            return Judge(separation * separation, reach);
    }
    // Otherwise the nearest point lies on an edge that faces the centre.
    float nearest = b2_maxFloat;
    for (int32 i = 0; i < polygon.m_count; ++i) {
        const b2Vec2& from = polygon.m_vertices[i];
        const b2Vec2 toCenter = center - from;
        // A positive separation guarantees that at least one edge passes this test, so nearest is
        // set. For a box of half extents 1 and a centre at (1.3, 1.3), the right and top edges
        // both give the corner's 0.09 + 0.09 = 0.18.
        if (b2Dot(polygon.m_normals[i], toCenter) <= 0.0f)
            continue;
        const b2Vec2& to = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0];
        const b2Vec2 edge = to - from;
        const float along = b2Dot(toCenter, edge);
        const float length = b2Dot(edge, edge);
        b2Vec2 offset = toCenter;
        if (along >= length)
            offset = center - to;
        else if (along > 0.0f)
            offset = toCenter - (along / length) * edge;
        nearest = std::min(nearest, b2Dot(offset, offset));
    }
    return Judge(nearest, reach);
}

Verdict Direct(const b2Shape& a, const b2Transform& placeA, const b2Shape& b, const b2Transform& placeB) {
    const b2Shape::Type typeA = a.GetType();
    const b2Shape::Type typeB = b.GetType();
    if (typeA == b2Shape::e_circle && typeB == b2Shape::e_circle) {
        return CircleAndCircle(static_cast<const b2CircleShape&>(a), placeA,
                               static_cast<const b2CircleShape&>(b), placeB);
    }
    if (typeA == b2Shape::e_polygon && typeB == b2Shape::e_circle) {
        return PolygonAndCircle(static_cast<const b2PolygonShape&>(a), placeA,
                                static_cast<const b2CircleShape&>(b), placeB);
    }
    // Swapping the arguments is harmless because the verdict is symmetric; each shape must keep
    // its own transform.
    if (typeA == b2Shape::e_circle && typeB == b2Shape::e_polygon) {
        return PolygonAndCircle(static_cast<const b2PolygonShape&>(b), placeB,
                                static_cast<const b2CircleShape&>(a), placeA);
    }
    return Verdict::Close;
}

// Any two shapes whose tight boxes lie apart by more than the margin.
bool BoxesApart(const b2Shape& a, int32 childA, const b2Transform& placeA, const b2Shape& b, int32 childB,
                const b2Transform& placeB) {
    b2AABB boxA;
    b2AABB boxB;
    // These boxes are computed from the given placements, unlike the enlarged ones Box2D keeps on
    // fixtures.
    a.ComputeAABB(&boxA, placeA, childA);
    b.ComputeAABB(&boxB, placeB, childB);
    return BoxesFarApart(boxA, boxB);
}

}  // namespace

bool ShapesOverlap(const b2Shape& a, int32 childA, const b2Transform& placeA, const b2Shape& b, int32 childB,
                   const b2Transform& placeB) {
    // Child indices are not passed here, since circles and polygons have just one child.
    switch (Direct(a, placeA, b, placeB)) {
        case Verdict::Apart:
            return false;
        case Verdict::Overlapping:
            return true;
        case Verdict::Close:
            break;
    }
    if (BoxesApart(a, childA, placeA, b, childB, placeB))
        return false;
    return b2TestOverlap(&a, childA, &b, childB, placeA, placeB);
}

}  // namespace soiree
