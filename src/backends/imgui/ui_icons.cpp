#include "backends/imgui/ui_icons.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace soiree {

namespace {

constexpr struct {
    const char* name;
    UiIcon icon;
} kIconNames[] = {{"icon-shoe", UiIcon::Shoe},
                  {"icon-glass", UiIcon::Glass},
                  {"icon-bag", UiIcon::Bag},
                  {"icon-tray", UiIcon::Tray},
                  {"icon-bottle", UiIcon::Bottle},
                  {"icon-cap", UiIcon::Cap},
                  {"icon-waiter", UiIcon::Waiter},
                  {"icon-doorman", UiIcon::Doorman},
                  {"icon-cap-attendant", UiIcon::CapAttendant},
                  {"icon-cleaner", UiIcon::Cleaner}};

constexpr float kPi = 3.14159265f;
const ImU32 kCoinGold = IM_COL32(0xFF, 0xC2, 0x1A, 0xFF);
const ImU32 kCoinRim = IM_COL32(0xD9, 0x8A, 0x00, 0xFF);

ImU32 WithAlpha(ImU32 color, float alpha) {
    const auto a = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) * std::clamp(alpha, 0.0f, 1.0f);
    return (color & ~IM_COL32_A_MASK) | (static_cast<ImU32>(a + 0.5f) << IM_COL32_A_SHIFT);
}

// Maps the icon's own square, -1 to 1 on each axis with y down, to the screen.
struct IconSpace {
    ImVec2 centre;
    float radius;

    ImVec2 operator()(float x, float y) const { return {centre.x + x * radius, centre.y + y * radius}; }
    float operator()(float length) const { return length * radius; }
};

// The colours of one drawing: the icon's ink, its details, and the coin of the bottle. An outline
// pass draws everything in the outline colour.
struct Palette {
    ImU32 ink;
    ImU32 detail;
    ImU32 coinRim;
    ImU32 coinGold;
};

void Polygon(ImDrawList& list, const IconSpace& at, std::initializer_list<ImVec2> points, ImU32 color) {
    ImVec2 placed[12];
    int count = 0;
    for (const ImVec2& p : points) placed[count++] = at(p.x, p.y);
    list.AddConvexPolyFilled(placed, count, color);
}

void Rect(ImDrawList& list, const IconSpace& at, ImVec2 from, ImVec2 to, ImU32 color, float rounding = 0.0f) {
    list.AddRectFilled(at(from.x, from.y), at(to.x, to.y), color, at(rounding));
}

// Three strokes behind a moving thing.
void SpeedLines(ImDrawList& list, const IconSpace& at, ImU32 ink) {
    for (int line = 0; line < 3; ++line) {
        const float y = -0.35f + 0.3f * static_cast<float>(line);
        const float from = -1.0f + 0.12f * static_cast<float>(line % 2);
        list.AddLine(at(from, y), at(from + 0.32f, y), ink, at(0.11f));
    }
}

void DrawShoe(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail) {
    SpeedLines(list, at, ink);
    Rect(list, at, {-0.55f, -0.55f}, {-0.05f, 0.45f}, ink, 0.14f);  // the heel and ankle
    Polygon(list, at, {{-0.2f, -0.1f}, {0.45f, -0.12f}, {0.85f, 0.05f}, {1.0f, 0.35f}, {-0.2f, 0.45f}}, ink);
    Rect(list, at, {-0.6f, 0.42f}, {1.0f, 0.62f}, ink, 0.08f);  // the sole
    Rect(list, at, {-0.5f, 0.46f}, {0.92f, 0.52f}, detail);     // its stripe
    for (int lace = 0; lace < 3; ++lace) {
        const float x = -0.08f + 0.2f * static_cast<float>(lace);
        list.AddLine(at(x, -0.02f - 0.03f * static_cast<float>(lace)), at(x + 0.12f, 0.14f), detail,
                     at(0.07f));
    }
}

