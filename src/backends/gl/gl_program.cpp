/*
 * Compiles a vertex and a fragment shader and links them into one program, reporting failure as a
 * zero name with the text in `error`. Compile handles one stage and deletes its shader when that
 * fails; BuildProgram runs it twice, stops at the first failure and deletes what it had made, so a
 * caller that gets 0 has no GL object to free.
 */
#include "backends/gl/gl_program.h"

#include "backends/gl/gl_api.h"

namespace soiree::gl {
namespace {

std::string Prefixed(std::string_view what, const char* message) {
    return what.empty() ? std::string(message) : std::string(what) + " " + message;
}

GLuint Compile(GLenum kind, std::span<const char* const> sources, std::string_view what, std::string& error) {
    GLuint shader = glCreateShader(kind);
    // Null lengths make GL read each piece up to its terminating zero.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error =
        Prefixed(what, kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader did not compile: " + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

unsigned int BuildProgram(std::span<const char* const> vertexSources,
                          std::span<const char* const> fragmentSources, std::string_view what,
                          std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSources, what, error);
    if (vertex == 0)
        return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSources, what, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked here and goes with its program, so both outcomes of the
    // link are covered.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    error = Prefixed(what, "shader program did not link: ") + log;
    glDeleteProgram(program);
    return 0;
}

}  // namespace soiree::gl
