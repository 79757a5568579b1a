// Floating-point to_chars through snprintf, for the web build's <charconv> (see there): the
// standard's results in the "C" locale, which the game never changes. Needs only the integer part
// of <charconv> (to_chars_result, chars_format), so the desktop's tests compare it with the real one.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace soiree::web_charconv {

// Copies the `length` characters of `text` to [first, last).
inline std::to_chars_result Put(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc{}};
}

// The shorter of the fixed and the scientific text (fixed on a tie) with the fewest significant
// digits that read back as `value`: what the standard's shortest to_chars writes.
template <typename Real>
std::to_chars_result Shortest(char* first, char* last, Real value, int maxDigits) {
    char scientific[64];
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(scientific, nullptr)) == value) break;
    }
    const int length = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    const char* exponent = std::strchr(scientific, 'e');
    const int power = exponent != nullptr ? std::atoi(exponent + 1) : 0;
    const int decimals = digits - 1 - power > 0 ? digits - 1 - power : 0;
    char fixed[400];
    const int fixedLength = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    if (fixedLength > 0 && fixedLength <= length) return Put(first, last, fixed, fixedLength);
    return Put(first, last, scientific, length);
}

// `value` in `format` with `precision` digits (after the point, or significant for general).
inline std::to_chars_result Formatted(char* first, char* last, double value, std::chars_format format,
                                      int precision) {
    const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                          : format == std::chars_format::scientific ? "%.*e"
                          : format == std::chars_format::hex        ? "%.*a"
                                                                    : "%.*g";
    char text[400];
    const int length = std::snprintf(text, sizeof text, pattern, precision < 0 ? 6 : precision, value);
    return Put(first, last, text, length);
}

}  // namespace soiree::web_charconv
