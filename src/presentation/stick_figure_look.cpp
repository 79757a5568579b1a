/*
 * Builds a figure's body out of simple primitives. AppendStickFigure asks PoseStickFigure for
 * joints in the figure's own space, then emits torso, limbs, hands, shoes, head, eyes, accessory
 * and shadow in turn. Two conventions meet here: mesh shapes carry a full local-to-world matrix,
 * while rods, spheres and shadows take points already moved to world space. Sizes derive from the
 * figure's height, so one set of fractions serves tall and short figures alike.
 */
#include "presentation/stick_figure_look.h"
#include "presentation/stick_figure.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace soiree {

namespace {

// Body volume as fractions of the figure's height: a rounded torso wider than the shoulders'
// joints, limbs thick enough to read at a phone's size, and a head large enough to carry the
// face and the accessory.
constexpr float kTorsoHalfWidth = 0.13f;
// Also used to place the apron, so a deeper torso pushes the apron forward with it.
constexpr float kTorsoHalfDepth = 0.095f;
constexpr float kTorsoOverhang = 0.11f;  // how far the torso runs past the pelvis and chest joints
constexpr float kArmRadius = 0.056f;
constexpr float kLegRadius = 0.066f;
// Larger than kArmRadius, which lets the hand's ball hide the open end of the forearm.
constexpr float kHandRadius = 0.07f;
constexpr float kHeadRadius = 0.145f;
const Color kShoeColor = Color::FromHex(0x2B2233FF);

// A factor below 1 darkens; alpha is left alone, so a translucent colour stays as translucent.
Color Darker(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// The scales callers put into `model` are full extents, not radii: the torso, for instance, passes
// twice its half width.
void AddShape(PrimitiveList& primitives, MeshShape shape, const Matrix4& model, const Color& color) {
    primitives.push_back(ShapePrimitive{shape, model, color});
}

void AddRod(PrimitiveList& primitives, const Vector3& from, const Vector3& to, float radius,
            const Color& color, bool capFrom = true, bool capTo = true) {
    primitives.push_back(RodPrimitive{from, to, radius, color, capFrom, capTo});
}

void AddSphere(PrimitiveList& primitives, const Vector3& centre, float radius, const Color& color) {
    primitives.push_back(SpherePrimitive{centre, radius, color});
}

// `h` is the figure's height; `headRadius` the radius of its head.
void AddAccessory(const StickFigure& figure, const Matrix4& model, const StickPose& pose, float h,
                  float headRadius, PrimitiveList& primitives) {
    const Color& color = figure.accessoryColor;
    const Vector3& head = pose.head;
    // Accessories built on this matrix are placed relative to the head's centre and turn with the
    // figure.
    const Matrix4 atHead = glm::translate(model, head);
    switch (figure.accessory) {
        case Accessory::None:
            return;
        case Accessory::Cap: {
            // The centre is 0.55 radii up and the height is 1.1 radii, so the cap runs from the
            // middle of the head to 1.1 radii, just over its top. At 2.1 radii across it is
            // slightly wider than the head and encloses it.
            Matrix4 crown = glm::translate(atHead, Vector3(0.0f, headRadius * 0.55f, 0.0f));
            AddShape(primitives, MeshShape::Sphere,
                     glm::scale(crown, Vector3(headRadius * 2.1f, headRadius * 1.1f, headRadius * 2.1f)),
                     color);
            Matrix4 brim = glm::translate(atHead, Vector3(0.0f, headRadius * 0.45f, headRadius * 1.0f));
            AddShape(primitives, MeshShape::Box,
                     glm::scale(brim, Vector3(headRadius * 1.5f, headRadius * 0.12f, headRadius * 1.1f)),
                     Darker(color, 0.85f));
            return;
        }
        case Accessory::Hat: {
            Matrix4 brim = glm::translate(atHead, Vector3(0.0f, headRadius * 0.7f, 0.0f));
            AddShape(primitives, MeshShape::Cylinder,
                     glm::scale(brim, Vector3(headRadius * 3.0f, headRadius * 0.12f, headRadius * 3.0f)),
                     Darker(color, 0.8f));
            // With a centre at 1.35 radii and a height of 1.3, the top begins at 0.7 radii, the
            // very height of the brim.
            Matrix4 top = glm::translate(atHead, Vector3(0.0f, headRadius * 1.35f, 0.0f));
            AddShape(primitives, MeshShape::Cylinder,
                     glm::scale(top, Vector3(headRadius * 1.8f, headRadius * 1.3f, headRadius * 1.8f)),
                     color);
            return;
        }
        case Accessory::Bow: {
            for (float side : {-1.0f, 1.0f}) {
                const Vector3 at =
                    Vector3(model * Vector4(head + Vector3(side * headRadius * 0.45f, headRadius * 0.9f,
                                                           -headRadius * 0.2f),
                                            1.0f));
                AddSphere(primitives, at, headRadius * 0.42f, color);
            }
            return;
        }
        case Accessory::Headphones: {
            for (float side : {-1.0f, 1.0f}) {
                Matrix4 cup = glm::translate(atHead, Vector3(side * headRadius * 1.0f, 0.0f, 0.0f));
                // A cylinder stands along y. The quarter turn about z lays it along x, so the
                // cups' flat faces point out from the ears. The scale is applied after this call
                // and therefore acts in the cylinder's own axes, with 0.35 as its thickness.
                cup = glm::rotate(cup, 0.5f * math::kPi, Vector3(0.0f, 0.0f, 1.0f));
                AddShape(primitives, MeshShape::Cylinder,
                         glm::scale(cup, Vector3(headRadius * 0.9f, headRadius * 0.35f, headRadius * 0.9f)),
                         color);
            }
            Matrix4 band = glm::translate(atHead, Vector3(0.0f, headRadius * 1.05f, 0.0f));
            AddShape(primitives, MeshShape::Box,
                     glm::scale(band, Vector3(headRadius * 2.1f, headRadius * 0.18f, headRadius * 0.35f)),
                     Darker(color, 0.7f));
            return;
        }
        case Accessory::Crown: {
            Matrix4 ring = glm::translate(atHead, Vector3(0.0f, headRadius * 0.95f, 0.0f));
            AddShape(primitives, MeshShape::Cylinder,
                     glm::scale(ring, Vector3(headRadius * 1.5f, headRadius * 0.5f, headRadius * 1.5f)),
                     color);
            return;
        }
        case Accessory::Apron: {
            // Hangs from just above the waist to the knees, in front of the torso.
            const float top = pose.pelvis.y + 0.45f * (pose.chest.y - pose.pelvis.y);
            // For a standing figure of height 1.7 the pelvis is at 0.85 and the chest at 1.326, so
            // the apron runs from about 1.064 down to 0.51.
            const float bottom = pose.pelvis.y - 0.2f * h;
            // The apron is 0.02 of the height thick, so its back lies at 0.097, just clear of the
            // torso's front at 0.095. Without the 0.012 the two would overlap.
            const Vector3 centre(pose.pelvis.x, 0.5f * (top + bottom),
                                 pose.pelvis.z + (kTorsoHalfDepth + 0.012f) * h);
            AddShape(primitives, MeshShape::Box,
                     glm::scale(glm::translate(model, centre), Vector3(0.2f * h, top - bottom, 0.02f * h)),
                     color);
            return;
        }
        case Accessory::Bucket: {
            // Held by its rim in the right hand.
            const float size = 0.12f * h;
            // Measured from the solved hand, so the bucket follows the arm even when the hand was
            // pulled back into reach.
            const Vector3 centre = pose.handRight - Vector3(0.0f, 0.6f * size, 0.0f);
            AddShape(primitives, MeshShape::Cylinder,
                     glm::scale(glm::translate(model, centre), Vector3(size)), color);
            return;
        }
    }
}

// The torso: one ellipsoid from below the pelvis to above the chest, leaning as the spine does.
void AddTorso(const StickPose& pose, const Matrix4& model, float h, const Color& color,
              PrimitiveList& primitives) {
    const Vector3 spine = pose.chest - pose.pelvis;
    const float length = glm::length(spine);
    // If pelvis and chest coincide there is no direction to normalise, and the torso is taken as
    // upright.
    const Vector3 up = length > 1e-5f ? spine / length : Vector3(0.0f, 1.0f, 0.0f);
    // Removes from the x axis its part along the spine, which leaves a sideways axis at right
    // angles to it. This fails only for a spine lying along x, where nothing would remain to
    // normalise.
    const Vector3 side = glm::normalize(Vector3(1.0f, 0.0f, 0.0f) - up * up.x);
    const Vector3 front = glm::cross(side, up);
    Matrix4 local(1.0f);
    // The columns are the ellipsoid's three axes at full length, followed by its centre. Standing
    // at height 1.7 it is 0.442 wide, 0.476 + 0.374 = 0.85 long and 0.323 deep.
    local[0] = Vector4(side * (2.0f * kTorsoHalfWidth * h), 0.0f);
    local[1] = Vector4(up * (length + 2.0f * kTorsoOverhang * h), 0.0f);
    local[2] = Vector4(front * (2.0f * kTorsoHalfDepth * h), 0.0f);
    local[3] = Vector4(0.5f * (pose.pelvis + pose.chest), 1.0f);
    AddShape(primitives, MeshShape::Sphere, model * local, color);
}

// A rounded shoe under each foot, its toe forward.
void AddShoes(const StickPose& pose, const Matrix4& model, float h, PrimitiveList& primitives) {
    for (const Vector3& foot : {pose.footLeft, pose.footRight}) {
        // The lift of 0.03 is half the shoe's height of 0.06, so the sole rests at the level of
        // the foot joint. The forward shift makes the toe reach further than the heel.
        Matrix4 shoe = glm::translate(model, foot + Vector3(0.0f, 0.03f * h, 0.035f * h));
        AddShape(primitives, MeshShape::Sphere, glm::scale(shoe, Vector3(0.1f * h, 0.06f * h, 0.16f * h)),
                 kShoeColor);
    }
}

}  // namespace

void AppendStickFigure(const StickFigure& figure, const Matrix4& model, PrimitiveList& primitives) {
    // The floor keeps a zero or negative height from collapsing or inverting the body. From here
    // on use h, not figure.height, or the parts would stop matching the pose.
    const float h = std::max(0.1f, figure.height);
    const StickPose pose = PoseStickFigure(figure.state, h);
    auto world = [&model](const Vector3& local) { return Vector3(model * Vector4(local, 1.0f)); };
    // Radii do not pass through the matrix, so they need the model's scale separately. It is read
    // from the x axis alone and so presumes a uniform scale.
    const float scale = glm::length(Vector3(model[0]));
    const float arm = kArmRadius * h * scale;
    const float leg = kLegRadius * h * scale;
    const Color& body = figure.bodyColor;
    AddTorso(pose, model, h, body, primitives);
    const Color limbs = Darker(body, 0.82f);
    // The upper limb's cap already rounds the elbow and knee, and the hand's ball covers the wrist,
    // so the lower limbs leave those caps out: a crowd is mostly such small spheres.
    AddRod(primitives, world(pose.shoulderLeft), world(pose.elbowLeft), arm, body);
    AddRod(primitives, world(pose.elbowLeft), world(pose.handLeft), arm, body, false, false);
    AddRod(primitives, world(pose.shoulderRight), world(pose.elbowRight), arm, body);
    AddRod(primitives, world(pose.elbowRight), world(pose.handRight), arm, body, false, false);
    AddRod(primitives, world(pose.hipLeft), world(pose.kneeLeft), leg, limbs);
    // The shin keeps its cap at the foot: the shoe is only 0.03 of the height in half thickness
    // against a leg radius of 0.066, too flat to cover the end.
    AddRod(primitives, world(pose.kneeLeft), world(pose.footLeft), leg, limbs, false, true);
    AddRod(primitives, world(pose.hipRight), world(pose.kneeRight), leg, limbs);
    AddRod(primitives, world(pose.kneeRight), world(pose.footRight), leg, limbs, false, true);
    AddSphere(primitives, world(pose.handLeft), kHandRadius * h * scale, figure.headColor);
    AddSphere(primitives, world(pose.handRight), kHandRadius * h * scale, figure.headColor);
    AddShoes(pose, model, h, primitives);

    // Stays in the figure's own units, since the eye and accessory offsets built from it go
    // through the model matrix later.
    const float headRadius = kHeadRadius * h;
    AddSphere(primitives, world(pose.head), headRadius * scale, figure.headColor);
    // Two dark eyes on the face's front make the facing readable from far away.
    for (float side : {-1.0f, 1.0f}) {
        // The offset is about 0.97 head radii long, so an eye's centre lies just under the skin
        // and its front bulges out to roughly 1.13 radii.
        const Vector3 eye =
            pose.head + Vector3(side * headRadius * 0.38f, headRadius * 0.15f, headRadius * 0.88f);
        AddSphere(primitives, world(eye), headRadius * 0.16f * scale, Color::FromHex(0x2B2233FF));
    }
    AddAccessory(figure, model, pose, h, headRadius, primitives);

    const Vector3 ground = world(Vector3(0.0f));
    const Vector3 feet = world((pose.footLeft + pose.footRight) * 0.5f);
    // The lower foot decides, so raising one foot alone adds no lift. At the top of a jump both
    // feet are 0.22 + 0.08 = 0.3 of the height up, or 0.51 for a figure of 1.7.
    const float lift = std::max(0.0f, std::min(pose.footLeft.y, pose.footRight.y));
    primitives.push_back(ShadowPrimitive{feet, 0.26f * h * scale, lift * scale, ground.y});
}

void AppendStickFigures(const Scene& scene, PrimitiveList& primitives) {
    for (const StickFigure* figure : scene.Active<StickFigure>()) {
        // The pose is drawn from the state as it stands; nothing here advances it.
        AppendStickFigure(*figure, figure->transform().localToWorldMatrix(), primitives);
    }
}

}  // namespace soiree
