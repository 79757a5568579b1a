/*
 * Uploads a frame of ImGui geometry and replays its draw commands through one shader program.
 * Initialize has to succeed before Draw, since Draw relies on the program, the uniform locations
 * and the vertex array it leaves behind. Draw walks the lists twice: first it copies them back to
 * back into the two buffers, then it issues the commands, repeating the same running offsets to
 * find each list again. Buffer capacities carry over between frames, so storage is replaced only
 * when a frame outgrows it.
 */
#include "backends/imgui/ui_gl_painter.h"

#include <imgui.h>

#include <cstdint>

#include "backends/gl/gl_api.h"
#include "backends/gl/gl_program.h"

namespace soiree {

namespace {

const char* const kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// These slots must equal the layout locations in the vertex shader, as nothing looks the
// attributes up by name.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kUvSlot = 1;
constexpr GLuint kColorSlot = 2;
// ImGui lets a build choose its index type, so the GL type follows its size.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// Points the vertex attributes at the ImDrawVert `first` vertices into the bound vertex buffer:
// WebGL 2 has no base vertex, so each draw list (and each part of a long one) is reached this way.
void PointVertices(size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    // With a buffer bound the attribute pointer is a byte offset: at 20 bytes a vertex, `first` =
    // 100 gives 2000.
    const size_t base = first * sizeof(ImDrawVert);
    glVertexAttribPointer(kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(kUvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1, as the shader expects.
    glVertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
}

// Gives the bound `target` buffer room for `bytes`, growing it by half again when too small. The
// storage is kept from frame to frame and overwritten: a fresh one each frame cost Mesa's software
// renderer about 9 MiB of blocks still held for frames in flight, and the browser copies an
// upload into a buffer in use without waiting.
void Reserve(GLenum target, size_t bytes, size_t& capacity) {
    if (bytes <= capacity)
        return;
    // A request for 1000 bytes on an empty buffer reserves 1500, so a later 1400 fits without
    // reallocating.
    capacity = bytes + bytes / 2;
    // This discards the old contents, so it has to come before the frame's first upload.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace

UiGlPainter::~UiGlPainter() {
    if (_program != 0)
        glDeleteProgram(_program);
    // The buffers are made together with the vertex array, so this one test covers all three.
    if (_vertexArray != 0) {
        glDeleteVertexArrays(1, &_vertexArray);
        const GLuint buffers[2] = {_vertexBuffer, _indexBuffer};
        glDeleteBuffers(2, buffers);
    }
}

bool UiGlPainter::Initialize(std::string& error) {
    const char* const vertexSources[] = {gl::kShaderHeader, kVertexShader};
    const char* const fragmentSources[] = {gl::kShaderHeader, kFragmentShader};
    _program = gl::BuildProgram(vertexSources, fragmentSources, "UI", error);
    if (_program == 0)
        return false;
    _projectionLocation = glGetUniformLocation(_program, "uProjection");
    _textureLocation = glGetUniformLocation(_program, "uTexture");

    glGenVertexArrays(1, &_vertexArray);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    _vertexBuffer = buffers[0];
    _indexBuffer = buffers[1];
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array records this binding and the enabled slots, but not the GL_ARRAY_BUFFER
    // binding, which Draw therefore sets again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    for (GLuint slot : {kPositionSlot, kUvSlot, kColorSlot}) glEnableVertexAttribArray(slot);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void UiGlPainter::Draw(const ImDrawData& data, int width, int height) {
    if (width <= 0 || height <= 0 || data.TotalIdxCount == 0)
        return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour uses straight alpha. Alpha has its own factors so that an opaque target stays opaque:
    // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);

    // Pixels with the origin at the top left, as ImGui lays them out, to clip space.
    const float left = data.DisplayPos.x, right = data.DisplayPos.x + data.DisplaySize.x;
    const float top = data.DisplayPos.y, bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Each inner brace is a column. For an 800 x 600 display at the origin, x 0..800 maps to -1..1
    // and y 0..600 to 1..-1.
    const float projection[4][4] = {
        {2.0f / (right - left), 0.0f, 0.0f, 0.0f},
        {0.0f, 2.0f / (top - bottom), 0.0f, 0.0f},
        {0.0f, 0.0f, -1.0f, 0.0f},
        {(right + left) / (left - right), (top + bottom) / (bottom - top), 0.0f, 1.0f},
    };
    glUseProgram(_program);
    glUniformMatrix4fv(_projectionLocation, 1, GL_FALSE, &projection[0][0]);
    // Sets a uniform of the program in use, so it must follow glUseProgram.
    glUniform1i(_textureLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);

    // Every list goes into the two buffers one after another, in one upload each.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    Reserve(GL_ARRAY_BUFFER, static_cast<size_t>(data.TotalVtxCount) * sizeof(ImDrawVert), _vertexCapacity);
    // Reaches the index buffer through the vertex array bound above.
    Reserve(GL_ELEMENT_ARRAY_BUFFER, static_cast<size_t>(data.TotalIdxCount) * sizeof(ImDrawIdx),
            _indexCapacity);
    size_t firstVertex = 0, firstIndex = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstVertex * sizeof(ImDrawVert)),
                        static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                        list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(firstIndex * sizeof(ImDrawIdx)),
                        static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                        list.IdxBuffer.Data);
        firstVertex += static_cast<size_t>(list.VtxBuffer.Size);
        firstIndex += static_cast<size_t>(list.IdxBuffer.Size);
    }

    firstVertex = 0;
    firstIndex = 0;
    GLuint boundTexture = 0;
    // No real base equals SIZE_MAX, so the first command drawn always sets the pointers.
    size_t pointedAt = SIZE_MAX;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // ClipRect holds left, top, right and bottom in display coordinates, used as pixels
            // without scaling. On a 600-pixel-high drawable, 100 to 150 from the top becomes a
            // scissor at y 450, 50 high.
            const float clipLeft = command.ClipRect.x - left, clipTop = command.ClipRect.y - top;
            const float clipRight = command.ClipRect.z - left, clipBottom = command.ClipRect.w - top;
            // Empty clips are dropped here because glScissor rejects a negative size.
            if (command.ElemCount == 0 || clipRight <= clipLeft || clipBottom <= clipTop)
                continue;
            // GL's scissor counts from the bottom.
            glScissor(static_cast<GLint>(clipLeft),
                      static_cast<GLint>(static_cast<float>(height) - clipBottom),
                      static_cast<GLsizei>(clipRight - clipLeft), static_cast<GLsizei>(clipBottom - clipTop));
            const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID()));
            if (texture != boundTexture) {
                boundTexture = texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            // Indices count from the list's start plus VtxOffset, which lets 16-bit indices serve
            // a list of more than 65536 vertices. Commands sharing a base skip the repeated setup.
            if (const size_t base = firstVertex + command.VtxOffset; base != pointedAt) {
                pointedAt = base;
                PointVertices(base);
            }
            // The last argument is a byte offset into the index buffer: (300 + 60) two-byte
            // indices give 720.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), kIndexType,
                           reinterpret_cast<void*>((firstIndex + command.IdxOffset) * sizeof(ImDrawIdx)));
        }
        // Advances by whole lists, even when commands were skipped, to stay in step with the
        // upload.
        firstVertex += static_cast<size_t>(list.VtxBuffer.Size);
        firstIndex += static_cast<size_t>(list.IdxBuffer.Size);
    }

    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Unbound so that later index buffer bindings elsewhere cannot alter this vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

}  // namespace soiree
