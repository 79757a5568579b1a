/*
 * Checks the primitives that AppendStickFigure builds from a figure's state and a model matrix.
 * Most tests append one figure to an empty list, sort the entries by variant type and compare them
 * with limits or with the joints PoseStickFigure gives for the same state and height. Those joints
 * are in the figure's own space, so a test with a model either undoes the matrix or scales the
 * expected value. The last test goes through a loaded scene instead and compares how many
 * primitives AppendStickFigures adds.
 */
#include "presentation/stick_figure_look.h"
#include "presentation/stick_figure.h"
#include "presentation/stick_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace soiree {
namespace {

// The world points a primitive covers: rod ends, sphere and shape centres, the shadow's centre.
std::vector<Vector3> PointsOf(const Primitive& primitive) {
    if (const auto* rod = std::get_if<RodPrimitive>(&primitive))
        return {rod->from, rod->to};
    if (const auto* sphere = std::get_if<SpherePrimitive>(&primitive))
        return {sphere->centre};
    // The fourth column of the model matrix is its translation, so a shape counts as a single
    // point here and its size is not measured.
    if (const auto* shape = std::get_if<ShapePrimitive>(&primitive))
        return {Vector3(shape->model[3])};
    // A get without a check closes the chain: a primitive of a further kind would throw
    // std::bad_variant_access here instead of being passed over, so a new kind needs its own
    // branch above.
    return {std::get<ShadowPrimitive>(primitive).centre};
}

// Finds the figure's shadow and fails the running test if there is not exactly one. The result
// points into the list passed in, so that list must outlive it and stay unchanged while it is
// used.
const ShadowPrimitive& ShadowOf(const PrimitiveList& primitives) {
    const ShadowPrimitive* shadow = nullptr;
    for (const Primitive& primitive : primitives) {
        if (const auto* found = std::get_if<ShadowPrimitive>(&primitive)) {
            EXPECT_EQ(shadow, nullptr) << "one shadow per figure";
            shadow = found;
        }
    }
    EXPECT_NE(shadow, nullptr);
    return *shadow;
}

TEST(StickFigureLook, FollowsItsPlacementAndStaysInItsBox) {
    const Vector3 feet{5.0f, 1.0f, -3.0f};
    constexpr float kScale = 2.0f;
    // GLM multiplies each step on the right, so a point is scaled by 2 first, then turned a
    // quarter about the vertical axis, then moved to the feet. In another order the offset to the
    // feet would itself be turned or scaled.
    Matrix4 model = glm::translate(Matrix4(1.0f), feet);
    model = glm::rotate(model, 0.5f * math::kPi, Vector3(0.0f, 1.0f, 0.0f));
    model = glm::scale(model, Vector3(kScale));
    const Accessory accessories[] = {Accessory::None,  Accessory::Cap,        Accessory::Hat,
                                     Accessory::Bow,   Accessory::Headphones, Accessory::Crown,
                                     Accessory::Apron, Accessory::Bucket};
    const StickAction actions[] = {StickAction::Idle, StickAction::Run, StickAction::Sit, StickAction::Dance,
                                   StickAction::Wave};
    for (Accessory accessory : accessories) {
        for (StickAction action : actions) {
            StickFigure figure;
            figure.accessory = accessory;
            // The fields are action, load, time, variant and seated. Carry is used throughout, so
            // the arms hold a load while each of the 8 accessories is tried with each of the 5
            // actions.
            figure.state = {action, StickLoad::Carry, 0.4f, 1, false};
            PrimitiveList primitives;
            AppendStickFigure(figure, model, primitives);
            SCOPED_TRACE(testing::Message() << "accessory " << static_cast<int>(accessory) << " action "
                                            << static_cast<int>(action));
            // Primitives come out in world units, so the limits use the scaled height: twice
            // figure.height.
            const float tall = figure.height * kScale;
            for (const Primitive& primitive : primitives) {
                for (const Vector3& point : PointsOf(primitive)) {
                    // Height is dropped to leave the distance from the vertical line through the
                    // feet, a measure the figure's turn does not change.
                    EXPECT_LT(glm::length(Vector3(point.x - feet.x, 0.0f, point.z - feet.z)), 0.6f * tall);
                    EXPECT_GE(point.y, feet.y - 1e-3f);
                    EXPECT_LE(point.y, feet.y + tall * kStickMaxReachFactor);
                }
            }
            const ShadowPrimitive& shadow = ShadowOf(primitives);
            // The shadow lies on the floor the model stands on, here at a height of 1, and not at
            // world zero.
            EXPECT_FLOAT_EQ(shadow.floorY, feet.y);
            // Straight legs stop a hair short of the floor; the shadow stays all but full.
            EXPECT_LT(shadow.casterLift, 0.01f * tall);
        }
    }
}

// The staff's uniform pieces sit on the body, not the head: the apron in front of the waist in the
// figure's facing, the bucket just below the right hand, whatever the figure does.
TEST(StickFigureLook, TheApronCoversTheWaistFrontAndTheBucketHangsFromTheRightHand) {
    // A colour given to the accessory alone, so that its shape can be picked out of the list by
    // colour. Should another shape of the figure come to use it, the count of one below would
    // fail.
    const Color kPiece = Color::FromHex(0x101010FF);
    for (StickAction action : {StickAction::Idle, StickAction::Walk, StickAction::Wave}) {
        SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(action));
        for (Accessory accessory : {Accessory::Apron, Accessory::Bucket}) {
            StickFigure figure;
            figure.accessory = accessory;
            figure.accessoryColor = kPiece;
            figure.state = {action, StickLoad::None, 0.3f, 0, false};
            // Posed from the same state and height the figure is drawn with. As the model is the
            // identity, these joints and the drawn positions can be compared directly.
            const StickPose pose = PoseStickFigure(figure.state, figure.height);
            PrimitiveList primitives;
            AppendStickFigure(figure, Matrix4(1.0f), primitives);
            std::vector<Vector3> pieces;
            for (const Primitive& primitive : primitives) {
                const auto* shape = std::get_if<ShapePrimitive>(&primitive);
                if (shape != nullptr && shape->color == kPiece)
                    pieces.push_back(Vector3(shape->model[3]));
            }
            // Has to be an ASSERT, because pieces[0] is read next and must not be reached with an
            // empty list.
            ASSERT_EQ(pieces.size(), 1u) << "one piece in the accessory colour";
            const Vector3 at = pieces[0];
            if (accessory == Accessory::Apron) {
                // Forward is +z in the figure's own space, so the apron has to lie at a larger z
                // than the pelvis.
                EXPECT_GT(at.z, pose.pelvis.z + 0.05f) << "in front of the body";
                EXPECT_LT(at.y, pose.chest.y);
                EXPECT_GT(at.y, pose.pelvis.y - 0.2f * figure.height);
            } else {
                // The bucket hangs straight down from the hand: x and z match it, and only the
                // height differs, by less than 0.15 of the figure's height.
                EXPECT_NEAR(at.x, pose.handRight.x, 1e-4f);
                EXPECT_NEAR(at.z, pose.handRight.z, 1e-4f);
                EXPECT_LT(at.y, pose.handRight.y) << "below the hand";
                EXPECT_GT(at.y, pose.handRight.y - 0.15f * figure.height);
            }
        }
    }
}

