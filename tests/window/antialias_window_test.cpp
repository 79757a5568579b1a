// The window's multisampling: by default none on a software renderer (where resolving costs about
// a frame's drawing) and 4 samples on a GPU; a count asked for is asked of the driver whatever the
// renderer, and the window still opens, without, where the driver refuses it.
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/sdl_window.h"
#include "backends/sdl/software_renderer.h"

namespace soiree {
namespace {

TEST(Antialias, SoftwareRenderersAreToldFromGpusByTheirName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"Microsoft Basic Render Driver", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Mali-G78", false},
        {"", false}};
    for (const Case& test : cases)
        EXPECT_EQ(sdl::IsSoftwareRenderer(test.renderer), test.software) << '"' << test.renderer << '"';
}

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
