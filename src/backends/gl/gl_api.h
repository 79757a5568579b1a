#pragma once
// The OpenGL entry points and the shader language header of the context the game draws with:
// OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in the browser, where
// every shader also needs default precisions. The shaders themselves are the same for both.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define SOIREE_OPENGL_ES 1
#else
#include <epoxy/gl.h>
#define SOIREE_OPENGL_ES 0
#endif

namespace soiree::gl {

#if SOIREE_OPENGL_ES
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace soiree::gl