void DrawGlass(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail) {
    list.AddLine(at(0.05f, -0.35f), at(0.42f, -0.95f), ink, at(0.12f));  // the straw
    Polygon(list, at, {{-0.5f, -0.55f}, {0.5f, -0.55f}, {0.36f, 0.85f}, {-0.36f, 0.85f}}, ink);
    Polygon(list, at, {{-0.4f, -0.3f}, {0.4f, -0.3f}, {0.38f, -0.18f}, {-0.38f, -0.18f}},
            detail);                                                // the drink's top
    list.AddCircleFilled(at(-0.12f, 0.2f), at(0.09f), detail, 12);  // bubbles
    list.AddCircleFilled(at(0.12f, 0.45f), at(0.07f), detail, 12);
}

void DrawBag(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail) {
    list.AddCircleFilled(at(0.0f, 0.25f), at(0.68f), ink, 32);
    Polygon(list, at, {{-0.22f, -0.42f}, {0.22f, -0.42f}, {0.45f, -0.1f}, {-0.45f, -0.1f}}, ink);  // the neck
    Polygon(list, at, {{-0.55f, -0.9f}, {-0.05f, -0.5f}, {-0.3f, -0.38f}}, ink);  // the tie's ears
    Polygon(list, at, {{0.55f, -0.9f}, {0.3f, -0.38f}, {0.05f, -0.5f}}, ink);
    Rect(list, at, {-0.26f, -0.5f}, {0.26f, -0.4f}, detail, 0.05f);       // the tie
    list.AddLine(at(-0.3f, 0.15f), at(-0.1f, 0.55f), detail, at(0.07f));  // a fold
}

void DrawTray(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail) {
    const float glasses[3][2] = {{-0.55f, -0.45f}, {0.0f, -0.75f}, {0.55f, -0.45f}};  // x, top
    for (const auto& glass : glasses) {
        const float x = glass[0], top = glass[1];
        Polygon(list, at, {{x - 0.24f, top}, {x + 0.24f, top}, {x + 0.17f, 0.3f}, {x - 0.17f, 0.3f}}, ink);
        Rect(list, at, {x - 0.15f, top + 0.12f}, {x + 0.15f, top + 0.2f}, detail);
    }
    Rect(list, at, {-1.0f, 0.3f}, {1.0f, 0.5f}, ink, 0.1f);  // the tray
    Polygon(list, at, {{-0.2f, 0.5f}, {0.2f, 0.5f}, {0.35f, 0.95f}, {-0.35f, 0.95f}},
            ink);  // the hand under it
}

void DrawBottle(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail, const Palette& colors) {
    Rect(list, at, {-0.17f, -0.95f}, {0.17f, -0.35f}, ink, 0.05f);  // the neck
    Polygon(list, at, {{-0.17f, -0.45f}, {0.17f, -0.45f}, {0.42f, -0.1f}, {-0.42f, -0.1f}}, ink);
    Rect(list, at, {-0.42f, -0.2f}, {0.42f, 0.95f}, ink, 0.18f);  // the body
    Rect(list, at, {-0.42f, 0.1f}, {0.42f, 0.45f}, detail);       // the label
    const ImVec2 coin = at(0.55f, 0.55f);
    list.AddCircleFilled(coin, at(0.42f), colors.coinRim, 24);
    list.AddCircleFilled(coin, at(0.33f), colors.coinGold, 24);
    Rect(list, at, {0.5f, 0.36f}, {0.6f, 0.74f}, colors.coinRim, 0.04f);
}

