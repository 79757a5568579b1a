#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, high-DPI aware and resizable,
// portrait by default like a phone, its edges multisampled where the driver allows. Vertical sync
// stays off; the frame pacer keeps the game's rate.
//
// Ownership: Open returns the only owner; destroying it closes the context, the window and SDL's
// video, audio and controller subsystems. Main thread only.
#include <memory>
#include <string>

struct SDL_Window;

namespace soiree::sdl {

struct WindowOptions {
    int width = 540;  // window size in screen points; the drawable may have more pixels
    int height = 960;
    bool fullscreen = false;
    int samples = 4;  // multisampled anti-aliasing per pixel asked of the driver; 0 for none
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
    void Swap();

private:
    SdlWindow() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace soiree::sdl
