#pragma once
// Draws a frame's DrawBatch with OpenGL 3.3 core: the unit meshes sit in GPU buffers from
// Initialize on; each frame uploads the batch's instances in one buffer and draws every list with
// one instanced call, lit opaque lists first (their back faces culled), then shadows, translucent
// shapes and particles blended on top without writing depth. Shapes a few pixels across are lit
// per vertex by a second program; everything else per pixel. Also reads the finished frame back for
// screenshots.
//
// Ownership: the renderer owns its GL objects and frees them in its destructor; it must be created
// and destroyed while the window's GL context is current. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/gl/draw_batch.h"
#include "platform/color.h"
#include "platform/math.h"

namespace soiree::gl {

// The eye the frame is drawn from.
struct CameraView {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};  // world directions of the screen's x and y, for billboards
    Vector3 up{0.0f, 1.0f, 0.0f};
};

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers. Returns false and sets `error` (with the GL
    // compiler's log) when the context cannot run them.
    bool Initialize(std::string& error);

    // Clears the `width` x `height` drawable to `background` and draws `batch` from `camera`.
    void Draw(const DrawBatch& batch, const CameraView& camera, int width, int height,
              const Color& background);

    // The current back buffer as tightly packed RGBA rows, top row first.
    static std::vector<uint8_t> ReadPixels(int width, int height);

private:
    // Where a unit mesh's indices sit in the shared index buffer.
    struct MeshRange {
        size_t indexOffset = 0;  // in bytes
        int indexCount = 0;
    };

    // A linked shader program and where its uniforms sit.
    struct Program {
        uint32_t id = 0;
        int viewProjectionLocation = -1;
        int cameraLocation = -1;
        int lightLocation = -1;
        int shadingLocation = -1;  // -1 in the vertex-lit program, which has one shading

        // Compiles and links the pixel-lit or the vertex-lit variant; false with the log in `error`.
        bool Build(bool vertexLit, std::string& error);
    };

    void UploadInstances(const DrawBatch& batch);

    Program _pixelLit;
    Program _vertexLit;
    uint32_t _vertexArray = 0;
    uint32_t _meshVertexBuffer = 0;
    uint32_t _meshIndexBuffer = 0;
    uint32_t _instanceBuffer = 0;
    MeshRange _meshRanges[kUnitShapeCount];
};

// Lets the GL driver free what it keeps only for compiling shaders (Mesa's library of built-in
// functions, some 6 MiB), once every renderer in the context has built its programs. Built programs
// keep working, and a later compile still succeeds; it only has to build that library again.
void ReleaseShaderCompiler();

// Writes RGBA rows (top first) as a PNG file. Returns false and sets `error` when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace soiree::gl
