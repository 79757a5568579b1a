#pragma once
// What the window draws each frame: the stick figures posed and turned into primitives, the scene
// and the figures painted into a draw batch seen from the scene camera, and the UI draw list. The
// CPU side (Build) needs no GL context, so benchmarks and tests build frames exactly as the window
// does; Draw hands them to the renderers.
//
// Ownership: the painter owns its batch and lists and keeps their capacity from frame to frame.
// Main thread only.
#include <vector>

#include "backends/gl/draw_batch.h"
#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_draw_list.h"
#include "backends/imgui/ui_renderer.h"
#include "platform/color.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace soiree {

// The scene camera's view (an identity view when the scene has no enabled camera).
gl::CameraView ViewOf(const Scene& scene);

class FramePainter {
public:
    // Builds the frame of `scene` for a drawable `pixelHeight` pixels tall (it picks the mesh detail).
    void Build(Scene& scene, int pixelHeight);
    // Puts `overlay` over the UI of the frame last built, until the next Build.
    void Overlay(const std::vector<ui_draw::UiCommand>& overlay);
    // Draws the frame last built on the scene camera's background colour. (Inline, so programs that
    // only build frames need no renderer.)
    void Draw(gl::GlRenderer& renderer, UiRenderer& ui, int width, int height) const {
        DrawWorld(renderer, width, height);
        DrawUi(ui, width, height);
    }
    // The two halves of Draw, for a caller that times them apart.
    void DrawWorld(gl::GlRenderer& renderer, int width, int height) const {
        renderer.Draw(_batch, _view, width, height, _background);
    }
    void DrawUi(UiRenderer& ui, int width, int height) const {
        if (_uiCommands != nullptr)
            ui.Draw(*_uiCommands, width, height);
    }

    const gl::DrawBatch& batch() const { return _batch; }
    const std::vector<ui_draw::UiCommand>& uiCommands() const { return *_uiCommands; }

private:
    gl::DrawBatch _batch;
    PrimitiveList _figures;
    ui_draw::UiDrawListBuilder _uiDrawList;
    gl::CameraView _view;
    Color _background;
    std::vector<ui_draw::UiCommand> _overlaid;  // the UI with an overlay over it
    const std::vector<ui_draw::UiCommand>* _uiCommands = nullptr;
};

}  // namespace soiree
