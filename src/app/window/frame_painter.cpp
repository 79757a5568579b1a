/*
 * Gathers one frame on the CPU and leaves it in members that the draw calls read later. Build
 * poses the figures, then paints them and the scene into one batch through the same camera view.
 * Overlay may follow it to extend the UI commands.
 */
#include "app/window/frame_painter.h"

#include "backends/gl/scene_painter.h"
#include "platform/cameras.h"
#include "presentation/stick_figure.h"
#include "presentation/stick_figure_look.h"

namespace soiree {

gl::CameraView ViewOf(const Scene& scene) {
    gl::CameraView view;
    if (const Camera* camera = scene.FirstActive<Camera>()) {
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.position = camera->transform().position();
        view.right = camera->transform().right();
        view.up = camera->transform().up();
    }
    return view;
}

void FramePainter::Build(Scene& scene, int pixelHeight) {
    // Posing comes first because the primitives are made from the figures' current pose.
    UpdateStickFigures(scene);
    _figures.clear();
    AppendStickFigures(scene, _figures);
    _view = ViewOf(scene);
    const Camera* camera = scene.FirstActive<Camera>();
    _background = camera != nullptr ? camera->backgroundColor : kDefaultBackgroundColor;
    _batch.Clear();
    // The second argument is pixels per world unit at distance one: a projection entry of 2 at 960
    // pixels gives 960.
    _batch.SetDetailView(_view.position, _view.projection[1][1] * 0.5f * static_cast<float>(pixelHeight));
    gl::PaintScene(scene, _batch, _view.right, _view.up);
    gl::PaintPrimitives(_figures, _batch);
    _uiCommands = &_uiDrawList.Build(scene);
}

void FramePainter::Overlay(const std::vector<ui_draw::UiCommand>& overlay) {
    // A second overlay before the next Build is appended to the first; copying again would assign
    // the list from itself.
    if (_uiCommands != &_overlaid) {
        if (_uiCommands != nullptr)
            _overlaid.assign(_uiCommands->begin(), _uiCommands->end());
        else
            _overlaid.clear();
    }
    _overlaid.insert(_overlaid.end(), overlay.begin(), overlay.end());
    _uiCommands = &_overlaid;
}

}  // namespace soiree
