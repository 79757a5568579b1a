#pragma once
// The game in a browser page: the canvas and its WebGL 2 context, the loading scene and then the
// main scene, one game frame per animation frame of the page, drawn by the desktop's renderers:
// the world at the world's drawing size into an offscreen target stretched over the canvas, the
// UI over it at the canvas's full resolution.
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
#include "backends/web/world_target.h"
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
    // Where the last frame's main-thread time went, in ms, for the frame measurement.
    std::string FrameSplitJson() const;

private:
    Scene& shownScene();
    // Lets go of every held touch, button and key now.
    void ReleaseInput();
    // Makes the renderers and their GL objects on the canvas's context, anew after a lost one.
    bool MakeRenderers(std::string& error);
    // Boots the main scene behind the loading scene; the loader's step.
    std::string BootMainScene();

    // The last frame's parts in ms: reading the page (the canvas's size, the safe area, the input
    // queued since the last frame), the game's update (scene, sound, loader), building the
    // frame (posing, the draw batch, the UI's layout into draw commands), and issuing the world's
    // and the UI's GL calls (which include any wait for the browser's GPU process).
    struct FrameSplit {
        double page = 0.0;
        double update = 0.0;
        double build = 0.0;
        double world = 0.0;
        double ui = 0.0;
    };

    std::unique_ptr<web::WebCanvas> _canvas;
    web::CanvasSize _canvasSize;
    web::SafeInsets _insets;  // the page's, as read at the last change of the canvas's size
    std::unique_ptr<web::WorldTarget> _worldTarget;
    std::unique_ptr<gl::GlRenderer> _renderer;
    std::unique_ptr<UiRenderer> _ui;
    std::unique_ptr<web::WebAudio> _audio;
    web::WebInput _input;
    FramePainter _painter;
    SceneLoader _sceneLoader;
    GameContent _content;
    std::unique_ptr<KeyValueStore> _store;
    std::unique_ptr<LoadingScreen> _loading;
    std::unique_ptr<GameSession> _booted;   // behind the loading scene until its activation
    std::unique_ptr<GameSession> _session;  // shown
    FrameSplit _split;
    double _lastFrameAt = -1.0;
    long long _frames = 0;
    bool _paused = false;
    bool _quit = false;
    std::string _error;
};

}  // namespace soiree
