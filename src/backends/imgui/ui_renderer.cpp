/*
 * Draws a frame's UI commands through one ImGui background draw list, which the painter then puts
 * on the screen. Draw first makes sure the font atlas holds the sizes the labels need, then sends
 * each command in list order to DrawImage or DrawText, so later commands cover earlier ones. Both
 * convert from the UI's bottom-left origin through ScreenMapping. Initialize must succeed before
 * Draw, since it creates the ImGui context, the painter's resources and the first font. The atlas,
 * the font pointers and the GL texture belong together and are replaced together by BuildFonts.
 */
#include "backends/imgui/ui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "backends/gl/gl_api.h"
#include "backends/imgui/ui_icons.h"

namespace soiree {

namespace {

// The literals are joined at compile time, so SOIREE_FONT_DIR has to be a string literal.
constexpr const char* kFontFile = SOIREE_FONT_DIR "/DejaVuSans-Bold.ttf";
// Outline of text, as a fraction of its size: dark rim that keeps labels readable on any colour.
constexpr float kOutlineFraction = 0.06f;
const Color kOutline{0.12f, 0.06f, 0.16f, 1.0f};
// Half the height of an inline icon, in line sizes: a little taller than the capitals beside it.
constexpr float kIconRadius = 0.72f;
const Color kCoinGold = Color::FromHex(0xFFC21AFF);
const Color kCoinRim = Color::FromHex(0xD98A00FF);

enum class SpriteShape { Rectangle, Rounded, Circle, Ring, Coin };

// Picks a shape by looking for words inside the sprite's name, in any case. The order of the tests
// decides between several matches: "coin-ring" is a coin. A name without a known word gives a
// rounded box, and no name a plain rectangle.
SpriteShape ShapeOf(std::string_view sprite) {
    if (sprite.empty())
        return SpriteShape::Rectangle;
    std::string name(sprite);
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("coin") != std::string::npos || name.find("money") != std::string::npos)
        return SpriteShape::Coin;
    if (name.find("ring") != std::string::npos)
        return SpriteShape::Ring;
    if (name.find("circle") != std::string::npos || name.find("dot") != std::string::npos ||
        name.find("knob") != std::string::npos || name.find("handle") != std::string::npos) {
        return SpriteShape::Circle;
    }
    return SpriteShape::Rounded;
}

ImU32 ToImColor(const Color& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f)));
}

// Converts screen pixels (origin bottom-left) to ImGui's (origin top-left): ImGui draws in the
// drawable's pixels, one point each.
struct ScreenMapping {
    float height;

    // Only y is flipped: on a drawable 720 pixels high, a point at y 700 lands 20 pixels below the
    // top.
    ImVec2 operator()(const Vector2& p) const { return {p.x, height - p.y}; }
};

// Splits the polygon into triangles that share its first point, so five points give three
// triangles. The bound is written as i + 1 < size() because size() - 1 would wrap round on an
// empty list.
void DrawFan(ImDrawList& list, const std::vector<Vector2>& fan, const ScreenMapping& map, ImU32 color) {
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        list.AddTriangleFilled(map(fan[0]), map(fan[i]), map(fan[i + 1]), color);
}

// Checks that the left, right, bottom and top edges each run straight to within half a pixel, so
// rounding in the layout does not make an upright image count as turned.
bool IsAxisAligned(const ui_draw::Quad& quad) {
    const Vector2* c = quad.corners;
    return std::abs(c[0].x - c[1].x) < 0.5f && std::abs(c[2].x - c[3].x) < 0.5f &&
           std::abs(c[0].y - c[3].y) < 0.5f && std::abs(c[1].y - c[2].y) < 0.5f;
}

// Paints from back to front: the rim disc, the smaller gold face, then an upright bar in the rim's
// colour. With a radius of 20 the face has a radius of 16 and the bar is 4.8 by 18 pixels.
void DrawCoin(ImDrawList& list, ImVec2 centre, float radius, float alpha) {
    list.AddCircleFilled(centre, radius, ToImColor(kCoinRim.WithAlpha(alpha)), 24);
    list.AddCircleFilled(centre, radius * 0.8f, ToImColor(kCoinGold.WithAlpha(alpha)), 24);
    list.AddRectFilled(ImVec2(centre.x - radius * 0.12f, centre.y - radius * 0.45f),
                       ImVec2(centre.x + radius * 0.12f, centre.y + radius * 0.45f),
                       ToImColor(kCoinRim.WithAlpha(alpha)), radius * 0.1f);
}

