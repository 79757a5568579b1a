/*
 * Draws a top-down picture of a built navigation world and writes it as a PNG. The entry function
 * gathers mesh polygons, obstacle footprints and agents from the scene, sizes the view around them
 * and then paints them into an RGB pixel buffer held by the canvas. Drawing calls take world
 * positions, which the canvas converts to pixel columns and rows. Nothing blends: a later shape
 * overwrites an earlier one, so the drawing order decides what stays visible. Problems come back
 * as text, and an empty string means the file was written.
 */
#include "backends/recast/navigation_debug_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/navigation.h"

// The writer lives here alone, private to this file, so it never clashes with a shared copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace soiree {
namespace {

using Rgb = std::array<uint8_t, 3>;
constexpr Rgb kBackground{40, 40, 46};
constexpr Rgb kMeshFill{96, 170, 110};
constexpr Rgb kMeshEdge{40, 100, 55};
constexpr Rgb kObstacle{200, 70, 60};
constexpr Rgb kAgent{240, 210, 60};
constexpr Rgb kAgentOffMesh{150, 150, 150};
constexpr Rgb kDestination{250, 250, 250};
// Empty border around the drawn content, in units.
constexpr float kMargin = 1.0f;

// A row-major image, three bytes per pixel with row 0 at the top, covering a fixed rectangle of
// the ground plane. Heights are ignored: only x and z of a point count.
class Canvas {
public:
    Canvas(float minX, float minZ, float maxX, float maxZ, float scale)
        : _minX(minX),
          _maxZ(maxZ),
          _scale(scale),
          _width(std::max(1, static_cast<int>(std::ceil((maxX - minX) * scale)))),
          _height(std::max(1, static_cast<int>(std::ceil((maxZ - minZ) * scale)))),
          _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 3) {
        for (size_t i = 0; i < _pixels.size(); i += 3)
            std::copy(kBackground.begin(), kBackground.end(), &_pixels[i]);
    }

    int width() const { return _width; }
    int height() const { return _height; }
    const uint8_t* data() const { return _pixels.data(); }

    // Fills a convex or concave polygon given in world space (even-odd rule, pixel centres).
    void FillPolygon(const std::vector<Vector3>& outline, const Rgb& color) {
        if (outline.size() < 3)
            return;
        float top = INFINITY, bottom = -INFINITY;
        for (const Vector3& p : outline) {
            top = std::min(top, Row(p.z));
            bottom = std::max(bottom, Row(p.z));
        }
        // Only rows the outline can touch are scanned, clamped to the image so that an outline
        // reaching outside costs no extra rows.
        for (int y = std::max(0, static_cast<int>(top)); y <= std::min(_height - 1, static_cast<int>(bottom));
             ++y) {
            const float centre = static_cast<float>(y) + 0.5f;
            std::vector<float> crossings;
            for (size_t i = 0; i < outline.size(); ++i) {
                const float x0 = Column(outline[i].x), y0 = Row(outline[i].z);
                const Vector3& next = outline[(i + 1) % outline.size()];
                const float x1 = Column(next.x), y1 = Row(next.z);
                // An edge counts only if its ends lie on different sides of the row's centre line.
                // A corner exactly on that line is counted as above it for both its edges, so
                // crossings come in pairs. Level edges are skipped too, which keeps y1 - y0 below
                // from being zero.
                if ((y0 <= centre) == (y1 <= centre))
                    continue;
                crossings.push_back(x0 + (centre - y0) / (y1 - y0) * (x1 - x0));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                // Paints the pixels whose centres lie between the two crossings: for 2.3 and 5.6
                // that is ceil(1.8) = 2 to floor(5.1) = 5, with centres 2.5 to 5.5.
                for (int x = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
                     x <= std::min(_width - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f))); ++x) {
                    Put(x, y, color);
                }
            }
        }
    }

    void Line(const Vector3& a, const Vector3& b, const Rgb& color) {
        const float x0 = Column(a.x), y0 = Row(a.z), x1 = Column(b.x), y1 = Row(b.z);
        // One step per pixel along the longer axis leaves no gaps: 3 columns by 10 rows gives 10
        // steps and 11 points. The minimum of 1 avoids dividing by zero when both ends coincide.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Put(static_cast<int>(x0 + t * (x1 - x0)), static_cast<int>(y0 + t * (y1 - y0)), color);
        }
    }

    void Disc(const Vector3& centre, float radius, const Rgb& color) {
        // At least one pixel of radius, so a small agent still shows at a coarse scale.
        const float cx = Column(centre.x), cy = Row(centre.z), r = std::max(1.0f, radius * _scale);
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r)
                    Put(x, y, color);
            }
        }
    }

