// The floor under the window's start-up time and memory: a bare SDL2 window with an OpenGL 3.3 core
// context that only clears and swaps. It reports like `soiree --frame-stats`, so the two lines read
// side by side (scripts/measure_window.sh runs both). Options: --frames N (default 600),
// --width W --height H (default 540 x 960).
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/window/frame_stats.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const auto startedAt = std::chrono::steady_clock::now();
    long frames = 600;
    int width = 540, height = 960;
    for (int i = 1; i + 1 < argc; i += 2) {
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--frames") == 0 && value > 0) {
            frames = value;
        } else if (std::strcmp(argv[i], "--width") == 0 && value > 0) {
            width = static_cast<int>(value);
        } else if (std::strcmp(argv[i], "--height") == 0 && value > 0) {
            height = static_cast<int>(value);
        } else {
            std::cerr << "window_floor: bad option " << argv[i] << " " << argv[i + 1] << "\n";
            return 2;
        }
    }
    // The same subsystems, context and window flags as the game's window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        std::cerr << "window_floor: SDL could not start: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("window floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::cerr << "window_floor: no OpenGL 3.3 window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    soiree::FrameStats stats;
    stats.MarkStartUp("window", Since(startedAt));
    for (long frame = 0; frame < frames; ++frame) {
        const auto frameStart = std::chrono::steady_clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        glViewport(0, 0, drawableWidth, drawableHeight);
        glClearColor(0.17f, 0.12f, 0.24f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        stats.Add(Since(frameStart));
        if (frame == 0)
            stats.MarkStartUp("first_frame", Since(startedAt));
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::cout << stats.Summary() << "\n";
    return 0;
}
