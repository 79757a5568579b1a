/*
 * Runs the game in a window, from start-up to the exit code. GameHost hides whether a session, the
 * loading scene or the demo room is running, and the loop in RunWindowApp drives it: wait, take
 * events, advance the game, play sounds, step the loader, draw, swap. The host can be replaced in
 * mid-frame, by the loader's activation or by a replay's restart, so later steps ask it for its
 * scene again. Set-up failures return straight away; a normal end quits the host first and only
 * then asks whether progress was saved.
 */
#include "app/window/window_app.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/shared/headless_systems.h"
#include "app/shared/loading_screen.h"
#include "app/shared/save_notice.h"
#include "app/window/demo_scene.h"
#include "app/window/frame_painter.h"
#include "app/window/frame_stats.h"
#include "app/window/play_recorder.h"
#include "app/window/replay_overlay.h"
#include "app/window/replay_store.h"
#include "app/window/script_replay.h"
#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_renderer.h"
#include "backends/sdl/clip_synth.h"
#include "backends/sdl/controller_rumble.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/quit_signals.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/software_renderer.h"
#include "backends/sqlite/sqlite_store.h"
#include "backends/sqlite/store_location.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "frame/game_manager.h"  // game_session.h resolves it inline
#include "platform/audio.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene_loading.h"
#include "platform/ui_event_system.h"
#include "platform/ui_screen.h"

namespace soiree {

namespace {

// Frame rate of runs with --frames, which advance fixed game time per frame, and of replays.
constexpr int kFixedRunFps = 60;
// The seed of a replayed script that names none: soiree-sim's default.
constexpr uint64_t kScriptDefaultSeed = 1;

// The engine systems of a windowed game: the headless ones plus the queue of sounds to play.
void InstallWindowSystems(Scene& scene, const GameContent& content) {
    InstallHeadlessSystems(scene, content);
    scene.AddSystem<AudioPlayback>();
}

// What the window runs: the game through its session, or the demo room.
class GameHost {
public:
    // Hosts are held and destroyed through this base, and destroying a SessionHost has work to do.
    virtual ~GameHost() = default;
    virtual Scene& scene() = 0;
    virtual void RunFrame(float deltaTime) = 0;
    virtual void Pause(bool paused) = 0;
    virtual void Quit() = 0;
    // Why the progress could not be saved at the last try, or empty.
    virtual std::string saveError() const { return {}; }
    virtual int targetFps() const = 0;
    virtual bool multiTouch() const = 0;
};

// Owns the content, the store and the session that plays on them. The session gets a bare pointer
// to the store, so the store has to outlive it.
class SessionHost final : public GameHost {
public:
    // Opens the store and boots the main scene with the run's seed, its pulses going to
    // `hapticDevice`; returns nullptr and sets `error` on failure.
    static std::unique_ptr<SessionHost> Start(const WindowAppOptions& options, HapticDevice hapticDevice,
                                              SceneLoader& sceneLoader, std::string& error, int& exitCode) {
        auto host = std::unique_ptr<SessionHost>(new SessionHost());
        GameContentLoadResult content =
            LoadGameContent(options.contentDir.empty() ? SOIREE_CONTENT_DIR : options.contentDir);
        if (!content.Ok()) {
            error = content.error;
            exitCode = kWindowExitUsage;
            return nullptr;
        }
        // Moved into the host before the boot, because the boot is handed the host's own content
        // and the load result is gone when Start returns.
        host->_content = std::move(*content.content);
        std::filesystem::path storePath =
            options.storePath.empty() ? DefaultStorePath() : std::filesystem::path(options.storePath);
        if (storePath.empty()) {
            error = "no place for the progress file: set HOME or pass --store PATH";
            exitCode = kWindowExitFailed;
            return nullptr;
        }
        host->_store = SqliteStore::Open(storePath, error);
        if (!host->_store) {
            exitCode = kWindowExitFailed;
            return nullptr;
        }
        const GameRuntimeDef runtime{
            .store = host->_store.get(), .seed = options.seed, .hapticDevice = std::move(hapticDevice)};
        // Links the scene to the caller's loader by reference, so that loader must outlive the
        // host.
        const auto installSystems = [&sceneLoader](Scene& scene, const GameContent& content) {
            InstallWindowSystems(scene, content);
            scene.AddSystem<SceneLoaderLink>(sceneLoader);
        };
        host->_session = GameSession::Boot(host->_content, runtime, installSystems, error);
        if (!host->_session) {
            error = "the main scene cannot be loaded: " + error;
            exitCode = kWindowExitUsage;
            return nullptr;
        }
        // Only a boot reads the scene's authored parts, and a host boots once: their 2 MiB go.
        host->_content.sceneParts = {};
        return host;
    }
    // Quits while the store is still open, then drops the session before the members it works on.
    // After an ordinary run this is the second Quit on the same session, so GameSession::Quit has
    // to bear being repeated.
    ~SessionHost() override {
        Quit();
        _session.reset();
    }

