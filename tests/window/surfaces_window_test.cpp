// Floors, walls and the ground show their detail on the GPU: boards with seams between them and
// a darker rim where a floor meets its walls, against the same colour drawn plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "window/square_window.h"

namespace soiree {
namespace {

constexpr int kSide = 128;

// Brightness of each pixel of the frame's middle column, top row first, for a 2 x 2 m plane of
// `surface` seen straight from above so that it fills the frame (64 pixels a metre).
std::vector<int> MiddleColumn(gl::GlRenderer& renderer, Surface surface) {
    gl::CameraView camera;
    camera.position = {0.0f, 5.0f, 0.0f};
    camera.view = glm::lookAt(camera.position, Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f));
    camera.projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    gl::DrawBatch batch;
    const Matrix4 model = glm::scale(Matrix4(1.0f), Vector3(2.0f));
    batch.AppendSurface(MeshShape::Plane, model, Color::FromHex(0xD9A066FF), surface);
    renderer.Draw(batch, camera, kSide, kSide, Color{0.0f, 0.0f, 1.0f, 1.0f});
    const std::vector<uint8_t> picture = gl::GlRenderer::ReadPixels(kSide, kSide);
    std::vector<int> column;
    for (int y = 0; y < kSide; ++y) {
        const size_t at = (static_cast<size_t>(y) * kSide + kSide / 2) * 4;
        column.push_back(picture[at] + picture[at + 1] + picture[at + 2]);
    }
    return column;
}

// Rows at least `drop` darker than the column's median and not next to another such row.
int Dips(const std::vector<int>& column, int from, int to, float drop) {
    std::vector<int> sorted(column.begin() + from, column.begin() + to);
    std::sort(sorted.begin(), sorted.end());
    const float median = static_cast<float>(sorted[sorted.size() / 2]);
    int dips = 0;
    bool inDip = false;
    for (int y = from; y < to; ++y) {
        const bool dark = static_cast<float>(column[static_cast<size_t>(y)]) < median * (1.0f - drop);
        dips += dark && !inDip ? 1 : 0;
        inDip = dark;
    }
    return dips;
}

TEST(Surfaces, PlanksShowSeamsEveryBoardAndADarkerRimWhereThePlainColourIsEven) {
    std::string error;
    auto window = testing_support::OpenSquareWindow(kSide, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->DrawableSize().width, kSide) << "the test reads pixels of a drawable this wide";
    gl::GlRenderer renderer;
    ASSERT_TRUE(renderer.Initialize(error)) << error;

    // The middle half of the column, away from the rim: 1 m of floor across boards 0.3 m wide.
    const int from = kSide / 4, to = 3 * kSide / 4;
    const std::vector<int> plain = MiddleColumn(renderer, Surface::Plain);
    EXPECT_EQ(Dips(plain, from, to, 0.05f), 0) << "the plain colour is even";
    const std::vector<int> planks = MiddleColumn(renderer, Surface::Planks);
    const int seams = Dips(planks, from, to, 0.12f);
    EXPECT_GE(seams, 3) << "a seam between every two boards";
    EXPECT_LE(seams, 4) << "boards 0.3 m wide";

    const float rim = static_cast<float>(planks[1] + planks[kSide - 2]);
    const float inside = static_cast<float>(planks[kSide / 2 - 8] + planks[kSide / 2 + 8]);
    EXPECT_LT(rim, inside * 0.85f) << "the floor darkens where it meets the walls";
    EXPECT_NEAR(static_cast<float>(plain[1] + plain[kSide - 2]),
                static_cast<float>(plain[kSide / 2 - 8] + plain[kSide / 2 + 8]), 0.05f * inside)
        << "a plain plane has no rim";
}

}  // namespace
}  // namespace soiree