// The cases are tried in a fixed order: partial fills, then turned quads, then icons, then plain
// shapes. Icons and named shapes therefore appear only on upright images that are not partly
// filled; a turned image is drawn as a flat quad.
void DrawImage(ImDrawList& list, const ui_draw::UiCommand& command, const ScreenMapping& map) {
    const SpriteShape shape = ShapeOf(command.sprite);
    const bool round =
        shape == SpriteShape::Circle || shape == SpriteShape::Ring || shape == SpriteShape::Coin;
    const ImU32 color = ToImColor(command.color);
    // A fill of 1 or more goes on to the ordinary drawing below, which keeps rounded corners and
    // icons.
    if (command.type == ImageType::Filled && command.fillAmount < 1.0f) {
        const auto outline =
            ui_draw::FilledOutline(command.quad, command.fillMethod, command.fillAmount, round);
        // A radial fill is a polygon whose number of points varies, so it is drawn as a fan; the
        // other methods are read as exactly four corners.
        if (command.fillMethod == FillMethod::Radial360) {
            DrawFan(list, outline, map, color);
        } else {
            list.AddQuadFilled(map(outline[0]), map(outline[1]), map(outline[2]), map(outline[3]), color);
        }
        return;
    }
    const ImVec2 a = map(command.quad.corners[1]);  // upper-left on screen
    const ImVec2 b = map(command.quad.corners[3]);  // lower-right
    if (!IsAxisAligned(command.quad)) {
        list.AddQuadFilled(map(command.quad.corners[0]), map(command.quad.corners[1]),
                           map(command.quad.corners[2]), map(command.quad.corners[3]), color);
        return;
    }
    const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const float width = b.x - a.x, height = b.y - a.y;
    // Half the shorter side, so round shapes and icons fit inside the element: 200 by 80 pixels
    // gives 40.
    const float radius = 0.5f * std::min(std::abs(width), std::abs(height));
    if (const UiIcon icon = IconNamed(command.sprite); icon != UiIcon::None) {
        DrawIcon(list, icon, centre, radius, color, command.color.a);
        return;
    }
    switch (shape) {
        case SpriteShape::Rectangle:
            list.AddRectFilled(a, b, color);
            return;
        case SpriteShape::Rounded:
            // The corners follow the element's size: a radius of 40 rounds them by 14.4 pixels.
            list.AddRectFilled(a, b, color, radius * 0.36f);
            return;
        case SpriteShape::Circle:
            list.AddCircleFilled(centre, radius, color, 40);
            return;
        case SpriteShape::Ring:
            // The stroke is centred on its circle, so it covers 0.81 to 0.99 of the radius and
            // stays inside the element.
            list.AddCircle(centre, radius * 0.9f, color, 40, radius * 0.18f);
            return;
        case SpriteShape::Coin:
            DrawCoin(list, centre, radius, command.color.a);
            return;
    }
}

// Borrows the run from the label, whose runs must stay in place until the text is drawn. The width
// is kept so that drawing advances by exactly what alignment measured.
struct PlacedRun {
    const TextRun* run;
    float width;
};

struct Line {
    std::vector<PlacedRun> runs;
    float width = 0.0f;
};

float RunWidth(const TextRun& run, ImFont& font, float size) {
    // Sprites have no glyph to measure, so their advance scales with the text size. For text,
    // FLT_MAX and a wrap width of zero switch off wrapping: lines break only at LineBreak runs.
    if (run.kind == TextRunKind::Sprite)
        return size * ui_draw::InlineSpriteAdvance(run);
    return font.CalcTextSizeA(size, FLT_MAX, 0.0f, run.text.c_str()).x;
}

