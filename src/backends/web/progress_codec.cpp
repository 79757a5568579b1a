/*
 * Writes a map of keys and integers as lines of text and reads such text back strictly. Encoding
 * escapes the keys and closes with the entry count; decoding goes through the lines in order and
 * gives up at the first one that does not fit, leaving no values behind. Both directions share one
 * rule for which key bytes stay unescaped.
 */
#include "backends/web/progress_codec.h"

#include <charconv>
#include <vector>

#include "platform/store.h"

namespace soiree {
namespace {

constexpr std::string_view kHeader = "soiree-progress 1";
// The space keeps this apart from entries: a key "end 2" is written as "end%202", so no encoded
// key can start a line this way.
constexpr std::string_view kEnd = "end ";
constexpr char kHex[] = "0123456789ABCDEF";

// Leaves out '%', which starts an escape, '=', which ends the key, and the line feed, which ends
// the entry.
bool KeptAsIs(unsigned char byte) {
    return byte > 0x20 && byte < 0x7F && byte != '%' && byte != '=';
}

int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

// Returns an empty string, or what is wrong with `escaped`.
std::string UnescapeKey(std::string_view escaped, std::string& key) {
    for (size_t index = 0; index < escaped.size(); ++index) {
        const char byte = escaped[index];
        if (byte == '%') {
            // Both digits must lie inside the key: "%41" passes with 0 + 2 < 3, while "%4" fails
            // with 0 + 2 < 2.
            const bool twoFollow = index + 2 < escaped.size();
            const int high = twoFollow ? HexDigit(escaped[index + 1]) : -1;
            const int low = twoFollow ? HexDigit(escaped[index + 2]) : -1;
            if (high < 0 || low < 0)
                return "a '%' in a key is not followed by two hexadecimal digits";
            // "%20" gives 2 * 16 + 0 = 32, a space.
            key += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step skips the '%'.
            index += 2;
        } else if (KeptAsIs(static_cast<unsigned char>(byte))) {
            key += byte;
        } else {
            return "a key holds a byte that should have been written as %XX";
        }
    }
    return {};
}

// Whole decimal numbers only: no sign but a leading '-', no spaces, no digits beyond the type.
template <typename Number>
bool ReadNumber(std::string_view text, Number& number) {
    if (text.empty() || text[0] == '+')
        return false;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with `end` before
    // the x and is refused here. 2147483648 fails as out of range for an int32_t.
    return failure == std::errc{} && end == text.data() + text.size();
}

// The views point into `text`, which must outlive them. A final line feed adds no empty line:
// "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace

std::string EncodeProgress(const ProgressValues& values) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        for (const char byte : key) {
            // A plain char may be signed, and a byte such as 0xC3 would then index kHex with a
            // negative number; unsigned, it becomes "%C3".
            const auto code = static_cast<unsigned char>(byte);
            if (KeptAsIs(code)) {
                text += byte;
            } else {
                text += {'%', kHex[code >> 4], kHex[code & 0xF]};
            }
        }
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    text += kEnd;
    text += std::to_string(values.size());
    text += '\n';
    return text;
}

bool DecodeProgress(std::string_view text, ProgressValues& values, std::string& error) {
    values.clear();
    // `line` counts from 0 and is reported from 1. Clearing here drops the entries read before the
    // fault.
    const auto fail = [&](size_t line, const std::string& why) {
        values.clear();
        error = "line " + std::to_string(line + 1) + ": " + why;
        return false;
    };
    if (text.empty())
        return fail(0, "the value is empty");
    // Has to be tested on the raw text, because Lines gives the same result with or without the
    // last line feed.
    if (text.back() != '\n')
        return fail(Lines(text).size() - 1, "the value is cut short (no end of line)");
    const std::vector<std::string_view> lines = Lines(text);
    if (lines.front() != kHeader)
        return fail(0, "it does not start with \"" + std::string(kHeader) + "\"");
    for (size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (line.starts_with(kEnd)) {
            size_t count = 0;
            if (!ReadNumber(line.substr(kEnd.size()), count))
                return fail(index, "the entry count is not a number");
            // Catches whole lines lost from the middle: two entries before "end 3" are refused.
            if (count != values.size()) {
                return fail(index, "it counts " + std::to_string(count) + " entries but holds " +
                                       std::to_string(values.size()));
            }
            if (index + 1 != lines.size())
                return fail(index + 1, "there is text after the end line");
            return true;
        }
        // The first '=' is the separator, as one inside a key is escaped; a further one lands in
        // the value and fails ReadNumber.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail(index, "an entry without '='");
        std::string key;
        if (std::string why = UnescapeKey(line.substr(0, equals), key); !why.empty())
            return fail(index, why);
        int32_t value = 0;
        if (!ReadNumber(line.substr(equals + 1), value)) {
            return fail(index, "the value of \"" + PrintableKey(key) + "\" is not a 32-bit integer");
        }
        // Keys are compared after unescaping, so "A=1" and "%41=2" count as the same key.
        if (!values.emplace(key, value).second)
            return fail(index, "the key \"" + PrintableKey(key) + "\" appears twice");
    }
    return fail(lines.size() - 1, "the value is cut short (no end line)");
}

}  // namespace soiree