void DrawCap(ImDrawList& list, const IconSpace& square, ImU32 ink, ImU32 detail) {
    // Drawn a little high, so the cap sits in the middle of its square.
    const IconSpace at{square(0.0f, -0.15f), square.radius};
    // The crown: the upper half of a disc, then the brim reaching forward to the right.
    list.PathArcTo(at(-0.15f, 0.3f), at(0.75f), kPi, 2.0f * kPi, 24);
    list.PathFillConvex(ink);
    Polygon(list, at, {{0.3f, 0.22f}, {0.85f, 0.28f}, {1.0f, 0.42f}, {0.9f, 0.5f}, {0.3f, 0.5f}}, ink);
    Rect(list, at, {-0.9f, 0.22f}, {0.6f, 0.5f}, ink, 0.06f);  // the band
    Rect(list, at, {-0.85f, 0.28f}, {0.55f, 0.36f}, detail);
    list.AddCircleFilled(at(-0.15f, -0.5f), at(0.12f), ink, 12);            // the button on top
    list.AddLine(at(-0.15f, -0.42f), at(-0.15f, 0.2f), detail, at(0.06f));  // a seam
}

// The staff share one bust on the left of the square, so a row of them reads as people; what
// each holds or wears on the right tells the role.
void Bust(ImDrawList& list, const IconSpace& at, ImU32 ink, float x) {
    list.AddCircleFilled(at(x, -0.48f), at(0.27f), ink, 24);  // the head
    list.PathArcTo(at(x, 0.62f), at(0.56f), kPi, 2.0f * kPi, 20);
    list.PathFillConvex(ink);                                    // the shoulders
    Rect(list, at, {x - 0.56f, 0.6f}, {x + 0.56f, 0.95f}, ink);  // the chest
}

// A raised arm from the bust's right shoulder to `hand`.
void RaisedArm(ImDrawList& list, const IconSpace& at, ImU32 ink, float fromX, ImVec2 hand) {
    list.AddLine(at(fromX, 0.28f), at(hand.x, hand.y), ink, at(0.17f));
    list.AddCircleFilled(at(hand.x, hand.y), at(0.11f), ink, 12);
}

void DrawWaiter(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail) {
    Bust(list, at, ink, -0.38f);
    Polygon(list, at, {{-0.58f, 0.16f}, {-0.38f, 0.26f}, {-0.58f, 0.36f}}, detail);  // the bow tie
    Polygon(list, at, {{-0.18f, 0.16f}, {-0.38f, 0.26f}, {-0.18f, 0.36f}}, detail);
    RaisedArm(list, at, ink, 0.0f, {0.55f, -0.32f});
    Rect(list, at, {0.1f, -0.46f}, {1.0f, -0.34f}, ink, 0.05f);  // the tray on the hand
    Polygon(list, at, {{0.36f, -0.95f}, {0.74f, -0.95f}, {0.66f, -0.5f}, {0.44f, -0.5f}}, ink);  // a glass
    Rect(list, at, {0.41f, -0.82f}, {0.69f, -0.74f}, detail);
}

void DrawDoorman(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail) {
    // The door behind him: its frame and a knob.
    list.AddRect(at(0.05f, -0.92f), at(0.92f, 0.95f), ink, 0.0f, 0, at(0.12f));
    list.AddCircleFilled(at(0.72f, 0.08f), at(0.08f), ink, 12);
    Bust(list, at, ink, -0.38f);
    Rect(list, at, {-0.68f, -0.86f}, {-0.08f, -0.62f}, ink, 0.06f);  // the peaked cap
    Rect(list, at, {-0.74f, -0.66f}, {0.0f, -0.56f}, ink, 0.04f);
    Rect(list, at, {-0.64f, -0.76f}, {-0.12f, -0.7f}, detail);  // its band
    for (const float y : {0.3f, 0.55f, 0.8f}) list.AddCircleFilled(at(-0.38f, y), at(0.06f), detail, 10);
}

void DrawCapAttendant(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail) {
    Bust(list, at, ink, -0.4f);
    RaisedArm(list, at, ink, -0.02f, {0.45f, -0.12f});
    // The cap held out: its crown, its brim to the right and a seam.
    list.PathArcTo(at(0.45f, -0.28f), at(0.4f), kPi, 2.0f * kPi, 20);
    list.PathFillConvex(ink);
    Rect(list, at, {0.05f, -0.32f}, {1.0f, -0.2f}, ink, 0.05f);
    list.AddLine(at(0.45f, -0.64f), at(0.45f, -0.34f), detail, at(0.06f));
    Rect(list, at, {0.1f, -0.3f}, {0.8f, -0.25f}, detail);
}