// Works in two passes, because a line's start depends on its full width: first the runs are
// measured and split into lines, then each line is placed and drawn. The block is centred
// vertically in the command's quad, and text that is too large runs over its edges without being
// clipped.
void DrawText(ImDrawList& list, const ui_draw::UiCommand& command, const ScreenMapping& map, ImFont& font) {
    const float size = command.pixelSize;
    if (size < 1.0f)
        return;
    // Starts with one line so that lines.back() is valid for the first run. Each break adds a line
    // even if nothing follows it, and an empty line still takes up height.
    std::vector<Line> lines(1);
    for (const TextRun& run : command.label->Runs()) {
        if (run.kind == TextRunKind::LineBreak) {
            lines.emplace_back();
            continue;
        }
        const float width = RunWidth(run, font, size);
        lines.back().runs.push_back({&run, width});
        lines.back().width += width;
    }
    const ImVec2 a = map(command.quad.corners[1]);
    const ImVec2 b = map(command.quad.corners[3]);
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float lineHeight = size * 1.1f;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Top of the first line. At size 20 a line is 22 pixels high, so two lines make a block of 44
    // that starts 22 pixels above the middle.
    float y = (a.y + b.y) * 0.5f - blockHeight * 0.5f;
    // At size 50 the outline is 3 pixels wide; below about 17 the minimum of one pixel takes over.
    const float outline = std::max(1.0f, size * kOutlineFraction);
    const Color& labelColor = command.color;
    for (const Line& line : lines) {
        float x = left;
        switch (command.label->alignment) {
            case TextAlignment::Left:
                break;
            case TextAlignment::Center:
                x = (left + right) * 0.5f - line.width * 0.5f;
                break;
            case TextAlignment::Right:
                x = right - line.width;
                break;
        }
        for (const auto& [run, width] : line.runs) {
            if (run->kind == TextRunKind::Sprite) {
                const ImVec2 spriteCentre(x + width * 0.5f, y + lineHeight * 0.5f);
                if (const UiIcon icon = IconNamed(run->spriteName); icon != UiIcon::None) {
                    DrawOutlinedIcon(list, icon, spriteCentre, size * kIconRadius, ToImColor(labelColor),
                                     ToImColor(kOutline.WithAlpha(labelColor.a * 0.9f)), outline);
                } else {
                    // A sprite name without an icon is drawn as a coin, whatever the name says.
                    DrawCoin(list, spriteCentre, size * 0.45f, labelColor.a);
                }
            } else {
                const Color color = run->ColorOn(labelColor);
                // The rim takes its alpha from the run's own colour, so outline and text fade out
                // together.
                const ImU32 rim = ToImColor(kOutline.WithAlpha(color.a * 0.9f));
                // Stamps the text in the rim colour at the eight offsets around its place. The
                // coloured copy must come last to cover their middle, which makes nine draws for
                // each run.
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        if (dx == 0 && dy == 0)
                            continue;
                        list.AddText(&font, size, ImVec2(x + dx * outline, y + dy * outline), rim,
                                     run->text.c_str());
                    }
                }
                list.AddText(&font, size, ImVec2(x, y), ToImColor(color), run->text.c_str());
            }
            x += width;
        }
        y += lineHeight;
    }
}

}  // namespace

// Needs the GL context still current, as it deletes a texture. The painter is a member, so its own
// destructor runs after this body, when the ImGui context is already gone.
UiRenderer::~UiRenderer() {
    if (!_started)
        return;
    if (_fontTexture != 0)
        glDeleteTextures(1, &_fontTexture);
    ImGui::DestroyContext();
}