    Scene& scene() override { return _session->scene(); }
    void RunFrame(float deltaTime) override {
        _session->RunFrame(deltaTime);
        // Comes after the session's frame, so the notice shows the saver's state as that frame
        // left it.
        UpdateSaveNotice(_session->scene(), _session->saver());
    }
    void Pause(bool paused) override { _session->Pause(paused); }
    void Quit() override {
        // The session is null when Start gives up before or during the boot and the half-built
        // host is destroyed.
        if (_session)
            _session->Quit();
    }
    std::string saveError() const override { return _session->saver().lastError(); }
    int targetFps() const override { return _session->application().targetFrameRate; }
    bool multiTouch() const override { return _session->application().multiTouchEnabled; }
    // Frame, game time, coins and every store key, with the field names of soiree-sim's dump.
    nlohmann::json Dump() {
        nlohmann::json store = nlohmann::json::object();
        for (const auto& [key, value] : _store->Entries()) store[PrintableKey(key)] = value;
        const Scene& shown = _session->scene();
        return {{"frame", shown.frameCount()},
                {"time", shown.time().time},
                {"coins", _session->gameManager().PlayerCoins()},
                {"store", store}};
    }

private:
    SessionHost() = default;
    // Members are destroyed in reverse order, so the session goes before the store, and the store
    // before the content. Keep this order.
    GameContent _content;
    std::unique_ptr<SqliteStore> _store;
    std::unique_ptr<GameSession> _session;
};

// The loading scene, shown until the main scene it loads in the background takes its place.
class LoadingHost final : public GameHost {
public:
    // Forwards to the loading screen's scene. It has no store of its own, so saveError keeps the
    // base's empty answer.
    explicit LoadingHost(std::unique_ptr<LoadingScreen> screen) : _screen(std::move(screen)) {}
    Scene& scene() override { return _screen->scene(); }
    void RunFrame(float deltaTime) override { _screen->scene().RunFrame(deltaTime); }
    void Pause(bool paused) override { _screen->scene().NotifyPause(paused); }
    void Quit() override { _screen->scene().NotifyQuit(); }
    int targetFps() const override { return 60; }
    bool multiTouch() const override { return false; }

private:
    std::unique_ptr<LoadingScreen> _screen;
};

// Runs a scene built in code, with no session and no store. Its own step follows each scene frame
// and gets the same game time.
class DemoHost final : public GameHost {
public:
    DemoHost() : _scene(BuildDemoScene()) {}
    Scene& scene() override { return *_scene; }
    void RunFrame(float deltaTime) override {
        _scene->RunFrame(deltaTime);
        StepDemoScene(*_scene, deltaTime);
    }
    void Pause(bool paused) override { _scene->NotifyPause(paused); }
    void Quit() override { _scene->NotifyQuit(); }
    int targetFps() const override { return 60; }
    bool multiTouch() const override { return true; }

private:
    std::unique_ptr<Scene> _scene;
};

// Seconds on SDL's performance counter. The starting point is arbitrary, so only differences
// between two calls mean anything.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// The order of the locals matters throughout: they are destroyed in reverse, on early returns too,
// and hosts refer to the loader, the rumble and the replay's store folder declared before them.
int RunWindowApp(const WindowAppOptions& options, std::ostream& out, std::ostream& err) {
    FrameStats stats;
    auto markStartUp = [&stats, &options](const char* step) {
        const auto sinceStart = std::chrono::steady_clock::now() - options.startedAt;
        stats.MarkStartUp(step, std::chrono::duration<double>(sinceStart).count());
    };
    // The sound clips take as long to synthesise as the window takes to open, so both go at once.
    std::future<std::vector<std::vector<int16_t>>> clips =
        std::async(std::launch::async, sdl::SynthesizeAllClips);
    sdl::QuitSignals quitSignals;
    std::string error;
    std::unique_ptr<PlayRecorder> recorder;
    if (!options.recordPath.empty()) {
        // Opened before the window, so a path that cannot be recorded to ends the run before
        // anything appears.
        recorder = PlayRecorder::Open(options.recordPath, error);
        if (!recorder) {
            err << "soiree: " << error << "\n";
            return kWindowExitUsage;
        }
    }
    // A replay plays on a copy of the store asked for (or a fresh one) with its script's seed.
    WindowAppOptions sessionOptions = options;
    std::unique_ptr<ScriptReplay> replay;
    // Declared ahead of the host, so the folder is deleted only after the session has closed the
    // store inside it.
    std::unique_ptr<ReplayStore> replayStore;
    if (!options.replayPath.empty()) {
        replay = ScriptReplay::Load(options.replayPath, error);
        // Skipped when the script failed to load, so the message printed below is still the
        // script's.
        if (replay)
            replayStore = ReplayStore::Make(options.storePath, error);
        if (!replay || !replayStore) {
            err << "soiree: --replay: " << error << "\n";
            return kWindowExitUsage;
        }
        // A seed given on the command line wins, then the script's header, then 1. With "--seed
        // 42" in the header and none given, the session gets 42.
        if (!options.seedGiven)
            sessionOptions.seed = replay->headerSeed().value_or(kScriptDefaultSeed);
        // Each session start below reads sessionOptions, so a restart reopens the same copy, while
        // options keeps the path the user named for the message.
        sessionOptions.storePath = replayStore->path().string();
        out << "soiree: replaying \"" << options.replayPath << "\" at " << options.replaySpeed
            << "x with seed " << sessionOptions.seed << " on "
            << (options.storePath.empty() ? std::string("a fresh store")
                                          : "a copy of \"" + options.storePath + "\"")
            << "\n"
            << std::flush;
    }
    auto window = sdl::SdlWindow::Open(options.window, error);
    if (!window) {
        err << "soiree: " << error << "\n";
        return kWindowExitFailed;
    }
    if (sdl::IsSoftwareRenderer(window->Renderer()))
        sdl::MapLargeBlocksApart();
    markStartUp("window");
    // Comes after the window because OpenGL calls need its context, and so is also destroyed while
    // that context still exists.
    gl::GlRenderer renderer;
    UiRenderer ui;
    if (!renderer.Initialize(error) || !ui.Initialize(error)) {
        err << "soiree: " << error << "\n";
        return kWindowExitFailed;
    }
    // Both renderers have built their programs; nothing compiles a shader after this.
    gl::ReleaseShaderCompiler();
    markStartUp("renderer");
    // Waits for the synthesis to finish and takes its result, which a future gives up only once.
    // Returns before this point wait as well, in the destructor of the future.
    sdl::SdlAudio audio(clips.get());
    sdl::ControllerRumble rumble;
    markStartUp("audio");

    SceneLoader sceneLoader;
    std::unique_ptr<GameHost> host;
    // The main scene waiting for its activation behind the loading scene.
    std::unique_ptr<GameHost> loadedHost;
    int loadExitCode = kWindowExitOk;
    // Holds the rumble by reference and is copied into each session, so the rumble must outlive
    // the hosts.
    auto playOnController = [&rumble](HapticPulse pulse) { rumble.Play(pulse); };
    if (options.demo) {
        host = std::make_unique<DemoHost>();
    } else if (options.loadingScene) {
        auto screen = LoadingScreen::Open(
            options.contentDir.empty() ? SOIREE_CONTENT_DIR : options.contentDir, sceneLoader, error);
        if (!screen) {
            err << "soiree: the loading scene cannot be loaded: " << error << "\n";
            return kWindowExitUsage;
        }
        host = std::make_unique<LoadingHost>(std::move(screen));
        // Does the loader's work for the main scene: the new host waits in loadedHost while the
        // loading scene keeps running. On failure it also leaves the message in error and the code
        // in loadExitCode, which the loop reports when the loader's step fails. It captures locals
        // by reference, so it must not run after this function returns.
        const auto bootMainScene = [&]() -> std::string {
            std::string bootError;
            loadExitCode = kWindowExitFailed;
            loadedHost =
                SessionHost::Start(sessionOptions, playOnController, sceneLoader, bootError, loadExitCode);
            if (loadedHost)
                loadExitCode = kWindowExitOk;
            error = bootError;
            // A missing host must never come back as an empty message, which stands for success.
            return bootError.empty() && !loadedHost ? std::string("the main scene cannot be loaded")
                                                    : bootError;
        };
        // The move destroys the loading host and its scene. The multi-touch setting belongs to a
        // scene's event system, so it has to be made again for the new one.
        const auto showMainScene = [&] {
            host = std::move(loadedHost);
            EventSystem::Of(host->scene()).SetMultiTouchEnabled(host->multiTouch());
        };
        sceneLoader.Define("MainScene", {bootMainScene}, showMainScene);
    } else {
        int exitCode = kWindowExitFailed;
        host = SessionHost::Start(sessionOptions, playOnController, sceneLoader, error, exitCode);
        if (!host) {
            err << "soiree: " << error << "\n";
            return exitCode;
        }
    }
    EventSystem::Of(host->scene()).SetMultiTouchEnabled(host->multiTouch());
    markStartUp("game");

    const bool fixedRun = options.frames > 0;
    // Recorded play is paced in real time but advances fixed game time, as its replay will.
    const bool fixedTime = fixedRun || recorder;
    // With --frames the pacer gets 0, even for a replay. A replay otherwise draws at 60 whatever
    // rate the game asks for, since its speed comes from how many game frames run per drawn one.
    sdl::FramePacer pacer = sdl::MakeSdlFramePacer(fixedRun ? 0 : replay ? kFixedRunFps : host->targetFps());
    sdl::SdlInput input;
    if (recorder) {
        const sdl::PixelSize drawable = window->DrawableSize();
        // Compares the two shapes by cross-multiplying, which avoids rounding. 540 x 960 passes,
        // as 540 * 1920 equals 960 * 1080; 1080 x 2400 does not. A mismatch only warns, and
        // recording goes on.
        if (drawable.width * kDefaultScreenHeight != drawable.height * kDefaultScreenWidth) {
            err << "soiree: --record: the screen is " << drawable.width << " x " << drawable.height
                << " pixels, not of the 1080 x 1920 reference shape; its replay may not match\n";
        }
        recorder->Begin(options.seed, drawable.width, drawable.height);
        // Captures the host pointer itself and not its scene, so the size is read from whichever
        // scene is running when the event arrives.
        input.SetPointerListener([&recorder, &host](int pointer, const sdl::FingerEvent& event) {
            const Screen& screen = Screen::Of(host->scene());
            recorder->Pointer(pointer, event, screen.width(), screen.height());
        });
    }
    FramePainter painter;
    ReplayOverlay replayOverlay;
    bool replayPaused = false;
    double replayFramesDue = 0.0;  // game frames owed to the replay's speed
    int replayExitCode = kWindowExitOk;
    bool paused = false;
    bool running = true;
    for (long long frame = 0; running; ++frame) {
        const double delta = pacer.WaitForNextFrame();
        // Taken after the pacer's wait, so the statistics count work and not idling.
        const double frameStart = Now();
        // Good only until the host is replaced, so the steps after the game's frame go through
        // host->scene() instead.
        Scene& scene = host->scene();
        const sdl::PixelSize drawable = window->DrawableSize();
        Screen& screen = Screen::Of(scene);
        if (screen.width() != drawable.width || screen.height() != drawable.height) {
            screen.SetSize(drawable.width, drawable.height);
        }

        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
                running = false;
            } else if (replay) {
                // A replay takes no input but the space key: the game sees only the script, and
                // pausing holds the replay without telling the game (which would save on pause).
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE &&
                    event.key.repeat == 0) {
                    replayPaused = !replayPaused;
                    out << "soiree: replay " << (replayPaused ? "paused" : "resumed") << " at frame "
                        << host->scene().frameCount() << "\n"
                        << std::flush;
                }
            } else if (event.type == SDL_WINDOWEVENT) {
                const auto kind = event.window.event;
                const bool away = kind == SDL_WINDOWEVENT_FOCUS_LOST || kind == SDL_WINDOWEVENT_MINIMIZED;
                const bool back = kind == SDL_WINDOWEVENT_FOCUS_GAINED || kind == SDL_WINDOWEVENT_RESTORED;
                // Once focus is lost the release of a finger or button may never reach this
                // window, and the game would go on seeing it held.
                if (kind == SDL_WINDOWEVENT_FOCUS_LOST)
                    input.ReleaseAll(scene);
                // Minimising can bring both a minimised and a focus-lost event. The flag lets only
                // the first of them pause the game, and only the first event back resume it.
                if ((away && !paused) || (back && paused)) {
                    paused = away;
                    host->Pause(paused);
                }
            } else if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) {
                rumble.OnControllerEvent(event);
            } else if (!recorder || frame > 0) {
                // Before the first frame the game would lose input, and so would its replay.
                input.Handle(event, scene, {window->Size(), drawable});
            }
        }
        if (sdl::QuitSignals::Requested())
            running = false;
        // Leaves before another game frame runs; the quit and the final checks after the loop
        // still happen.
        if (!running)
            break;

        if (replay) {
            if (!replayPaused) {
                // Speeds need not be whole. At 0.25 a game frame runs on every fourth drawn frame;
                // at 2.5 two run, then three, as the half left over is carried. A restart uses up
                // one owed frame as well.
                replayFramesDue += options.replaySpeed;
                for (; replayFramesDue >= 1.0 && running; replayFramesDue -= 1.0) {
                    const ReplayStep step = replay->Next(host->scene(), err);
                    if (step.kind == ReplayStep::Kind::Frame) {
                        host->RunFrame(step.deltaTime);
                    } else if (step.kind == ReplayStep::Kind::Restart) {
                        // As soiree-sim restarts: quit as a user closing the game would, then boot
                        // again on the same store.
                        host->Quit();
                        // Asked only after the quit, whose own save may be the one that failed.
                        // Going on would boot the next session from outdated progress.
                        if (std::string saveError = host->saveError(); !saveError.empty()) {
                            err << "soiree: --replay: restart: progress not saved: " << saveError << "\n";
                            return kWindowExitNotSaved;
                        }
                        // The old host must be gone first, so that its store is closed before the
                        // same file is opened again.
                        host.reset();
                        int exitCode = kWindowExitFailed;
                        host = SessionHost::Start(sessionOptions, playOnController, sceneLoader, error,
                                                  exitCode);
                        if (!host) {
                            err << "soiree: --replay: restart failed: " << error << "\n";
                            return exitCode;
                        }
                        // The new scene starts without this window's settings, and the next owed
                        // frame may run on it before the loop comes round to check its size.
                        EventSystem::Of(host->scene()).SetMultiTouchEnabled(host->multiTouch());
                        Screen::Of(host->scene()).SetSize(drawable.width, drawable.height);
                        replay->OnRestart();
                    } else {
                        // An ended and a failed replay both print the final state; failure only
                        // adds its message and changes the exit code.
                        if (step.kind == ReplayStep::Kind::Failed) {
                            err << "soiree: --replay: " << step.error << "\n";
                            replayExitCode = kWindowExitReplayFailed;
                        }
                        // A replay always runs the session host: it opens on the main scene.
                        out << "soiree: replay ended: " << static_cast<SessionHost&>(*host).Dump().dump()
                            << "\n"
                            << std::flush;
                        running = false;
                    }
                }
                // Once per drawn frame and not per game frame, so a tap stays visible at high
                // speeds. While the replay is paused the markers do not fade.
                replay->AgeTouches();
            }
            if (!running)
                break;
        } else {
            // Runs ahead of the game's frame, so that frame sees the input gathered from this
            // turn's events.
            if (!recorder || frame > 0)
                input.Step(scene);
            host->RunFrame(fixedTime ? 1.0f / kFixedRunFps : static_cast<float>(delta));
        }
        if (recorder)
            recorder->FrameDone();
        // Before the loader's step, because an activation there destroys the current scene along
        // with the sounds it has queued.
        audio.Step(host->scene());
        // False means the load failed. The message and the exit code are the ones the boot step
        // left behind.
        if (!sceneLoader.Step()) {
            err << "soiree: " << error << "\n";
            host->Quit();
            return loadExitCode;
        }

        // The main scene's activation replaces the loading scene: draw whichever shows now.
        painter.Build(host->scene(), drawable.height);
        if (replay)
            painter.Overlay(
                replayOverlay.Build(replay->touches(), replayPaused, drawable.width, drawable.height));
        painter.Draw(renderer, ui, drawable.width, drawable.height);

        // Frames count from 0, so with --frames 3 the last one is frame 2.
        const bool lastFrame = fixedRun && frame + 1 >= options.frames;
        if (lastFrame && !options.screenshotPath.empty()) {
            // Read before the swap, after which the contents of the back buffer are no longer
            // defined.
            const auto pixels = gl::GlRenderer::ReadPixels(drawable.width, drawable.height);
            if (!gl::WritePng(options.screenshotPath, drawable.width, drawable.height, pixels, error)) {
                err << "soiree: " << error << "\n";
                host->Quit();
                return kWindowExitFailed;
            }
        }
        window->Swap();
        stats.Add(Now() - frameStart);
        if (frame == 0)
            markStartUp("first_frame");
        if (lastFrame)
            running = false;
    }
    // Has to come before the save check below, so that a failure of the save made on quitting is
    // counted too.
    host->Quit();
    if (options.frameStats)
        out << stats.Summary() << "\n";
    // Checked before the save, so when both fail the recording decides the exit code. A replay's
    // own failure is returned only if progress was saved.
    if (recorder) {
        if (std::string recordError = recorder->Close(); !recordError.empty()) {
            err << "soiree: " << recordError << "\n";
            return kWindowExitFailed;
        }
    }
    if (std::string saveError = host->saveError(); !saveError.empty()) {
        err << "soiree: progress not saved: " << saveError << "\n";
        return kWindowExitNotSaved;
    }
    return replayExitCode;
}

}  // namespace soiree
