#pragma once
// Soft shadows on the floor: a dark, blurred ellipse under each shadow-casting MeshRenderer, sized
// and turned from the footprint its shape covers on the floor, and fading as the caster rises.
// Stick figures bring their own shadow as a primitive and fade it the same way. The shadows are
// drawn into the floor's depth just above it, so what stands on them always covers them.
//
// Ownership: writes only the caller's batch. Main thread only.
#include "backends/gl/draw_batch.h"
#include "platform/render.h"

namespace soiree::gl {

// A blob's opacity under a caster whose bottom is `casterLift` metres above the floor: full on the
// floor, gone at a few metres.
float ShadowOpacity(float casterLift);

// The shadow of `renderer` on the floor y = 0, its shape placed by `placed` (the object's
// transform with the renderer's offset, before the shape's size). Nothing for a renderer that
// casts none, for planes and for shapes below the floor.
void AppendMeshShadow(const MeshRenderer& renderer, const Matrix4& placed, DrawBatch& batch);

}  // namespace soiree::gl