// Lower limbs leave out the caps the upper limb or the hand already draws; every joint must still
// be rounded by some ball at least as wide as the limbs meeting there, or the figure shows a gap.
TEST(StickFigureLook, EveryJointStaysRoundedWithoutDoubleCaps) {
    StickFigure figure;
    figure.state = {StickAction::Run, StickLoad::None, 0.3f};
    const Matrix4 model = glm::translate(Matrix4(1.0f), Vector3(2.0f, 0.0f, 1.0f));
    PrimitiveList primitives;
    AppendStickFigure(figure, model, primitives);
    // Anything that can round a joint, whether the cap on a rod's end or a sphere of its own.
    struct Ball {
        Vector3 centre;
        float radius;
    };
    std::vector<Ball> balls;
    // These point into primitives, so nothing may be appended to it until the last loop is done.
    std::vector<const RodPrimitive*> rods;
    for (const Primitive& primitive : primitives) {
        if (const auto* rod = std::get_if<RodPrimitive>(&primitive)) {
            rods.push_back(rod);
            // Only caps that are switched on count as balls. An end without one has to be covered
            // by a neighbouring rod or a sphere.
            if (rod->capFrom)
                balls.push_back({rod->from, rod->radius});
            if (rod->capTo)
                balls.push_back({rod->to, rod->radius});
        } else if (const auto* sphere = std::get_if<SpherePrimitive>(&primitive)) {
            balls.push_back({sphere->centre, sphere->radius});
        }
    }
    for (const RodPrimitive* rod : rods) {
        for (const Vector3& end : {rod->from, rod->to}) {
            int covering = 0;
            for (const Ball& ball : balls) {
                // A ball covers an end if it is centred there and is no thinner than the rod. Say
                // an upper limb of radius 0.05 meets a lower one of 0.04: the upper cap covers
                // both ends, while a cap on the lower limb alone would leave the upper end with
                // none.
                if (glm::length(ball.centre - end) < 1e-5f && ball.radius >= rod->radius - 1e-6f)
                    ++covering;
            }
            SCOPED_TRACE(testing::Message() << "rod end " << end.x << ", " << end.y << ", " << end.z);
            // Zero would be a gap and two a joint drawn twice, so the count must be exactly one.
            EXPECT_EQ(covering, 1) << "one ball rounds each joint";
        }
    }
}

