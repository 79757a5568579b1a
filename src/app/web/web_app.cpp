/*
 * Runs the game on a browser canvas. Start opens the canvas, renderers, content, store and loading
 * scene in that order, and registers the main scene's boot with the loader. Each Frame then
 * measures the page, delivers input, updates the scene on show, steps sound and loader, and draws
 * the world with the UI over it. The boot result waits in `_booted` until the loader's activation
 * moves it to `_session`, and from then on shownScene and the page callbacks address the main
 * scene. Once `_quit` is set by the unload, Frame and the callbacks do nothing more.
 */
#include "app/web/web_app.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/shared/headless_systems.h"
#include "app/shared/loading_screen.h"
#include "app/shared/save_notice.h"
#include "backends/web/web_store.h"
#include "backends/web/web_vibration.h"
#include "frame/game_manager.h"
#include "platform/audio.h"
#include "platform/cameras.h"
#include "platform/ui.h"
#include "platform/ui_event_system.h"
#include "platform/ui_screen.h"
#include "player/player.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {

namespace {

// Where the UI element at `path` is on the page, in CSS pixels from the top left, for a test to
// touch it; null when it is missing or hidden.
nlohmann::json PageRectOf(Scene& scene, std::string_view path, const web::CanvasSize& canvas) {
    const GameObject* element = scene.FindByPath(path);
    const RectTransform* rect = element != nullptr ? element->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !element->activeInHierarchy())
        return nullptr;
    // The rect is in canvas pixels with y counted from the bottom, while the page counts from the
    // top, so the top edge is what remains above the element. On a canvas 1200 pixels high with 2
    // pixels per CSS pixel, an element at y 100 and 50 high gets (1200 - 100 - 50) / 2 = 525.
    const Rect pixels = rect->ScreenRect();
    const double perPixel = 1.0 / canvas.pixelsPerCssPixel;
    return {{"x", pixels.x * perPixel},
            {"y", (canvas.height - pixels.y - pixels.height) * perPixel},
            {"width", pixels.width * perPixel},
            {"height", pixels.height * perPixel}};
}

// A path that leads to no object counts as not shown, so callers cannot tell missing from hidden.
bool Shown(Scene& scene, std::string_view path) {
    const GameObject* object = scene.FindByPath(path);
    return object != nullptr && object->activeInHierarchy();
}

// What a test of the first-run tutorial reads: the hint and where it stands on the page (with its
// font's size there), where its arrow stands in the house, the control lock, the dimming, whether
// the joystick is up, the TIPS popup's OK button, the edge pointer's text and the seat counter on
// the page.
nlohmann::json TutorialState(Scene& scene, const web::CanvasSize& canvas) {
    const TutorialManager* tutorial = scene.FindObjectOfType<TutorialManager>();
    if (tutorial == nullptr)
        return nullptr;
    nlohmann::json state = {{"running", tutorial->IsTutorial()},
                            {"hint", tutorial->textMeshPro ? tutorial->textMeshPro->text() : ""},
                            {"locked", Shown(scene, "UI/Canvas/Blocker")},
                            {"dimmed", Shown(scene, "UI/Canvas/TutorialOverlay")},
                            {"joystick", Shown(scene, "UI/Canvas/Joystick/Background")},
                            {"tipsOk", PageRectOf(scene, "UI/Canvas/TipsPopup/Ok", canvas)},
                            {"edgePointer", PageRectOf(scene, "UI/Canvas/EdgePointer/Body/Plate", canvas)},
                            {"seatCounter", PageRectOf(scene, "UI/Canvas/PeopleCounter", canvas)},
                            {"arrow", nullptr},
                            {"hintAt", nullptr}};
    // "arrow" and "hintAt" start as null and are filled in only while their object is active, so a
    // reader finds both keys whenever there is a tutorial.
    if (tutorial->arrow && tutorial->arrow->activeInHierarchy()) {
        const Vector3 at = tutorial->arrow->transform().position();
        state["arrow"] = {{"x", at.x}, {"z", at.z}};
    }
    const Camera* camera = scene.FindObjectOfType<Camera>();
    if (camera != nullptr && tutorial->textMeshPro &&
        tutorial->textMeshPro->gameObject().activeInHierarchy()) {
        // Projecting the hint's position and a point one up vector above it gives the screen
        // pixels per world unit at the hint's depth, which turns the font size into a size on the
        // page. If the two points are 40 pixels apart, a font size of 0.5 is 20 pixels, or 10 CSS
        // pixels at 2 pixels per CSS pixel.
        const Transform& hint = tutorial->textMeshPro->transform();
        const Vector3 at = camera->WorldToScreenPoint(hint.position());
        const Vector3 above = camera->WorldToScreenPoint(hint.position() + hint.up());
        const double perPixel = 1.0 / canvas.pixelsPerCssPixel;
        const double size = tutorial->textMeshPro->fontSize * glm::length(Vector2(above) - Vector2(at));
        // For a point that is not in front of the camera the projection means nothing on the page,
        // so "hintAt" stays null.
        if (at.z > 0.0f)
            state["hintAt"] = {
                {"x", at.x * perPixel}, {"y", (canvas.height - at.y) * perPixel}, {"size", size * perPixel}};
    }
    return state;
}

}  // namespace

