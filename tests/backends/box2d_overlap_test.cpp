/*
 * Checks ShapesOverlap against Box2D's own b2TestOverlap, and BoxesFarApart against hand-placed
 * boxes. The first test builds pairs of circles and polygons and passes each to a sweep that moves
 * one shape outwards from the other, comparing the two answers at each step and in both argument
 * orders. The second test shifts a unit box by amounts derived from kSurelyDecided, so its cases
 * follow that constant if it changes.
 */
#include "backends/box2d/box2d_overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace soiree {
namespace {

// The centre is in the shape's own frame, so a non-zero one swings round the body's origin when
// the placement is rotated.
b2CircleShape Circle(float radius, b2Vec2 center = b2Vec2(0.0f, 0.0f)) {
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = center;
    return circle;
}

b2PolygonShape Box(float halfX, float halfY, float angle = 0.0f) {
    b2PolygonShape box;
    box.SetAsBox(halfX, halfY, b2Vec2(0.0f, 0.0f), angle);
    return box;
}

// Sweeps `moving` along rays through `fixed`'s centre, in steps half the direct decision's
// margin near touching, and checks every placement against Box2D's exact test.
void ExpectSameAsBox2d(const b2Shape& fixed, const b2Transform& fixedPlace, const b2Shape& moving,
                       float movingAngle) {
    int overlapping = 0;
    int apart = 0;
    for (int ray = 0; ray < 24; ++ray) {
        // 0.2618 is about pi/12, or 15 degrees, so 24 rays make one full turn; the extra 0.05
        // keeps them off the axes.
        const float heading = 0.2618f * static_cast<float>(ray) + 0.05f;
        const b2Vec2 direction(std::cos(heading), std::sin(heading));
        // The sweep ends at 0.0005 * 3000 = 1.5 units. The longest pair, plank and square, reaches
        // about 0.90 + 0.57 = 1.47 between centres, so its last steps are still apart.
        for (int step = 0; step <= 3000; ++step) {
            const float reach = 0.0005f * static_cast<float>(step);
            const b2Transform place(fixedPlace.p + reach * direction, b2Rot(movingAngle));
            const bool expected = b2TestOverlap(&fixed, 0, &moving, 0, fixedPlace, place);
            // A mismatch returns from this helper only, so the caller goes on to its next pair of
            // shapes.
            ASSERT_EQ(ShapesOverlap(fixed, 0, fixedPlace, moving, 0, place), expected)
                << "ray " << ray << " at " << reach;
            ASSERT_EQ(ShapesOverlap(moving, 0, place, fixed, 0, fixedPlace), expected)
                << "ray " << ray << " at " << reach << ", shapes swapped";
            ++(expected ? overlapping : apart);
        }
    }
    // A sweep that stayed on one side of touching would prove little, so both answers must have
    // come up.
    EXPECT_GT(overlapping, 0);
    EXPECT_GT(apart, 0);
}

TEST(Box2dShapesOverlap, AgreesWithBox2dAroundTouching) {
    // Far from the origin, as in the venue, so rounding is that of real placements.
    const b2Transform farAway(b2Vec2(13.7f, -11.3f), b2Rot(0.0f));
    const b2Transform turned(b2Vec2(-9.1f, 12.4f), b2Rot(0.7f));
    const b2CircleShape body = Circle(0.3f);
    const b2CircleShape offCentre = Circle(0.25f, b2Vec2(0.1f, -0.05f));
    const b2PolygonShape trigger = Box(0.4f, 0.4f);
    const b2PolygonShape plank = Box(0.9f, 0.05f, 0.3f);
    b2PolygonShape wedge;
    const b2Vec2 corners[] = {{-0.6f, -0.2f}, {0.5f, -0.4f}, {0.1f, 0.7f}};
    wedge.Set(corners, 3);
    // The table holds references, so the shapes and transforms it names have to be locals that
    // outlive the loop.
    const struct {
        const char* name;
        const b2Shape& fixed;
        const b2Transform& place;
        const b2Shape& moving;
        float movingAngle;
    } cases[] = {
        {"circle by square", trigger, farAway, body, 0.0f},
        {"off-centre circle by turned plank", plank, turned, offCentre, 1.1f},
        {"circle by circle", body, turned, offCentre, 0.4f},
        {"square by turned plank", plank, turned, trigger, 0.5f},
        {"circle by wedge", wedge, farAway, body, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsBox2d(c.fixed, c.place, c.moving, c.movingAngle);
    }
}

TEST(Box2dBoxesFarApart, OnlyPastTheMarginOnEitherSideAndAxis) {
    const b2AABB unit{b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f)};
    auto shifted = [&](float dx, float dy) {
        return b2AABB{unit.lowerBound + b2Vec2(dx, dy), unit.upperBound + b2Vec2(dx, dy)};
    };
    // The unit box is 1 wide, so a shift of 1 just touches and the rest is the gap: two margins
    // here, half a margin below.
    const float past = 1.0f + 2.0f * kSurelyDecided;
    const float within = 1.0f + 0.5f * kSurelyDecided;
    const struct {
        const char* name;
        b2AABB other;
        bool farApart;
    } cases[] = {
        {"overlapping", shifted(0.5f, 0.5f), false},
        {"edges touching", shifted(1.0f, 0.0f), false},
        {"apart within the margin", shifted(within, 0.0f), false},
        {"past the margin to the right", shifted(past, 0.0f), true},
        {"past the margin to the left", shifted(-past, 0.0f), true},
        {"past the margin above", shifted(0.0f, past), true},
        {"past the margin below, beside on x", shifted(0.3f, -past), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoxesFarApart(unit, c.other), c.farApart);
        EXPECT_EQ(BoxesFarApart(c.other, unit), c.farApart);
    }
}

}  // namespace
}  // namespace soiree
