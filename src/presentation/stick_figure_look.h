#pragma once
// How a stick figure looks: its rounded torso, posed limbs, shoes, head, eyes and accessory, and its
// floor shadow, as world-space primitives the window draws. No drawing code here, so it runs and
// is tested headless.
//
// Ownership: reads the figures, writes only the caller's list (which is not cleared). Main thread
// only; not during a scene step.
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace soiree {

class StickFigure;

// Adds one stick figure placed by `model` (feet at the origin, facing +z) to `primitives`.
void AppendStickFigure(const StickFigure& figure, const Matrix4& model, PrimitiveList& primitives);

// Adds every active, enabled StickFigure of `scene` at its object's place.
void AppendStickFigures(const Scene& scene, PrimitiveList& primitives);

}  // namespace soiree