// The constructor and destructor are defaulted here and not in the header, which only
// forward-declares LoadingScreen: the unique_ptr to it needs the complete type to delete it.
WebApp::WebApp() = default;
WebApp::~WebApp() = default;

bool WebApp::Start(std::string& error) {
    _canvas = web::WebCanvas::Open(error);
    if (!_canvas)
        return false;
    // The renderers create GL objects, so the canvas and its context must be open first.
    if (!MakeRenderers(error))
        return false;
    _audio = std::make_unique<web::WebAudio>();

    GameContentLoadResult content = LoadGameContent(SOIREE_CONTENT_DIR);
    if (!content.Ok()) {
        error = content.error;
        return false;
    }
    _content = std::move(*content.content);
    _store = WebStore::OpenInPage(error);
    if (!_store)
        return false;
    _loading = LoadingScreen::Open(SOIREE_CONTENT_DIR, _sceneLoader, error);
    if (!_loading) {
        error = "the loading scene cannot be loaded: " + error;
        return false;
    }
    // The boot fills `_booted` only, so the loading scene goes on showing until `show` runs.
    // `show` then sets `_session` and drops `_loading` in one call, which leaves shownScene with a
    // scene to return at every frame.
    const auto boot = [this] { return BootMainScene(); };
    const auto show = [this] {
        _session = std::move(_booted);
        _loading.reset();
        EventSystem::Of(_session->scene()).SetMultiTouchEnabled(_session->application().multiTouchEnabled);
    };
    _sceneLoader.Define("MainScene", {boot}, show);
    // Listening comes last, so a Start that fails earlier has not begun to listen to the page.
    _input.Listen();
    return true;
}

std::string WebApp::BootMainScene() {
    // The session gets a raw pointer to the store. `_store` is declared before `_booted` and
    // `_session`, so it is destroyed after them; keep that order.
    const GameRuntimeDef runtime{.store = _store.get(), .seed = 0, .hapticDevice = web::Vibrate};
    const auto installSystems = [this](Scene& scene, const GameContent& content) {
        InstallHeadlessSystems(scene, content);
        scene.AddSystem<AudioPlayback>();
        scene.AddSystem<SceneLoaderLink>(_sceneLoader);
    };
    std::string error;
    _booted = GameSession::Boot(_content, runtime, installSystems, error);
    // Only a boot reads the scene's authored parts, and the page boots once: their 2 MiB go.
    _content.sceneParts = {};
    // The returned text is the loader step's result, where empty means success, so a failure
    // without a reason still gets a message.
    if (!_booted)
        _error =
            "the main scene cannot be loaded: " + (error.empty() ? std::string("no reason given") : error);
    return _error;
}

