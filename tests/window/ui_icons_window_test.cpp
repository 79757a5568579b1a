// The upgrade and staff icons are pictures of their own: each draws its ink inside its box and nowhere
// else, no two look alike, and names that are not icons keep the plain sprite shapes. Set
// SOIREE_ICON_SHOTS to a folder to keep each icon's frame (icon-NAME.png). Inline in a label an
// icon takes the label's colour, as the hire spots' role labels show their staff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_icons.h"
#include "backends/imgui/ui_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "platform/scene.h"
#include "window/square_window.h"

namespace soiree {
namespace {

constexpr int kSide = 96;
constexpr int kBoxFrom = 16, kBoxTo = 80;  // the icon's box, in pixels from the top-left

// The frame of one image of `sprite` in dark ink filling the box, on white, top row first.
std::vector<uint8_t> Draw(UiRenderer& ui, const std::string& sprite) {
    ui_draw::UiCommand command;
    command.kind = ui_draw::UiCommand::Kind::Image;
    const auto from = static_cast<float>(kBoxFrom), to = static_cast<float>(kBoxTo);
    command.quad = {{{from, from}, {from, to}, {to, to}, {to, from}}};
    command.color = Color::FromHex(0x1B1B2FFF);
    command.sprite = sprite;
    glViewport(0, 0, kSide, kSide);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Draw({command}, kSide, kSide);
    std::vector<uint8_t> picture = gl::GlRenderer::ReadPixels(kSide, kSide);
    if (const char* folder = std::getenv("SOIREE_ICON_SHOTS")) {
        std::string error;
        EXPECT_TRUE(gl::WritePng(std::string(folder) + "/" + sprite + ".png", kSide, kSide, picture, error))
            << error;
    }
    return picture;
}

bool Inked(const std::vector<uint8_t>& picture, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4;
    return picture[at] < 128 && picture[at + 1] < 128;
}

// A square window with the UI renderer started on it (the renderer goes first at the end).
class UiIcons : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = testing_support::OpenSquareWindow(kSide, error);
        ASSERT_TRUE(window) << error;
        ASSERT_EQ(window->DrawableSize().width, kSide) << "the test reads pixels of a drawable this wide";
        ASSERT_TRUE(ui.Initialize(error)) << error;
    }

    std::unique_ptr<sdl::SdlWindow> window;
    UiRenderer ui;
};

TEST_F(UiIcons, EachIconIsItsOwnPictureInsideItsBox) {
    const std::string names[] = {"icon-shoe",          "icon-glass",  "icon-bag",    "icon-tray",
                                 "icon-bottle",        "icon-cap",    "icon-waiter", "icon-doorman",
                                 "icon-cap-attendant", "icon-cleaner"};
    std::vector<std::vector<uint8_t>> pictures;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(IconNamed(name), UiIcon::None);
        pictures.push_back(Draw(ui, name));
        int inside = 0, outside = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const bool inBox = x >= kBoxFrom - 1 && x <= kBoxTo && y >= kBoxFrom - 1 && y <= kBoxTo;
                (inBox ? inside : outside) += Inked(pictures.back(), x, y) ? 1 : 0;
            }
        }
        const int box = (kBoxTo - kBoxFrom) * (kBoxTo - kBoxFrom);
        EXPECT_GT(inside, box / 6) << "a picture, not a speck";
        EXPECT_LT(inside, box * 3 / 4) << "a picture, not a filled box";
        EXPECT_EQ(outside, 0) << "nothing outside its box";
    }
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            int differ = 0;
            for (int y = kBoxFrom; y < kBoxTo; ++y) {
                for (int x = kBoxFrom; x < kBoxTo; ++x)
                    differ += Inked(pictures[a], x, y) != Inked(pictures[b], x, y) ? 1 : 0;
            }
            EXPECT_GT(differ, 300) << names[a] << " and " << names[b] << " look alike";
        }
    }

    EXPECT_EQ(IconNamed("ICON-Shoe"), UiIcon::Shoe) << "names in any case";
    for (const char* other : {"icon-", "icon-shoes", "shoe", "rounded", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(IconNamed(other), UiIcon::None);
    }
    const std::vector<uint8_t> plain = Draw(ui, "rounded");
    EXPECT_TRUE(Inked(plain, kSide / 2, kBoxFrom + 2)) << "a rounded sprite still fills its box";
}

// The frame of a left-aligned label of `text`, 24 pixels a line, in a light cyan on grey.
std::vector<uint8_t> DrawLabel(UiRenderer& ui, const std::string& text) {
    Scene scene("Label");
    TextLabel& label = scene.CreateObject("Label").AddComponent<TextLabel>();
    label.alignment = TextAlignment::Left;
    label.SetText(text);
    ui_draw::UiCommand command;
    command.kind = ui_draw::UiCommand::Kind::Text;
    command.quad = {{{4.0f, 28.0f}, {4.0f, 68.0f}, {92.0f, 68.0f}, {92.0f, 28.0f}}};
    command.color = Color::FromHex(0x7FE0FFFF);
    command.label = &label;
    command.pixelSize = 24.0f;
    glViewport(0, 0, kSide, kSide);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Draw({command}, kSide, kSide);
    return gl::GlRenderer::ReadPixels(kSide, kSide);
}

TEST_F(UiIcons, AnIconInALabelIsDrawnInTheLabelsColourWhereACoinWouldBe) {
    // Counts, over the sprite's place at the start of the line, pixels of the label's cyan, of
    // the coin's gold and of the dark outline.
    struct Counts {
        int cyan = 0, gold = 0, dark = 0;
    };
    const auto count = [](const std::vector<uint8_t>& picture) {
        Counts counts;
        for (int y = 20; y < 76; ++y) {
            for (int x = 0; x < 40; ++x) {
                const uint8_t* p = &picture[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
                counts.cyan += p[0] < 160 && p[1] > 190 && p[2] > 220 ? 1 : 0;
                counts.gold += p[0] > 220 && p[1] > 150 && p[2] < 90 ? 1 : 0;
                counts.dark += p[0] < 70 && p[1] < 70 && p[2] < 70 ? 1 : 0;
            }
        }
        return counts;
    };
    for (const char* icon : {"icon-waiter", "icon-doorman", "icon-cap-attendant", "icon-cleaner"}) {
        SCOPED_TRACE(icon);
        const Counts drawn = count(DrawLabel(ui, std::string("<sprite name=") + icon + "> HIRE"));
        EXPECT_GT(drawn.cyan, 150) << "the icon in the label's colour";
        EXPECT_GT(drawn.dark, 80) << "ringed and detailed in the outline's dark";
        EXPECT_EQ(drawn.gold, 0) << "no coin";
    }
    const Counts coin = count(DrawLabel(ui, "<sprite name=money> HIRE"));
    EXPECT_GT(coin.gold, 100) << "any other sprite name is still the coin";
}

}  // namespace
}  // namespace soiree
