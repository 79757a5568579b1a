#pragma once
// What the window tests that draw the game share: a real window with both renderers, the shipped
// main scene booted on a store in memory (set its keys before `Boot`) with its screen sized to the
// window's pixels, and one frame drawn as the window draws it and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/shared/headless_systems.h"
#include "app/window/frame_painter.h"
#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "platform/memory_store.h"
#include "platform/ui_screen.h"

namespace soiree::testing_support {

class WindowGame {
    // First, so that it is destroyed last: the renderers free their GL objects in its context.
    std::unique_ptr<sdl::SdlWindow> _window;

public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Opens a window of `width` x `height` screen points with both renderers.
    bool Open(int width, int height, std::string& error) {
        sdl::WindowOptions options;
        options.width = width;
        options.height = height;
        _window = sdl::SdlWindow::Open(options, error);
        return _window && renderer.Initialize(error) && ui.Initialize(error);
    }

    // Boots the shipped main scene on `store`, its screen the window's pixels.
    bool Boot(std::string& error) {
        GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
        if (!loaded.Ok()) {
            error = loaded.error;
            return false;
        }
        _content = std::move(*loaded.content);
        _session = GameSession::Boot(_content, {.store = &store}, InstallHeadlessSystems, error);
        if (!_session)
            return false;
        Screen::Of(scene()).SetSize(pixels().width, pixels().height);
        return true;
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) _session->RunFrame(kFrame);
    }

    // Runs frames as the window does, each one's picture built after it (not drawn), so that what
    // the drawing tells the game (how opaque each world label came out) reaches the next frame.
    void DrawnFrames(int count) {
        FramePainter painter;
        for (int frame = 0; frame < count; ++frame) {
            _session->RunFrame(kFrame);
            painter.Build(scene(), pixels().height);
        }
    }

    // Draws the scene as the window does and reads the frame back.
    std::vector<uint8_t> DrawFrame() {
        FramePainter painter;
        painter.Build(scene(), pixels().height);
        painter.Draw(renderer, ui, pixels().width, pixels().height);
        return gl::GlRenderer::ReadPixels(pixels().width, pixels().height);
    }

    // Writes `picture` to the file named by the environment variable `variable`, if it is set.
    void KeepIfAsked(const char* variable, const std::vector<uint8_t>& picture) const {
        const char* file = std::getenv(variable);
        if (file == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(gl::WritePng(file, pixels().width, pixels().height, picture, error)) << error;
    }

    // Writes `picture` as NAME.png into the folder named by the environment variable `variable`,
    // if it is set.
    void KeepIfAsked(const char* variable, const std::string& name,
                     const std::vector<uint8_t>& picture) const {
        const char* folder = std::getenv(variable);
        if (folder == nullptr)
            return;
        std::string error;
        const std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
        EXPECT_TRUE(gl::WritePng(file, pixels().width, pixels().height, picture, error)) << error;
    }

    sdl::SdlWindow& window() { return *_window; }
    sdl::PixelSize pixels() const { return _window->DrawableSize(); }
    GameSession& session() { return *_session; }
    Scene& scene() { return _session->scene(); }

    gl::GlRenderer renderer;
    UiRenderer ui;
    MemoryStore store;

private:
    GameContent _content;
    std::unique_ptr<GameSession> _session;
};

// Pixels of an RGBA picture within `tolerance` of (r, g, b) on every channel.
inline int PixelsNear(const std::vector<uint8_t>& rgba, int r, int g, int b, int tolerance) {
    int count = 0;
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
        if (std::abs(rgba[at] - r) < tolerance && std::abs(rgba[at + 1] - g) < tolerance &&
            std::abs(rgba[at + 2] - b) < tolerance)
            ++count;
    }
    return count;
}

// Pixels of the top-down RGBA picture inside `area` (screen pixels, origin bottom left) that pass `test`.
template <class Test>
int PixelsIn(const std::vector<uint8_t>& rgba, const sdl::PixelSize& size, const Rect& area, Test test) {
    const int left = std::max(0, static_cast<int>(area.x));
    const int right = std::min(size.width, static_cast<int>(area.max().x));
    const int bottom = std::max(0, static_cast<int>(area.y));
    const int top = std::min(size.height, static_cast<int>(area.max().y));
    int count = 0;
    for (int y = bottom; y < top; ++y) {
        const size_t row = static_cast<size_t>(size.height - 1 - y) * static_cast<size_t>(size.width);
        for (int x = left; x < right; ++x) count += test(&rgba[(row + static_cast<size_t>(x)) * 4]) ? 1 : 0;
    }
    return count;
}

// A window size the tests that draw at phone sizes take as their parameter.
struct WindowSize {
    int width;
    int height;
};

inline void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

// A parameterised test's name suffix, e.g. "540x960".
inline std::string WindowSizeName(const ::testing::TestParamInfo<WindowSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace soiree::testing_support