bool UiRenderer::Initialize(std::string& error) {
    // Checked before anything is created, so a missing font leaves no context behind and the
    // destructor has nothing to do.
    if (!std::filesystem::exists(kFontFile)) {
        error = std::string("the UI font is missing: ") + kFontFile + " (install fonts-dejavu-core)";
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Set as soon as the context exists, so the destructor also cleans up when a later step here
    // fails.
    _started = true;
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The painter points each draw command at its vertices, so a list may pass 64k vertices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    if (!_painter.Initialize(error))
        return false;
    // Only the smallest size is built here; Draw adds larger ones when a label asks for them.
    if (!BuildFonts(1)) {
        error = std::string("the UI font could not be read: ") + kFontFile;
        return false;
    }
    return true;
}

size_t UiRenderer::FontsNeeded(const std::vector<ui_draw::UiCommand>& commands) {
    size_t needed = 1;
    for (const ui_draw::UiCommand& command : commands) {
        if (command.kind != ui_draw::UiCommand::Kind::Text)
            continue;
        // Finds the first size that is large enough, stopping at the last. A label of 40 pixels
        // passes 18 and 36 and stops at 72, so three sizes are needed; one of 200 needs all four.
        size_t level = 0;
        while (level + 1 < std::size(kUiFontSizes) && kUiFontSizes[level] < command.pixelSize) ++level;
        needed = std::max(needed, level + 1);
    }
    return needed;
}

bool UiRenderer::BuildFonts(size_t count) {
    // Read afresh for each build (at most one for each size), so its 700 KiB are not kept for the
    // game's life between builds.
    std::ifstream file(kFontFile, std::ios::binary);
    std::vector<char> fontFile{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Returns before anything is cleared, so an unreadable file leaves the present atlas and
    // texture untouched.
    if (fontFile.empty())
        return false;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Destroys the old ImFont objects, so the pointers in _fonts have to go with them.
    atlas.Clear();
    _fonts.clear();
    if (_fontTexture != 0)
        glDeleteTextures(1, &_fontTexture);
    // Forgets the deleted name, so that a failure further down does not leave it to be deleted
    // again or drawn with.
    _fontTexture = 0;
    for (size_t level = 0; level < count; ++level) {
        const float size = kUiFontSizes[level];
        // Sub-pixel oversampling only sharpens small text; at large sizes it would triple the atlas.
        ImFontConfig config;
        config.OversampleH = size < 30.0f ? 2 : 1;
        // The atlas must not free the vector's memory. It only points into it, so fontFile has to
        // live until UploadFontAtlas has rasterised the glyphs and cleared the input data.
        config.FontDataOwnedByAtlas = false;  // every size reads the one copy in fontFile
        ImFont* font =
            atlas.AddFontFromMemoryTTF(fontFile.data(), static_cast<int>(fontFile.size()), size, &config);
        if (font == nullptr)
            return false;
        _fonts.push_back(font);
    }
    if (UploadFontAtlas(atlas))
        return true;
    _fonts.clear();
    return false;
}

// Fetching the texel data is what makes ImGui build the atlas, so all fonts must have been added
// by now. The texture name is stored in _fontTexture, whose old texture BuildFonts has already
// deleted.
bool UiRenderer::UploadFontAtlas(ImFontAtlas& atlas) {
    unsigned char* texels = nullptr;
    int width = 0, height = 0;
    // One byte of coverage per texel, read by the sampler as white with that alpha: what ImGui's
    // RGBA atlas holds, in a quarter of the memory. WebGL has no texture swizzle, so there the
    // atlas goes up as RGBA.
#if SOIREE_OPENGL_ES
    atlas.GetTexDataAsRGBA32(&texels, &width, &height);
#else
    atlas.GetTexDataAsAlpha8(&texels, &width, &height);
#endif
    if (texels == nullptr || width <= 0 || height <= 0)
        return false;
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows are packed without padding. With one byte per texel, GL's default alignment of 4 would
    // misread rows whose width is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#if SOIREE_OPENGL_ES
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
#else
    // Red, green and blue read as one and alpha reads the stored red channel, so a vertex colour
    // tints the glyph directly.
    const GLint whiteWithCoverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
#endif
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui puts this id into the draw commands it records, so it must be set before the frame's
    // text is added.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_fontTexture)));
    // The atlas lives on in its GL texture and the fonts keep their glyph metrics; the CPU copy of
    // the texture and the font files read to build it are let go at once.
    atlas.ClearTexData();
    atlas.ClearInputData();
    return true;
}

// Relies on _fonts running from small to large, as BuildFonts adds them. A size above the largest
// one built gets that largest font, scaled up. The list must not be empty, which Draw checks
// before calling.
ImFont* UiRenderer::FontFor(float pixelSize) const {
    for (ImFont* font : _fonts) {
        if (font->FontSize >= pixelSize)
            return font;
    }
    return _fonts.back();
}

void UiRenderer::Draw(const std::vector<ui_draw::UiCommand>& commands, int width, int height) {
    // The atlas holds the sizes up to the largest one a label has needed so far, so a small
    // window never rasterises the big sizes; it grows between frames, before ImGui's frame starts.
    if (const size_t needed = FontsNeeded(commands); needed > _fonts.size() && !_fontsFailed) {
        // Remembered first, because BuildFonts empties _fonts. If the larger atlas fails, the
        // former number of sizes is built again, and _fontsFailed stops further attempts to grow
        // on later frames. If that fails too, text is skipped while images are still drawn.
        const size_t built = _fonts.size();
        _fontsFailed = !BuildFonts(needed);
        if (_fontsFailed && !BuildFonts(built))
            _fonts.clear();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;  // nothing animates in ImGui's own widgets here; it must be positive
    ImGui::NewFrame();
    const ScreenMapping map{static_cast<float>(height)};
    // The background list needs no ImGui window, and its coordinates are the display's own pixels.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const ui_draw::UiCommand& command : commands) {
        if (command.kind == ui_draw::UiCommand::Kind::Image) {
            DrawImage(list, command, map);
        } else if (!_fonts.empty()) {
            DrawText(list, command, map, *FontFor(command.pixelSize));
        }
    }
    // Render closes the draw lists; the draw data fetched next is valid only until the following
    // NewFrame, so it is painted at once.
    ImGui::Render();
    _painter.Draw(*ImGui::GetDrawData(), width, height);
}

}  // namespace soiree
