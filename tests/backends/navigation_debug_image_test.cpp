/*
 * Builds a small navigation scene, writes its debug view as a PNG and decodes the file again to
 * check its size and the colours at chosen points. The expected view is worked out from the
 * world's own mesh polygons, so the checks do not depend on how the mesh was cut up. Order
 * matters: the scene is loaded, then the mesh is built, and only then can the view be drawn.
 */
#include "backends/recast/navigation_debug_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>

#include "backends/recast/recast_navigation_world.h"
#include "platform/navigation.h"

// Reading the image back needs a decoder; a private copy keeps it inside this test.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace soiree {
namespace {

TEST(NavigationDebugImage, DrawsMeshObstaclesAndAgentsAsATopView) {
    Scene scene("Debug");
    NavigationWorld& world = scene.AdoptSystem(CreateRecastNavigationWorld(NavMeshSettings{}));
    scene.CreateObject("Floor").AddComponent<NavFloorArea>().size = Vector2(20.0f, 10.0f);
    GameObject& pillar = scene.CreateObject("Pillar");
    pillar.transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    pillar.AddComponent<NavObstacle>().size = Vector2(2.0f, 2.0f);
    GameObject& guest = scene.CreateObject("Guest");
    guest.transform().SetPosition(Vector3(-5.0f, 0.0f, 2.0f));
    guest.AddComponent<NavAgent>().radius = 0.5f;
    const std::string path = (std::filesystem::temp_directory_path() / "soiree-navigation-view.png").string();

    // These calls return an error text, and an empty string means success.
    ASSERT_EQ(scene.Load(nullptr), "");
    EXPECT_NE(WriteNavigationDebugPng(scene, path), "") << "nothing to draw before the build";
    ASSERT_EQ(world.Build(scene), "");
    ASSERT_EQ(WriteNavigationDebugPng(scene, path, 10.0f), "");

    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels makes each pixel three bytes whatever the file stores. The deleter
    // frees the pixels on the early returns of failed assertions too.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 3), stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    // The view spans the mesh (which keeps an agent radius from the floor's edges) and a unit
    // around it, at 10 pixels a unit, z growing upwards.
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    // Widening each corner by one unit gives the same bounds as widening the finished box.
    for (const auto& polygon : world.MeshPolygons()) {
        for (const Vector3& p : polygon) {
            minX = std::min(minX, p.x - 1.0f);
            maxX = std::max(maxX, p.x + 1.0f);
            minZ = std::min(minZ, p.z - 1.0f);
            maxZ = std::max(maxZ, p.z + 1.0f);
        }
    }
    EXPECT_EQ(width, static_cast<int>(std::ceil((maxX - minX) * 10.0f)));
    EXPECT_EQ(height, static_cast<int>(std::ceil((maxZ - minZ) * 10.0f)));
    // Turns a world point into its pixel. Row 0 is at maxZ, so a point 1 unit right of minX and
    // 0.5 below maxZ lands near column 10, row 5. Nothing checks the range, so points must lie
    // inside the view.
    auto at = [&](float x, float z) {
        const int column = static_cast<int>((x - minX) * 10.0f), row = static_cast<int>((maxZ - z) * 10.0f);
        const unsigned char* p = pixels.get() + (row * width + column) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> fill{96, 170, 110}, edge{40, 100, 55};
    // These points stay clear of the pillar and the agent. Either colour will do, because a
    // polygon's edge may run through any of them.
    for (const Vector3& floor :
         {Vector3(0.0f, 0.0f, -3.0f), Vector3(-7.0f, 0.0f, -2.0f), Vector3(8.0f, 0.0f, 3.5f)}) {
        EXPECT_TRUE(at(floor.x, floor.z) == fill || at(floor.x, floor.z) == edge)
            << "walkable floor at " << floor.x;
    }
    // The 0.05 offset is half a pixel at this scale, a small step off the object's exact centre.
    EXPECT_EQ(at(5.05f, 0.05f), (std::array<int, 3>{200, 70, 60})) << "the pillar";
    EXPECT_EQ(at(-5.05f, 2.05f), (std::array<int, 3>{240, 210, 60})) << "the agent";
    // 0.2 units in from the corner is still within the one-unit border around the mesh.
    EXPECT_EQ(at(minX + 0.2f, maxZ - 0.2f), (std::array<int, 3>{40, 40, 46})) << "outside everything";
    std::filesystem::remove(path);

    EXPECT_NE(WriteNavigationDebugPng(scene, "/nonexistent-dir/view.png").find("cannot write"),
              std::string::npos);
}

}  // namespace
}  // namespace soiree