// Called by Start and again by Frame after a lost context has been restored. On failure the
// renderers are left unusable, and both callers give up.
bool WebApp::MakeRenderers(std::string& error) {
    // The old ones go first: their GL objects belong to the context they were made on.
    _ui.reset();
    _renderer.reset();
    _worldTarget.reset();
    _worldTarget = std::make_unique<web::WorldTarget>();
    _renderer = std::make_unique<gl::GlRenderer>();
    _ui = std::make_unique<UiRenderer>();
    if (!_renderer->Initialize(error) || !_ui->Initialize(error))
        return false;
    // Comes after both Initialize calls, so that shaders they compile are done with the compiler
    // by then.
    gl::ReleaseShaderCompiler();
    return true;
}

// Needs a successful Start, since without a session it dereferences `_loading`. Do not keep the
// reference across a loader step, which may destroy that scene.
Scene& WebApp::shownScene() {
    return _session ? _session->scene() : _loading->scene();
}

// After an unload it returns false with `error()` still empty, which tells the caller to end the
// loop without showing a message.
bool WebApp::Frame() {
    if (_quit)
        return false;
    // The negative start value of `_lastFrameAt` marks the first frame, which advances by 0. Later
    // ones advance by the real time passed, up to the cap: 0.016 s stays as it is, while 3 s away
    // from the page becomes 0.25 s.
    const double now = emscripten_get_now() / 1000.0;
    const double delta = _lastFrameAt < 0.0 ? 0.0 : std::min(now - _lastFrameAt, kLongestWebFrameSeconds);
    _lastFrameAt = now;

    const double pageFrom = emscripten_get_now();
    const web::CanvasSize fitted = _canvas->Fit();
    // The safe area moves only when the phone turns, which resizes the canvas; reading it is a
    // style lookup, so it is read again only then.
    if (fitted.width != _canvasSize.width || fitted.height != _canvasSize.height)
        _insets = web::WebCanvas::Insets();
    _canvasSize = fitted;
    Scene& scene = shownScene();
    Screen& screen = Screen::Of(scene);
    if (screen.width() != _canvasSize.width || screen.height() != _canvasSize.height)
        screen.SetSize(_canvasSize.width, _canvasSize.height);
    if (const Rect safe = web::SafeAreaOf(_canvasSize, _insets); !(screen.safeArea() == safe))
        screen.SetSafeArea(safe);

    // Input is delivered after the screen has its new size and before the update, so this frame's
    // update already sees it.
    _input.Deliver(scene, _canvasSize);
    const double updateFrom = emscripten_get_now();
    if (_session) {
        _session->RunFrame(static_cast<float>(delta));
        UpdateSaveNotice(_session->scene(), _session->saver());
    } else {
        scene.RunFrame(static_cast<float>(delta));
    }
    // Sound steps after the update, so it works from the state this frame has just left.
    _audio->Step(scene);
    // This step may swap the scenes and destroy the one `scene` refers to. Nothing below may use
    // that reference, and the drawing asks shownScene again.
    if (!_sceneLoader.Step()) {
        if (_error.empty())
            _error = "the main scene cannot be loaded";
        return false;
    }
    // The renderers are remade only when the context has just come back; the reason for a failure
    // lands in `_error` and is then prefixed.
    if (_canvas->TakeRestored() && !MakeRenderers(_error)) {
        _error = "the game cannot draw again after the browser restored its canvas: " + _error;
        return false;
    }
    // The main scene's activation replaces the loading scene: draw whichever shows now (while
    // the browser holds the context back, the game goes on undrawn).
    const double buildFrom = emscripten_get_now();
    // Assigning the whole struct also resets build, world and ui to 0, so a frame that goes
    // undrawn does not report the times of an earlier one.
    _split = {.page = updateFrom - pageFrom, .update = buildFrom - updateFrom};
    if (!_canvas->lost()) {
        const web::PixelSize world = web::WorldSizeFor(_canvasSize);
        // The world is built for its own target's height, not the canvas's. Present then stretches
        // it over the canvas, and the UI has to follow or it would be covered.
        _painter.Build(shownScene(), world.height);
        const double worldFrom = emscripten_get_now();
        if (!_worldTarget->Bind(world, _error))
            return false;
        _painter.DrawWorld(*_renderer, world.width, world.height);
        _worldTarget->Present(_canvasSize.width, _canvasSize.height);
        const double uiFrom = emscripten_get_now();
        _painter.DrawUi(*_ui, _canvasSize.width, _canvasSize.height);
        const double drawnAt = emscripten_get_now();
        _split.build = worldFrom - buildFrom;
        _split.world = uiFrom - worldFrom;
        _split.ui = drawnAt - uiFrom;
    }
    // Counts only frames that got this far. The first of them tells the page that the game is
    // running.
    if (_frames++ == 0) {
        // JavaScript: kept out of the C++ formatter, which would break it.
        // clang-format off
        EM_ASM({
            Module.soireeFirstFrameAt = performance.now();
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
        // clang-format on
    }
    return true;
}

// A repeated event with the same state is ignored, so the scene is paused and resumed once each
// time. Held input is let go before the pause, while the scene is still running.
void WebApp::PageHidden(bool hidden) {
    if (_quit || hidden == _paused)
        return;
    _paused = hidden;
    if (hidden)
        ReleaseInput();
    if (_session) {
        _session->Pause(hidden);
    } else {
        _loading->scene().NotifyPause(hidden);
    }
}

// Delivers at once and does not wait for the next Frame, as a hidden page gets no animation
// frames.
void WebApp::ReleaseInput() {
    web::InputEvent release;
    release.kind = web::InputEvent::Kind::ReleaseAll;
    _input.Queue(release);
    _input.Deliver(shownScene(), _canvasSize);
}

void WebApp::PageBlurred() {
    if (_quit)
        return;
    ReleaseInput();
    // Behind the loading scene there is no session and so no progress to save.
    if (_session)
        _session->saver().SaveNow();
}

void WebApp::PageUnloading() {
    if (_quit)
        return;
    // Set before quitting, so a second unload event or a late visibility or focus event finds the
    // game already ended.
    _quit = true;
    if (_session) {
        _session->Quit();
    } else {
        _loading->scene().NotifyQuit();
    }
}

std::string WebApp::FrameSplitJson() const {
    return nlohmann::json{{"page", _split.page},
                          {"update", _split.update},
                          {"build", _split.build},
                          {"world", _split.world},
                          {"ui", _split.ui}}
        .dump();
}

// Needs a successful Start. The avatar, cheatMoney, saveError and tutorial keys are absent while
// the loading scene shows, so a reader should check "scene" first.
std::string WebApp::StateJson() {
    nlohmann::json state = {{"frame", _frames},
                            {"scene", _session ? "main" : "loading"},
                            {"canvas", {{"width", _canvasSize.width}, {"height", _canvasSize.height}}}};
    const Rect safe = Screen::Of(shownScene()).safeArea();
    state["safeArea"] = {{"x", safe.x}, {"y", safe.y}, {"width", safe.width}, {"height", safe.height}};
    // Behind the loading scene the wallet does not exist yet; the stored balance is what it will show.
    state["coins"] = _session ? _session->gameManager().PlayerCoins() : _store->GetInt(GameManager::MoneyKey);
    if (_session) {
        if (const Player* player = _session->scene().FindObjectOfType<Player>()) {
            const Vector3 at = player->transform().position();
            state["avatar"] = {{"x", at.x}, {"z", at.z}};
        }
        state["cheatMoney"] = PageRectOf(_session->scene(), "UI/Canvas/CheatMoney", _canvasSize);
        state["saveError"] = _session->saver().lastError();
        state["tutorial"] = TutorialState(_session->scene(), _canvasSize);
    }
    return state.dump();
}

}  // namespace soiree
