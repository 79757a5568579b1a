#pragma once
// What the window does differently on a software rasteriser, told from a GPU by the GL_RENDERER
// text of its context: there a multisampled drawable costs about twice the frame (on a GPU its
// resolve is nearly free), and the rasteriser's per-frame blocks are kept off the heap.
#include <string_view>

namespace soiree::sdl {

// True when `glRenderer` names a renderer that draws on the CPU (Mesa's llvmpipe and softpipe,
// SwiftShader, Microsoft's basic renderer).
bool IsSoftwareRenderer(std::string_view glRenderer);

// From now on, blocks of 64 KiB and more that the heap's free room cannot serve get mappings of
// their own, given back when freed, instead of growing the heap. A software rasteriser bins every
// frame into some sixty blocks just over 64 KiB and frees them at its end; stacked onto the heap
// they leave holes among what the game allocates meanwhile, and in a full house the heap grew by
// over 30 MiB that way. The price is a fresh mapping for each such block. Does nothing off glibc.
void MapLargeBlocksApart();

}  // namespace soiree::sdl
