#pragma once
// The game in a browser page: the canvas and its WebGL 2 context, the loading scene and then the
// main scene, one game frame per animation frame of the page, drawn by the desktop's renderers.
// The progress is saved as on the desktop (every few seconds, on purchases, on pause and at quit),
// and also when the page is hidden (pause) or loses focus, and at its unload (quit).
//
// Ownership: one WebApp lives for the page's lifetime (the browser calls into it from its event
// callbacks and animation frames). Main thread only.
#include <memory>
#include <string>

#include "app/window/frame_painter.h"
#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_renderer.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_input.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "platform/scene_loading.h"
#include "platform/store.h"

namespace soiree {

class LoadingScreen;

// The longest game time one frame advances: after the page was hidden (no animation frames), the
// game goes on from where it was instead of jumping minutes ahead.
inline constexpr double kLongestWebFrameSeconds = 0.25;

class WebApp {
public:
    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Opens the canvas, the renderers and the loading scene, and listens to the page. Returns
    // false and sets `error` naming what failed.
    bool Start(std::string& error);
    // One animation frame. Returns false once the game cannot go on (`error()` says why).
    bool Frame();
    const std::string& error() const { return _error; }

    // The page was hidden or shown again: the game pauses, and its pause saves the progress.
    void PageHidden(bool hidden);
    // The page lost focus: held input lets go and the progress is saved.
    void PageBlurred();
    // The page unloads: the game quits as when the desktop window closes (and saves).
    void PageUnloading();

    // What a test may read: frame, scene, coins, the avatar's position, the canvas and safe area.
    std::string StateJson();

private:
    Scene& shownScene();
    // Lets go of every held touch, button and key now.
    void ReleaseInput();
    // Boots the main scene behind the loading scene; the loader's step.
    std::string BootMainScene();

    std::unique_ptr<web::WebCanvas> _canvas;
    web::CanvasSize _canvasSize;
    gl::GlRenderer _renderer;
    UiRenderer _ui;
    std::unique_ptr<web::WebAudio> _audio;
    web::WebInput _input;
    FramePainter _painter;
    SceneLoader _sceneLoader;
    GameContent _content;
    std::unique_ptr<KeyValueStore> _store;
    std::unique_ptr<LoadingScreen> _loading;
    std::unique_ptr<GameSession> _booted;   // behind the loading scene until its activation
    std::unique_ptr<GameSession> _session;  // shown
    double _lastFrameAt = -1.0;
    long long _frames = 0;
    bool _paused = false;
    bool _quit = false;
    std::string _error;
};

}  // namespace soiree