void DrawCleaner(ImDrawList& list, const IconSpace& at, ImU32 ink, ImU32 detail) {
    Bust(list, at, ink, -0.42f);
    // A headscarf's knot, then the broom leaning on the right: its handle and its bristles.
    Rect(list, at, {-0.7f, -0.7f}, {-0.14f, -0.56f}, detail, 0.05f);
    list.AddLine(at(0.85f, -0.95f), at(0.55f, 0.45f), ink, at(0.12f));
    Polygon(list, at, {{0.4f, 0.4f}, {0.72f, 0.46f}, {0.95f, 0.95f}, {0.18f, 0.82f}}, ink);
    for (const float x : {0.42f, 0.62f}) list.AddLine(at(x, 0.55f), at(x + 0.05f, 0.82f), detail, at(0.05f));
    RaisedArm(list, at, ink, -0.05f, {0.7f, -0.25f});
}

// Draws `icon` in `at` with `colors`.
void DrawIn(ImDrawList& list, UiIcon icon, const IconSpace& at, const Palette& colors) {
    const ImU32 ink = colors.ink, detail = colors.detail;
    switch (icon) {
        case UiIcon::None:
            return;
        case UiIcon::Shoe:
            return DrawShoe(list, at, ink, detail);
        case UiIcon::Glass:
            return DrawGlass(list, at, ink, detail);
        case UiIcon::Bag:
            return DrawBag(list, at, ink, detail);
        case UiIcon::Tray:
            return DrawTray(list, at, ink, detail);
        case UiIcon::Bottle:
            return DrawBottle(list, at, ink, detail, colors);
        case UiIcon::Cap:
            return DrawCap(list, at, ink, detail);
        case UiIcon::Waiter:
            return DrawWaiter(list, at, ink, detail);
        case UiIcon::Doorman:
            return DrawDoorman(list, at, ink, detail);
        case UiIcon::CapAttendant:
            return DrawCapAttendant(list, at, ink, detail);
        case UiIcon::Cleaner:
            return DrawCleaner(list, at, ink, detail);
    }
}

bool IsLight(ImU32 color) {
    const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF); };
    return 0.299f * channel(IM_COL32_R_SHIFT) + 0.587f * channel(IM_COL32_G_SHIFT) +
               0.114f * channel(IM_COL32_B_SHIFT) >
           150.0f;
}

}  // namespace

UiIcon IconNamed(std::string_view sprite) {
    std::string name(sprite);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& entry : kIconNames) {
        if (name == entry.name)
            return entry.icon;
    }
    return UiIcon::None;
}

void DrawIcon(ImDrawList& list, UiIcon icon, ImVec2 centre, float radius, ImU32 ink, float alpha) {
    DrawIn(list, icon, {centre, radius},
           {ink, WithAlpha(IM_COL32_WHITE, 0.92f * alpha), WithAlpha(kCoinRim, alpha),
            WithAlpha(kCoinGold, alpha)});
}

void DrawOutlinedIcon(ImDrawList& list, UiIcon icon, ImVec2 centre, float radius, ImU32 ink, ImU32 rim,
                      float outline) {
    const Palette silhouette{rim, rim, rim, rim};
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0)
                DrawIn(list, icon, {{centre.x + dx * outline, centre.y + dy * outline}, radius}, silhouette);
        }
    }
    const float alpha = static_cast<float>((ink >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
    const ImU32 detail =
        IsLight(ink) ? WithAlpha(rim | IM_COL32_A_MASK, alpha) : WithAlpha(IM_COL32_WHITE, 0.92f * alpha);
    DrawIn(list, icon, {centre, radius},
           {ink, detail, WithAlpha(kCoinRim, alpha), WithAlpha(kCoinGold, alpha)});
}

}  // namespace soiree