// The body has volume: one rounded torso in the body colour that follows the spine as the figure
// leans, and a shoe in front of each foot, all placed by the figure's model.
TEST(StickFigureLook, TheTorsoIsARoundedBodyAlongTheSpineWithAShoeAtEachFoot) {
    // The quarter turn sends the figure's forward +z to world +x. A shoe or torso placed along
    // world axes would therefore be off once the model is undone.
    const Matrix4 model = glm::rotate(glm::translate(Matrix4(1.0f), Vector3(3.0f, 0.0f, -2.0f)),
                                      0.5f * math::kPi, Vector3(0.0f, 1.0f, 0.0f));
    for (StickAction action : {StickAction::Idle, StickAction::Sit, StickAction::Dance}) {
        SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(action));
        StickFigure figure;
        figure.bodyColor = Color::FromHex(0x123456FF);
        figure.state = {action, StickLoad::None, 0.6f, 1, false};
        const StickPose pose = PoseStickFigure(figure.state, figure.height);
        PrimitiveList primitives;
        AppendStickFigure(figure, model, primitives);
        std::vector<const ShapePrimitive*> torsos, shoes;
        for (const Primitive& primitive : primitives) {
            const auto* shape = std::get_if<ShapePrimitive>(&primitive);
            // The torso and the shoes are both stretched sphere meshes. The body colour tells the
            // torso apart, and a position near a foot tells the shoes.
            if (shape == nullptr || shape->shape != MeshShape::Sphere)
                continue;
            if (shape->color == figure.bodyColor)
                torsos.push_back(shape);
            // Brings the centre back into the figure's own space, where the pose's joints are
            // given.
            const Vector3 at = Vector3(glm::inverse(model) * shape->model[3]);
            for (const Vector3& foot : {pose.footLeft, pose.footRight}) {
                // Near means within 0.05 of the height, measured along the floor, and ahead means
                // a larger z than the foot. Height is ignored, so the test also works for feet
                // that are raised.
                if (glm::length(Vector3(at.x - foot.x, 0.0f, at.z - foot.z)) < 0.05f * figure.height &&
                    at.z > foot.z)
                    shoes.push_back(shape);
            }
        }
        ASSERT_EQ(torsos.size(), 1u) << "one torso";
        EXPECT_EQ(shoes.size(), 2u) << "a shoe just in front of each foot";
        // With the model undone, the columns show what became of the mesh's axes: column 0 is the
        // width, 1 the length along the body and 2 the depth. Their directions give the lean and
        // their lengths the stretch.
        const Matrix4 local = glm::inverse(model) * torsos[0]->model;
        const Vector3 spine = glm::normalize(pose.chest - pose.pelvis);
        // Both vectors have length one, so the product is 1 only when they point the same way. A
        // torso turned upside down would give -1.
        EXPECT_NEAR(glm::dot(glm::normalize(Vector3(local[1])), spine), 1.0f, 1e-4f) << "along the spine";
        EXPECT_GT(glm::length(Vector3(local[0])), 0.2f * figure.height) << "wider than a stick";
        EXPECT_GT(glm::length(Vector3(local[2])), 0.15f * figure.height) << "deep, too";
        EXPECT_GT(glm::length(Vector3(local[1])), glm::length(pose.chest - pose.pelvis))
            << "it covers the pelvis and chest joints";
    }
}

TEST(StickFigureLook, TheShadowKnowsHowHighTheFeetAre) {
    StickFigure figure;
    figure.state = {StickAction::Jump, StickLoad::None, 0.35f};
    PrimitiveList primitives;
    AppendStickFigure(figure, glm::scale(Matrix4(1.0f), Vector3(3.0f)), primitives);
    const StickPose pose = PoseStickFigure(figure.state, figure.height);
    // Makes sure the left foot has left the ground at this moment of the jump. With both feet on
    // the floor the next check would compare zero with zero.
    EXPECT_GT(pose.footLeft.y, 0.1f);
    // The lift is taken from the lower foot and grows with the model's scale: feet at 0.2 and 0.25
    // would give 3 * 0.2 = 0.6.
    EXPECT_NEAR(ShadowOf(primitives).casterLift, 3.0f * std::min(pose.footLeft.y, pose.footRight.y), 1e-4f);
}

TEST(StickFigureLook, OnlyEnabledFiguresOfActiveObjectsAreShown) {
    Scene scene("Look");
    scene.CreateObject("Shown").AddComponent<StickFigure>();
    scene.CreateObject("Disabled").AddComponent<StickFigure>().SetEnabled(false);
    scene.CreateObject("Hidden").AddComponent<StickFigure>();
    // Load answers with an error text, and an empty one means success.
    ASSERT_EQ(scene.Load(nullptr), "");
    scene.FindByPath("Hidden")->SetActive(false);

    // A default figure drawn directly gives the count to expect. Each figure in the scene is a
    // default one too, so a disabled or hidden figure that slipped through would make the list
    // longer.
    PrimitiveList one;
    AppendStickFigure(StickFigure{}, Matrix4(1.0f), one);
    PrimitiveList shown;
    AppendStickFigures(scene, shown);
    EXPECT_EQ(shown.size(), one.size());
}

}  // namespace
}  // namespace soiree
