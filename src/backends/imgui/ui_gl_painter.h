#pragma once
// Draws ImGui's draw data on the current GL context with a program and buffers of its own, made
// once. It sets every GL state it needs rather than reading the old state back to restore it: in a
// browser each such read is a round trip to the GPU process, which first finishes all the drawing
// queued before it, so one read a frame made the page's main thread wait out the whole 3D pass.
// After a draw, blending, the scissor, depth and stencil tests are off and no program, vertex
// array or texture is bound.
//
// Ownership: owns its GL objects and frees them in its destructor; create and destroy it while
// the GL context it draws on is current. Main thread only.
#include <cstddef>
#include <string>

struct ImDrawData;

namespace soiree {

class UiGlPainter {
public:
    UiGlPainter() = default;
    ~UiGlPainter();
    UiGlPainter(const UiGlPainter&) = delete;
    UiGlPainter& operator=(const UiGlPainter&) = delete;

    // Compiles the program and makes the buffers. Returns false and sets `error` (with the GL
    // compiler's log) when the context cannot run them.
    bool Initialize(std::string& error);

    // Draws `data` (its display covering the drawable) on the `width` x `height` pixel drawable.
    void Draw(const ImDrawData& data, int width, int height);

private:
    unsigned int _program = 0;
    int _projectionLocation = -1;
    int _textureLocation = -1;
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    size_t _vertexCapacity = 0;  // bytes the buffers hold
    size_t _indexCapacity = 0;
};

}  // namespace soiree
