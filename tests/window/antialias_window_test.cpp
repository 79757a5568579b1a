// The window asks the driver for a multisampled drawable, and still opens, without one, where the
// driver refuses the sample count.
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/sdl_window.h"

namespace soiree {
namespace {

TEST(Antialias, TheWindowIsMultisampledWhereTheDriverAllowsAndOpensWithoutWhereItRefuses) {
    struct Case {
        int asked;
        int fewest;
        int most;
        const char* what;
    };
    // Mesa's software renderer under Xvfb offers 4 samples but no visual with 64.
    const Case cases[] = {{4, 4, 4, "the default: four samples"},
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
        EXPECT_GE(window->Samples(), test.fewest) << test.what;
        EXPECT_LE(window->Samples(), test.most) << test.what;
    }
}

}  // namespace
}  // namespace soiree
