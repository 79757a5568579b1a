#pragma once
// What the window draws: shaded primitives placed in the scene (MeshRenderer), and primitives that
// game code builds each frame for looks it poses itself (PrimitiveList). The core only describes
// the look; the window reads it every frame and draws it, so headless runs carry it at no cost.
//
// Ownership: MeshRenderer belongs to its game object like any other component. A PrimitiveList
// is a plain value owned by whoever fills it; its entries hold no references. Main thread only.
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane };

// The detail an opaque box or plane shows over its colour, worked out where it is drawn: boards
// and tiles indoors, slabs, asphalt and grass outside, plaster that shades towards its foot on
// walls. Plain shows the colour alone; shapes other than boxes and planes are always plain.
enum class Surface { Plain, Planks, Tiles, Paving, Asphalt, Grass, Plaster };

// A lit, shaded primitive centred on its object. `size` is the extent along the object's local x,
// y and z before the transform's scale: a box's edges, a cylinder's or capsule's diameter (x, z)
// and full height (y), a sphere's diameters, a plane's width (x) and depth (z) lying flat at y = 0.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Vector3 size{1.0f};
    Vector3 offset{0.0f};  // local shift of the shape's centre from the object's origin
    Color color;
    bool castsShadow = true;  // a soft blob on the floor under it
    Surface surface = Surface::Plain;
};

// Primitives in world space. A shape is of unit size (box edges 1, cylinder, capsule and sphere
// diameter 1, plane 1 x 1) placed by `model`.
struct ShapePrimitive {
    MeshShape shape = MeshShape::Box;
    Matrix4 model{1.0f};
    Color color;
};
// A rod with rounded ends from `from` to `to`, as limbs are drawn. An end whose cap would sit
// wholly inside something else drawn there (the next limb's cap, a hand) leaves it out.
struct RodPrimitive {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    float radius = 0.0f;
    Color color;
    bool capFrom = true;
    bool capTo = true;
};
struct SpherePrimitive {
    Vector3 centre{0.0f};
    float radius = 0.0f;
    Color color;
};
// A soft round shadow on the floor plane y = `floorY` under `centre`. It fades as its caster rises
// `casterLift` metres above the floor, the same way MeshRenderer shadows do.
struct ShadowPrimitive {
    Vector3 centre{0.0f};
    float radius = 0.0f;
    float casterLift = 0.0f;
    float floorY = 0.0f;
};
using Primitive = std::variant<ShapePrimitive, RodPrimitive, SpherePrimitive, ShadowPrimitive>;
// One frame's code-built looks, drawn in list order after the scene's MeshRenderers.
using PrimitiveList = std::vector<Primitive>;

}  // namespace soiree