private:
    float Column(float x) const { return (x - _minX) * _scale; }
    // Flipped, because rows count downwards while z runs up: with _maxZ 10 and scale 20, z = 9
    // lands on row 20.
    float Row(float z) const { return (_maxZ - z) * _scale; }
    // Drops pixels outside the image. Line and Disc do no clipping of their own and rely on this.
    void Put(int x, int y, const Rgb& color) {
        if (x < 0 || y < 0 || x >= _width || y >= _height)
            return;
        std::copy(color.begin(), color.end(), &_pixels[(static_cast<size_t>(y) * _width + x) * 3]);
    }

    float _minX, _maxZ, _scale;
    // Must stay declared before _pixels: members are initialised in declaration order, and the
    // buffer's size is computed from these two.
    int _width, _height;
    std::vector<uint8_t> _pixels;
};

}  // namespace

std::string WriteNavigationDebugPng(const Scene& scene, const std::string& filePath, float pixelsPerUnit) {
    const NavigationWorld* world = scene.GetSystem<NavigationWorld>();
    if (world == nullptr)
        return "navigation view: the scene has no navigation world";
    if (!world->IsBuilt())
        return "navigation view: no navigation mesh has been built";
    // Written as a negated comparison so that NaN is refused as well.
    if (!(pixelsPerUnit > 0.0f))
        return "navigation view: the scale must be positive";

    const std::vector<std::vector<Vector3>> polygons = world->MeshPolygons();
    std::vector<std::vector<Vector3>> obstacles;
    for (const NavObstacle* obstacle : scene.FindObjectsOfType<NavObstacle>()) {
        // The same corners the mesh build marks as unwalkable. The build then shrinks the walkable
        // area by the agent radius, so a strip of background normally shows between an obstacle
        // and the mesh.
        const auto corners = MarkerCorners(obstacle->transform(), obstacle->center, obstacle->size);
        obstacles.emplace_back(corners.begin(), corners.end());
    }
    const std::vector<NavAgent*> agents = scene.FindObjectsOfType<NavAgent>();

    // Inverted infinities let the first included point set all four bounds.
    float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    auto include = [&](const Vector3& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    };
    for (const auto& polygon : polygons) std::for_each(polygon.begin(), polygon.end(), include);
    for (const auto& outline : obstacles) std::for_each(outline.begin(), outline.end(), include);
    // Agents off the mesh widen the view too, but destinations do not: a line to one outside the
    // bounds is cut off at the image border.
    for (const NavAgent* agent : agents) include(agent->transform().position());
    minX -= kMargin;
    minZ -= kMargin;
    maxX += kMargin;
    maxZ += kMargin;
    const float side = std::max(maxX - minX, maxZ - minZ);
    // The longer side decides the scale for both axes, which keeps proportions. A view 400 units
    // wide at 20 pixels per unit would need 8000 pixels, so the scale drops to 4096 / 400 = 10.24.
    const float scale = std::min(pixelsPerUnit, static_cast<float>(kMaxDebugImageSide) / side);

    Canvas canvas(minX, minZ, maxX, maxZ, scale);
    for (const auto& polygon : polygons) canvas.FillPolygon(polygon, kMeshFill);
    // A second pass, after every fill, since a neighbour's fill would otherwise paint over a
    // shared edge.
    for (const auto& polygon : polygons) {
        for (size_t i = 0; i < polygon.size(); ++i)
            canvas.Line(polygon[i], polygon[(i + 1) % polygon.size()], kMeshEdge);
    }
    for (const auto& outline : obstacles) canvas.FillPolygon(outline, kObstacle);
    for (const NavAgent* agent : agents) {
        const Vector3 position = agent->transform().position();
        // Drawn before the agent's own disc, so the disc covers the start of the line.
        if (agent->hasDestination())
            canvas.Line(position, agent->destination(), kDestination);
        canvas.Disc(position, agent->radius, agent->isOnNavMesh() ? kAgent : kAgentOffMesh);
    }
    // Rows are packed without padding, so the stride is width times 3. The writer returns 0 on
    // failure.
    if (stbi_write_png(filePath.c_str(), canvas.width(), canvas.height(), 3, canvas.data(),
                       canvas.width() * 3) == 0) {
        return "navigation view: cannot write \"" + filePath + "\"";
    }
    return {};
}

}  // namespace soiree
