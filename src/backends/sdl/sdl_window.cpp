/*
 * Builds the window in two layers: Open prepares SDL and picks a sample count, and OpenWith
 * creates the window and context, trying again without multisampling. Both fill the same pair of
 * handles, which Close empties so another attempt can start on the same object. The size, renderer
 * and swap calls read those handles and need a successful Open first.
 */
#include "backends/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "backends/sdl/software_renderer.h"

namespace soiree::sdl {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "window size must be positive (got " + std::to_string(options.width) + " x " +
                std::to_string(options.height) + ")";
        return nullptr;
    }
    // Hints go in before SDL_Init because SDL reads the signal-handler one while starting. The two
    // touch hints keep one press from arriving twice, as a touch and as a mouse event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies GL attributes when it creates a window and its context, so they must be set
    // before OpenWith.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (options.samples != kSamplesByRenderer) {
        if (!window->OpenWith(options, std::max(0, options.samples), flags, error))
            return nullptr;
    } else {
        // Which renderer draws is known only once a context is current: a hidden window without
        // multisampling finds out, and on a GPU the window opens again with it.
        if (!window->OpenWith(options, 0, flags | SDL_WINDOW_HIDDEN, error))
            return nullptr;
        // An empty renderer name matches no software rasteriser and so takes the GPU path. The
        // hidden window must be closed first, since a window's pixel format is fixed at creation.
        if (!IsSoftwareRenderer(window->Renderer())) {
            window->Close();
            if (!window->OpenWith(options, kGpuSamples, flags, error))
                return nullptr;
        } else {
            SDL_ShowWindow(window->_window);
        }
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    SDL_GL_SetSwapInterval(0);
    return window;
}

bool SdlWindow::OpenWith(const WindowOptions& options, int samples, Uint32 flags, std::string& error) {
    // A multisampled drawable where the driver offers one; where it refuses the visual or the
    // context, the same window without, since jagged edges beat no game.
    for (const int tried : {samples, 0}) {
        // With samples 4 the passes ask for 1 buffer and 4 samples, then 0 and 0; with samples 0
        // the first pass is already the last.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried);
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (_window != nullptr)
            _context = SDL_GL_CreateContext(_window);
        // The last pass leaves before Close, so a window without a context stays set and the
        // checks below can tell which step failed. The destructor releases it.
        if (_context != nullptr || tried == 0)
            break;
        Close();
    }
    if (_window == nullptr) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return false;
    }
    if (_context == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    return true;
}

void SdlWindow::Close() {
    // The context goes before the window it was created for. Clearing both handles makes a second
    // Close harmless, as when the destructor follows a failed reopening.
    if (_context != nullptr)
        SDL_GL_DeleteContext(_context);
    if (_window != nullptr)
        SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

SdlWindow::~SdlWindow() {
    Close();
    SDL_Quit();
}

PixelSize SdlWindow::Size() const {
    PixelSize size;
    SDL_GetWindowSize(_window, &size.width, &size.height);
    return size;
}

std::string SdlWindow::Renderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

int SdlWindow::Samples() const {
    int samples = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0)
        return 0;
    return samples;
}

PixelSize SdlWindow::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
    return size;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace soiree::sdl
