/*
 * Turns a label's raw text into runs in one left-to-right pass. Ordinary characters gather in a
 * pending buffer, which is flushed into a Text run before a colour change, sprite or line break
 * takes effect. Open colours sit on a stack, and its top is stamped on each new run. A possible
 * tag goes to Apply; when that returns false, its '<' becomes an ordinary character and scanning
 * resumes right after it.
 */
#include "platform/ui_text_markup.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace soiree {
namespace {

// Largest sprite number a tag may name; more digits are not a sprite tag.
constexpr int kMaximumSpriteIndex = 9999;

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};
constexpr NamedColor kNamedColors[] = {
    {"white", 0xFFFFFFFF}, {"black", 0x000000FF},  {"red", 0xFF0000FF},    {"green", 0x00FF00FF},
    {"blue", 0x0000FFFF},  {"yellow", 0xFFFF00FF}, {"orange", 0xFF8000FF}, {"purple", 0xA020F0FF},
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Strips one matching pair of quotes after trimming. Spaces inside the quotes stay, and a lone or
// mismatched quote is left in the value.
std::string_view Unquoted(std::string_view text) {
    text = Trimmed(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a known name.
std::optional<Color> ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (value.empty())
        return std::nullopt;
    if (value.front() != '#') {
        const std::string lower = Lower(value);
        for (const NamedColor& named : kNamedColors) {
            if (named.name == lower)
                return Color::FromHex(named.rgba);
        }
        return std::nullopt;
    }
    const std::string_view digits = value.substr(1);
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    uint32_t rgba = 0;
    int channels = 0;
    // The short form reads each digit twice: "#F80" gives FF, 88 and 00, the same as "#FF8800".
    // Lengths other than 3, 4, 6 and 8 were refused above, so index + 1 stays in range.
    for (size_t index = 0; index < digits.size(); index += shortForm ? 1 : 2) {
        const std::optional<int> high = HexDigit(digits[index]);
        const std::optional<int> low = HexDigit(digits[shortForm ? index : index + 1]);
        if (!high || !low)
            return std::nullopt;
        rgba = (rgba << 8) | static_cast<uint32_t>(*high * 16 + *low);
        ++channels;
    }
    // Without an alpha channel the colour is opaque: 0xFF8800 becomes 0xFF8800FF.
    if (channels == 3)
        rgba = (rgba << 8) | 0xFF;
    return Color::FromHex(rgba);
}

std::optional<int> ParseSpriteIndex(std::string_view value) {
    value = Unquoted(value);
    // Limiting the length first keeps the sum below from overflowing. Leading zeros count towards
    // it, so "0007" is 7 but "00007" is refused.
    if (value.empty() || value.size() > 4)
        return std::nullopt;
    int index = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        index = index * 10 + (c - '0');
    }
    return index <= kMaximumSpriteIndex ? std::optional<int>(index) : std::nullopt;
}

// Splits "name=value" (or "name") at the first '='.
struct TagParts {
    std::string name;
    std::string_view value;
    bool hasValue = false;
};

// Only the name is copied and lowercased. The value stays a view into the caller's text with its
// case kept, so it must not outlive that text. Without '=' the whole tag is the name.
TagParts Split(std::string_view tag) {
    TagParts parts;
    const size_t equals = tag.find('=');
    parts.name = Lower(Trimmed(tag.substr(0, equals)));
    if (equals != std::string_view::npos) {
        parts.value = tag.substr(equals + 1);
        parts.hasValue = true;
    }
    return parts;
}

// Good for a single Run: the result is moved out and the colour stack is not reset.
class Parser {
public:
    std::vector<TextRun> Run(std::string_view raw) {
        size_t at = 0;
        while (at < raw.size()) {
            const char c = raw[at];
            if (c == '\n' || c == '\r') {
                Break();
                // A \r\n pair is one line break, so both characters are skipped together.
                at += (c == '\r' && at + 1 < raw.size() && raw[at + 1] == '\n') ? 2 : 1;
                continue;
            }
            if (c == '<') {
                const size_t close = raw.find('>', at + 1);
                const size_t nextOpen = raw.find('<', at + 1);
                // A '<' that meets another '<' before any '>' is not a tag. In "1 < 2 <br>" the
                // first one stays text and the second still gets its turn as a break.
                const bool closed = close != std::string_view::npos && close - at - 1 <= kMaximumTagLength &&
                                    (nextOpen == std::string_view::npos || nextOpen > close);
                if (closed && Apply(raw.substr(at + 1, close - at - 1))) {
                    at = close + 1;
                    continue;
                }
            }
            _pending += c;
            ++at;
        }
        Flush();
        return std::move(_runs);
    }

private:
    std::optional<Color> Current() const {
        return _colors.empty() ? std::nullopt : std::optional<Color>(_colors.back());
    }

    void Flush() {
        if (_pending.empty())
            return;
        // Text joins the previous run when the colour is unchanged, so "a<color=red></color>b"
        // yields one run "ab" even though the tags caused a flush in between.
        if (!_runs.empty() && _runs.back().kind == TextRunKind::Text && _runs.back().color == Current()) {
            _runs.back().text += _pending;
        } else {
            TextRun run;
            run.text = std::move(_pending);
            run.color = Current();
            _runs.push_back(std::move(run));
        }
        // A moved-from string has unspecified contents, so it is emptied explicitly before reuse.
        _pending.clear();
    }

    void Break() {
        Flush();
        _runs.push_back({TextRunKind::LineBreak, {}, Current(), -1, {}});
    }

    void Sprite(int index, std::string name) {
        Flush();
        _runs.push_back({TextRunKind::Sprite, {}, Current(), index, std::move(name)});
    }

    // Applies a tag's meaning; false when the tag is not markup and must be drawn as text.
    bool Apply(std::string_view tag) {
        const std::string_view trimmed = Trimmed(tag);
        const std::string lower = Lower(trimmed);
        if (lower == "/color") {
            // A closing tag with no open colour is drawn as text.
            if (_colors.empty())
                return false;
            // Flush before the pop, or the text inside the tag would be stamped with the outer
            // colour. The opening tag below flushes before its push for the same reason.
            Flush();
            _colors.pop_back();
            return true;
        }
        if (lower == "br") {
            Break();
            return true;
        }
        const TagParts parts = Split(trimmed);
        if (parts.name == "color" && parts.hasValue) {
            const std::optional<Color> color = ParseColor(parts.value);
            if (!color)
                return false;
            Flush();
            _colors.push_back(*color);
            return true;
        }
        if (parts.name == "sprite" && parts.hasValue) {
            const std::optional<int> index = ParseSpriteIndex(parts.value);
            if (!index)
                return false;
            Sprite(*index, {});
            return true;
        }
        // "sprite name=X" and "sprite index=N": the attribute sits after the tag's name.
        if (parts.hasValue && parts.name.starts_with("sprite") && parts.name.size() > 6 &&
            std::isspace(static_cast<unsigned char>(parts.name[6]))) {
            // Split cut at the first '=', so "sprite name=Star" arrives as name "sprite name" and
            // value "Star". Dropping seven characters leaves the attribute, "name".
            const std::string attribute(Trimmed(std::string_view(parts.name).substr(7)));
            const std::string_view value = Unquoted(parts.value);
            // Refusing spaces and '=' inside the name means a tag with a second attribute is drawn
            // as text instead of being half understood.
            if (attribute == "name" && !value.empty() &&
                value.find_first_of(" \t<>=") == std::string_view::npos) {
                Sprite(-1, std::string(value));
                return true;
            }
            if (attribute == "index") {
                const std::optional<int> index = ParseSpriteIndex(value);
                if (!index)
                    return false;
                Sprite(*index, {});
                return true;
            }
        }
        return false;
    }

    std::vector<TextRun> _runs;
    std::vector<Color> _colors;
    std::string _pending;
};

}  // namespace

Color TextRun::ColorOn(const Color& labelColor) const {
    if (!color)
        return labelColor;
    // The alphas multiply: a tag colour at 0.5 on a label at 0.5 draws at 0.25.
    return color->WithAlpha(color->a * labelColor.a);
}

std::vector<TextRun> ParseTextMarkup(std::string_view raw) {
    // A fresh parser for each call keeps an unclosed colour from leaking into the next text.
    return Parser().Run(raw);
}

}  // namespace soiree
