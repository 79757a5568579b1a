#pragma once
// Draws the UI commands of a frame over the 3D view with Dear ImGui's draw lists: images as
// coloured (and filled) shapes or vector icons (ui_icons.h), text with its colour runs and inline
// sprites, outlined so it reads on any background. Fonts come from the DejaVu package, rasterised
// at several sizes so labels stay sharp from small captions to the big money counter, into one
// single-channel texture.
//
// Ownership: owns the ImGui context, the font texture and the painter that draws ImGui's lists
// (ui_gl_painter.h); create after the window's GL context is current and destroy before it. Main
// thread only.
#include <string>
#include <vector>

#include "backends/imgui/ui_draw_list.h"
#include "backends/imgui/ui_gl_painter.h"

struct ImFont;
struct ImFontAtlas;

namespace soiree {

// Pixel heights the font atlas is built at, smallest first, each only once a label needs it; a
// label uses the smallest one at least its size.
inline constexpr float kUiFontSizes[] = {18.0f, 36.0f, 72.0f, 128.0f};

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Starts ImGui and its painter on the current GL context and loads the fonts. Returns false and
    // sets `error` when a font file is missing or the painter's program cannot be built.
    bool Initialize(std::string& error);

    // Draws `commands` (back to front) on the `width` x `height` pixel drawable.
    void Draw(const std::vector<ui_draw::UiCommand>& commands, int width, int height);

private:
    ImFont* FontFor(float pixelSize) const;
    // How many of kUiFontSizes the text of `commands` needs, at least one.
    static size_t FontsNeeded(const std::vector<ui_draw::UiCommand>& commands);
    // Rebuilds the atlas with the first `count` sizes; false (and no fonts) when it cannot.
    bool BuildFonts(size_t count);
    // Rasterises the atlas's fonts into _fontTexture; false when the atlas cannot be built.
    bool UploadFontAtlas(ImFontAtlas& atlas);

    UiGlPainter _painter;
    std::vector<ImFont*> _fonts;
    bool _fontsFailed = false;      // a larger atlas could not be built: the sizes there are stay
    unsigned int _fontTexture = 0;  // GL name of the font atlas, owned here
    bool _started = false;
};

}  // namespace soiree
