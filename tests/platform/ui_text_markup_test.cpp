/*
 * Checks ParseTextMarkup by turning the runs it returns into one compact string and comparing that
 * with the expected text. Describe writes the runs in order and uses Hex for their colours, so a
 * table row can show splitting, colour and sprite choice at once. One table holds accepted tags
 * and the other holds input that has to survive as plain text. The fading test reads the runs
 * directly, since the colour on a label is worked out later, by ColorOn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ui_text_markup.h"

namespace soiree {
namespace {

// Gives rrggbbaa for channels from 0 to 1. The buffer holds the eight digits and the terminating
// null.
std::string Hex(const Color& color) {
    char text[10];
    // Rounds instead of truncating, so that a channel stored as 128/255 prints as 80 even if the
    // product falls just below 128.
    auto byte = [](float channel) { return static_cast<unsigned>(std::lround(channel * 255.0f)); };
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return text;
}

// Runs written compactly: T(text), T#rrggbbaa(text), S#3, S:name, BR.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        if (!out.empty())
            out += " ";
        switch (run.kind) {
            case TextRunKind::Text:
                // Appended piece by piece: prepending to a temporary string makes g++ 12 at -O3
                // report a false overlapping copy (-Wrestrict).
                out += "T";
                // A run outside any colour tag has no colour of its own and prints as a bare T.
                if (run.color) {
                    out += "#";
                    out += Hex(*run.color);
                }
                out += "(";
                out += run.text;
                out += ")";
                break;
            case TextRunKind::Sprite:
                // A name takes precedence; the index is printed when the name is empty.
                out +=
                    run.spriteName.empty() ? "S#" + std::to_string(run.spriteIndex) : "S:" + run.spriteName;
                break;
            case TextRunKind::LineBreak:
                out += "BR";
                break;
        }
    }
    return out;
}

struct Case {
    const char* raw;
    const char* runs;
};

// The rows also fix these rules: "\r\n" is one break, a missing alpha means ff, #f00 doubles its
// digits, closing an inner colour returns to the outer one, and neighbouring text of equal colour
// joins into one run.
TEST(TextMarkup, ParsesEveryTagTheGameWrites) {
    const Case cases[] = {
        {"+25<sprite=0>", "T(+25) S#0"},
        {"1.5K<sprite name=money>", "T(1.5K) S:money"},
        {"Increase from\n1 to <color=#00ff00ff>1.5</color>", "T(Increase from) BR T(1 to ) T#00ff00ff(1.5)"},
        {"= 2.5$", "T(= 2.5$)"},
        {"", ""},
        {"<sprite name=\"money\">", "S:money"},
        {"<SPRITE=12><sprite index=3>", "S#12 S#3"},
        {"a<br>b\r\nc\rd", "T(a) BR T(b) BR T(c) BR T(d)"},
        {"<color=#f00>r</color><color=#00ff0080>g</color>", "T#ff0000ff(r) T#00ff0080(g)"},
        {"<color=red>a<color=#00ff00>b</color>c</color>d", "T#ff0000ff(a) T#00ff00ff(b) T#ff0000ff(c) T(d)"},
        {"<color=#00ff00>left open", "T#00ff00ff(left open)"},
        {"x <color=#0000ff>1</color><color=#0000ff>2</color>", "T(x ) T#0000ffff(12)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseTextMarkup(c.raw)), c.runs) << c.raw;
}

// A refused tag joins the text around it in a single run. In "<<sprite=1>" the first bracket is
// text and parsing resumes at the second, so the sprite is still found.
TEST(TextMarkup, BrokenOrUnknownTagsAreDrawnAsPlainText) {
    const Case cases[] = {
        {"<sprite=>", "T(<sprite=>)"},
        {"<sprite=x>", "T(<sprite=x>)"},
        {"<sprite=12345>", "T(<sprite=12345>)"},
        {"<sprite name=>", "T(<sprite name=>)"},
        {"<sprite=0", "T(<sprite=0)"},
        {"</color>", "T(</color>)"},
        {"<color=#12345>x", "T(<color=#12345>x)"},
        {"<color=#gg0000>x", "T(<color=#gg0000>x)"},
        {"<colour=#ff0000>x", "T(<colour=#ff0000>x)"},
        {"<b>bold</b>", "T(<b>bold</b>)"},
        {"<>", "T(<>)"},
        {"a < b > c", "T(a < b > c)"},
        {"<<sprite=1>", "T(<) S#1"},
        {"1 < 2 <sprite=0>", "T(1 < 2 ) S#0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseTextMarkup(c.raw)), c.runs) << c.raw;

    // Between the brackets this is six characters longer than kMaximumTagLength.
    const std::string longTag = "<color=" + std::string(kMaximumTagLength, 'a') + ">";
    EXPECT_EQ(Describe(ParseTextMarkup(longTag)), "T(" + longTag + ")");
}

TEST(TextMarkup, TagColoursFadeWithTheLabel) {
    const std::vector<TextRun> runs = ParseTextMarkup("+<color=#00ff00ff>5</color>");
    ASSERT_EQ(runs.size(), 2u);
    const Color label = Color::FromHex(0xFFFFFF80);
    EXPECT_EQ(runs[0].ColorOn(label), label);
    const Color green = runs[1].ColorOn(label);
    EXPECT_EQ(green.g, 1.0f);
    EXPECT_EQ(green.r, 0.0f);
    // The tag's own alpha is full, so the label's alpha, 128/255, is what remains.
    EXPECT_FLOAT_EQ(green.a, label.a);
}

}  // namespace
}  // namespace soiree
