// The window's multisampling: by default none on a software renderer (where resolving costs about
// a frame's drawing) and 4 samples on a GPU; a count asked for is asked of the driver whatever the
// renderer, and the window still opens, without, where the driver refuses it.
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/sdl_window.h"
#include "backends/sdl/software_renderer.h"

namespace soiree {
namespace {

TEST(Antialias, TheDefaultOnTheSoftwareRendererIsNoneAndAnAskedCountIsAskedOfTheDriver) {
    struct Case {
        int asked;
        int fewest;
        int most;
        const char* what;
    };
    // Mesa's software renderer under Xvfb offers 4 samples but no visual with 64.
    const Case cases[] = {{sdl::kSamplesByRenderer, 0, 0, "the default on a software renderer: none"},
                          {4, 4, 4, "four asked, four given"},
                          {0, 0, 0, "none asked, none given"},
                          {64, 0, 0, "a count no visual has: the window without multisampling"}};
    for (const Case& test : cases) {
        sdl::WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.samples = test.asked;
        std::string error;
        const auto window = sdl::SdlWindow::Open(options, error);
        ASSERT_NE(window, nullptr) << test.what << ": " << error;
        ASSERT_TRUE(sdl::IsSoftwareRenderer(window->Renderer()))
            << "these cases hold on a software renderer; this one is " << window->Renderer();
        EXPECT_GE(window->Samples(), test.fewest) << test.what;
        EXPECT_LE(window->Samples(), test.most) << test.what;
    }
}

}  // namespace
}  // namespace soiree
