#pragma once
// A top view of what navigation built, for a person to look at: the mesh polygons (green, with
// their edges), the obstacle footprints (red), and every agent (yellow disc of its radius,
// grey when off the mesh) with a line to its destination. x runs right and z
// up the image.
#include <string>

#include "platform/scene.h"

namespace soiree {

// Largest image side in pixels; a bigger view is drawn at a smaller scale.
constexpr int kMaxDebugImageSide = 4096;

// Writes the view of `scene`'s NavigationWorld as a PNG file at `filePath`, `pixelsPerUnit` to
// a unit. Returns an empty string on success, else what went wrong (no navigation world, no
// mesh built, the file could not be written). Not during a frame of the scene.
std::string WriteNavigationDebugPng(const Scene& scene, const std::string& filePath,
                                    float pixelsPerUnit = 20.0f);

}  // namespace soiree
