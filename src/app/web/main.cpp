// soiree (web): the game in a browser page. The shell page (index.html) holds the canvas and the
// loading text; this starts the game on it, runs one frame per animation frame, and follows the
// page's visibility, focus and unload. Errors go to the browser's console and replace the page's
// loading text.
//
// Module.soireeState() (defined here) returns the game's state as an object for tests: read-only;
// tests drive the game through real touch, mouse and key events. Module.soireeFrameSplit() returns
// where the last frame's time went, for scripts/measure_web.sh.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <string>

#include "app/web/web_app.h"

// Hands an error to the shell page, which shows it in place of the loading text.
EM_JS(void, soiree_show_error, (const char* error), {
    if (Module.onError)
        Module.onError(UTF8ToString(error));
});

namespace {

soiree::WebApp* app = nullptr;

void ShowError(const std::string& error) {
    std::cerr << "soiree: " << error << "\n";
    soiree_show_error(error.c_str());
}

void RunFrame() {
    if (!app->Frame()) {
        emscripten_cancel_main_loop();
        if (!app->error().empty())
            ShowError(app->error());
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    app->PageHidden(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    app->PageBlurred();
    return EM_FALSE;
}

const char* OnUnload(int, const void*, void*) {
    app->PageUnloading();
    return nullptr;  // no question to the user
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* soiree_state() {
    static std::string state;
    state = app != nullptr ? app->StateJson() : std::string("{}");
    return state.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* soiree_frame_split() {
    static std::string split;
    split = app != nullptr ? app->FrameSplitJson() : std::string("{}");
    return split.c_str();
}

int main() {
    app = new soiree::WebApp();  // lives as long as the page
    std::string error;
    if (!app->Start(error)) {
        ShowError(error);
        return 1;
    }
    // The body is JavaScript, which the C++ formatter would break.
    // clang-format off
    EM_ASM({
        Module.soireeState = () => JSON.parse(UTF8ToString(Module._soiree_state()));
        Module.soireeFrameSplit = () => JSON.parse(UTF8ToString(Module._soiree_frame_split()));
    });
    // clang-format on
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
    // One frame per animation frame of the page; main returns at once and the page runs the loop.
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
