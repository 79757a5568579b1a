#pragma once
// The inline markup of text labels, turned into runs for drawing. The label keeps its raw text as
// set; the parser runs when the text is drawn (or read as runs) and rejects nothing: a tag it does
// not know, or one that is broken, is drawn as the plain text it is.
//
// Tags understood (names are case-insensitive):
//   <sprite=N>                 inline sprite number N of the label's sprite sheet
//   <sprite name=X>            inline sprite named X (quotes around X are allowed)
//   <color=#RRGGBB[AA]> ... </color>, also #RGB[A] and a few names (white, black, red, green,
//                              blue, yellow, orange, purple); colours nest
//   <br> and line breaks (\n, \r\n, \r)
//
// Main thread only; the functions are pure.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace soiree {

// Longest tag read as markup, brackets excluded; a longer "<...>" is plain text.
constexpr size_t kMaximumTagLength = 64;

enum class TextRunKind { Text, Sprite, LineBreak };

struct TextRun {
    TextRunKind kind = TextRunKind::Text;
    std::string text;            // Text runs: the characters to draw
    std::optional<Color> color;  // from a colour tag; empty means the label's own colour
    int spriteIndex = -1;        // Sprite runs from <sprite=N>
    std::string spriteName;      // Sprite runs from <sprite name=X>

    // The colour to draw with on a label of `labelColor`: the tag's colour, faded with the label.
    Color ColorOn(const Color& labelColor) const;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Runs in reading order; neighbouring characters of the same colour form one Text run.
std::vector<TextRun> ParseTextMarkup(std::string_view raw);

}  // namespace soiree
