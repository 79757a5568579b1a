#pragma once
// Tells a software rasteriser from a GPU by the GL_RENDERER text of its context: on a software one a
// multisampled drawable costs about twice the frame, on a GPU its resolve is nearly free.
#include <string_view>

namespace soiree::sdl {

// True when `glRenderer` names a renderer that draws on the CPU (Mesa's llvmpipe and softpipe,
// SwiftShader, Microsoft's basic renderer).
bool IsSoftwareRenderer(std::string_view glRenderer);

}  // namespace soiree::sdl
