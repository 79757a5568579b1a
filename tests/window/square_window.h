#pragma once
// A small square window for the tests that draw into it and read its pixels back.
#include <memory>
#include <string>

#include "backends/sdl/sdl_window.h"

namespace soiree::testing_support {

// A `side` x `side` window, or nullptr with `error` set.
inline std::unique_ptr<sdl::SdlWindow> OpenSquareWindow(int side, std::string& error) {
    sdl::WindowOptions options;
    options.width = side;
    options.height = side;
    return sdl::SdlWindow::Open(options, error);
}

}  // namespace soiree::testing_support
