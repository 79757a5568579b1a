#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, high-DPI aware and resizable,
// portrait by default like a phone, its edges multisampled on a GPU where the driver allows. Vertical
// sync stays off; the frame pacer keeps the game's rate.
//
// Ownership: Open returns the only owner; destroying it closes the context, the window and SDL's
// video, audio and controller subsystems. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace soiree::sdl {

// Samples per pixel chosen by the renderer: 4 on a GPU, none on a software rasteriser, where
// resolving the multisampled drawable costs about as much as drawing the frame.
inline constexpr int kSamplesByRenderer = -1;
// Samples per pixel a GPU gets unless asked otherwise.
inline constexpr int kGpuSamples = 4;

struct WindowOptions {
    int width = 540;  // window size in screen points; the drawable may have more pixels
    int height = 960;
    bool fullscreen = false;
    // Multisampled anti-aliasing per pixel asked of the driver; 0 for none, kSamplesByRenderer to
    // let the renderer's kind decide.
    int samples = kSamplesByRenderer;
    std::string title = "Soiree";
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

class SdlWindow {
public:
    // Starts SDL (video, audio, game controllers), opens the window and makes its GL context
    // current. Returns nullptr and sets `error` naming what failed.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return _window; }
    void* glContext() const { return _context; }
    // The window in screen points (pointer coordinates) and its drawable in pixels.
    PixelSize Size() const;
    PixelSize DrawableSize() const;
    // Samples per pixel of the drawable the driver granted: 0 without multisampling.
    int Samples() const;
    // The GL_RENDERER text of the context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string Renderer() const;
    void Swap();

private:
    SdlWindow() = default;
    // Opens the window and its context with `samples` per pixel, falling back to none where the
    // driver refuses; false with `error` set when neither opens.
    bool OpenWith(const WindowOptions& options, int samples, uint32_t flags, std::string& error);
    void Close();
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace soiree::sdl
