// The window frees the GL shader compiler's state once its renderers are built. Programs built
// before must still draw, and a renderer built after (a second window, a rebuilt UI) must still
// compile. The X server comes from window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "window/square_window.h"

namespace soiree {
namespace {

constexpr int kSide = 64;

// The RGB of the pixel at (x, y) of a frame of `renderer` drawing one red unit box that fills the
// middle half of the view.
std::vector<int> DrawRedBox(gl::GlRenderer& renderer, int x, int y) {
    gl::DrawBatch batch;
    batch.AppendShape(MeshShape::Box, Matrix4(1.0f), Color{0.9f, 0.1f, 0.1f, 1.0f});
    renderer.Draw(batch, gl::CameraView{}, kSide, kSide, Color{0.0f, 0.0f, 1.0f, 1.0f});
    const std::vector<uint8_t> picture = gl::GlRenderer::ReadPixels(kSide, kSide);
    const size_t at = (static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4;
    return {picture[at], picture[at + 1], picture[at + 2]};
}

TEST(ShaderCompilerRelease, EarlierProgramsStillDrawAndLaterOnesStillBuild) {
    std::string error;
    auto window = testing_support::OpenSquareWindow(kSide, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->DrawableSize().width, kSide) << "the test reads pixels of a drawable this wide";

    gl::GlRenderer before;
    ASSERT_TRUE(before.Initialize(error)) << error;
    gl::ReleaseShaderCompiler();
    gl::GlRenderer after;
    ASSERT_TRUE(after.Initialize(error)) << error;

    for (gl::GlRenderer* renderer : {&before, &after}) {
        const std::vector<int> middle = DrawRedBox(*renderer, kSide / 2, kSide / 2);
        EXPECT_GT(middle[0], middle[1] + 60) << "the box is drawn red";
        EXPECT_GT(middle[0], middle[2] + 60) << "the box is drawn red";
        const std::vector<int> corner = DrawRedBox(*renderer, 2, 2);
        EXPECT_EQ(corner, (std::vector<int>{0, 0, 255})) << "the background around the box";
    }
}

}  // namespace
}  // namespace soiree
