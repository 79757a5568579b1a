#include "backends/gl/gl_renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstddef>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

namespace soiree::gl {

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aExtra;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vExtra;
out vec3 vWorld;
void main() {
    vNormal = aNormal;
    vColor = aColor;
    vExtra = aExtra;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Warm key light from above and behind the camera, a cool-warm hemisphere fill and a soft rim, so
// saturated furniture and characters read clearly from a high camera without real shadows.
const char* const kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vExtra;
in vec3 vWorld;
uniform vec3 uCamera;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    if (vExtra.z > 1.5) {
        float d = length(vExtra.xy);
        float a = vColor.a * (1.0 - smoothstep(0.2, 1.0, d));
        fragColor = vec4(vColor.rgb, a);
        return;
    }
    if (vExtra.z > 0.5) {
        float d = length(vExtra.xy);
        float a = vColor.a * (1.0 - smoothstep(0.15, 1.0, d));
        fragColor = vec4(vColor.rgb, a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    float diffuse = max(dot(n, uLight), 0.0);
    float hemisphere = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.50, 0.45, 0.55), vec3(0.95, 0.93, 1.0), hemisphere);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    vec3 halfway = normalize(uLight + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), 32.0) * 0.12;
    vec3 lit = vColor.rgb * (ambient * 0.55 + vec3(1.0, 0.96, 0.9) * diffuse * 0.6) + vec3(rim + specular);
    fragColor = vec4(lit, vColor.a);
}
)";

bool Compile(GLenum kind, const char* source, GLuint& shader, std::string& error) {
    shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader did not compile: " + log;
    glDeleteShader(shader);
    shader = 0;
    return false;
}

void DescribeVertex() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
}

}  // namespace

GlRenderer::~GlRenderer() {
    if (_program != 0) glDeleteProgram(_program);
    if (_vertexArrays[0] != 0) {
        glDeleteVertexArrays(2, _vertexArrays);
        glDeleteBuffers(2, _vertexBuffers);
        glDeleteBuffers(2, _indexBuffers);
    }
}

bool GlRenderer::Initialize(std::string& error) {
    GLuint vertex = 0, fragment = 0;
    if (!Compile(GL_VERTEX_SHADER, kVertexShader, vertex, error)) return false;
    if (!Compile(GL_FRAGMENT_SHADER, kFragmentShader, fragment, error)) {
        glDeleteShader(vertex);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof(log), nullptr, log);
        error = std::string("shader program did not link: ") + log;
        return false;
    }
    _viewProjectionLocation = glGetUniformLocation(_program, "uViewProjection");
    _cameraLocation = glGetUniformLocation(_program, "uCamera");
    _lightLocation = glGetUniformLocation(_program, "uLight");

    glGenVertexArrays(2, _vertexArrays);
    glGenBuffers(2, _vertexBuffers);
    glGenBuffers(2, _indexBuffers);
    for (int i = 0; i < 2; ++i) {
        glBindVertexArray(_vertexArrays[i]);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffers[i]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffers[i]);
        DescribeVertex();
    }
    glBindVertexArray(0);
    return true;
}

void GlRenderer::Upload(const Mesh& mesh, uint32_t vertexArray, uint32_t vertexBuffer, uint32_t indexBuffer) {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STREAM_DRAW);
}

void GlRenderer::Draw(const DrawBatch& batch, const CameraView& camera, int width, int height,
                      const Color& background) {
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);

    glUseProgram(_program);
    const Matrix4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(_viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_cameraLocation, 1, glm::value_ptr(camera.position));
    const Vector3 light = glm::normalize(Vector3(-0.35f, 1.0f, -0.45f));
    glUniform3fv(_lightLocation, 1, glm::value_ptr(light));

    const Mesh* passes[2] = {&batch.opaque(), &batch.translucent()};
    for (int i = 0; i < 2; ++i) {
        const Mesh& mesh = *passes[i];
        if (mesh.Empty()) continue;
        Upload(mesh, _vertexArrays[i], _vertexBuffers[i], _indexBuffers[i]);
        if (i == 1) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    // The drawable's alpha says nothing about the picture; a screenshot is opaque.
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "screenshot " + path + ": no picture to write";
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "screenshot " + path + ": the file could not be written";
        return false;
    }
    return true;
}

}  // namespace soiree::gl
