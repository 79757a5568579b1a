#pragma once
// Builds a GL program from a vertex and a fragment shader, each given as source pieces that GL
// joins in order (the shader language header first). Shared by the world's renderer and the UI's
// painter.
//
// Call with the GL context current; the shaders are deleted once linked.
#include <span>
#include <string>
#include <string_view>

namespace soiree::gl {

// The linked program's GL name, or 0 with `error` set to what failed and GL's log, prefixed by
// `what` ("UI shader program did not link: ...").
unsigned int BuildProgram(std::span<const char* const> vertexSources,
                          std::span<const char* const> fragmentSources, std::string_view what,
                          std::string& error);

}  // namespace soiree::gl
