#pragma once
// What the window tests that draw the game share: a real window with both renderers, the shipped
// main scene booted on a store in memory (set its keys before `Boot`) with its screen sized to the
// window's pixels, and one frame drawn as the window draws it and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
        if (!_session) return false;
        Screen::Of(scene()).SetSize(pixels().width, pixels().height);
        return true;
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) _session->RunFrame(kFrame);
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
        if (file == nullptr) return;
        std::string error;
        EXPECT_TRUE(gl::WritePng(file, pixels().width, pixels().height, picture, error)) << error;
    }

    // Writes `picture` as NAME.png into the folder named by the environment variable `variable`,
    // if it is set.
    void KeepIfAsked(const char* variable, const std::string& name, const std::vector<uint8_t>& picture) const {
        const char* folder = std::getenv(variable);
        if (folder == nullptr) return;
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

}  // namespace soiree::testing_support
