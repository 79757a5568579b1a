// The web build's floating-point to_chars (snprintf-based, for a libc++ without one) must write
// exactly what the desktop's standard library writes, or prices and settings read differently in
// the browser.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "../../cmake/web_include/soiree_web_to_chars.h"

namespace soiree {
namespace {

// The reference text. to_chars writes no terminating zero, so the string is built from the start
// of the buffer and the returned end.
template <typename Real>
std::string Standard(Real value) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// maxDigits is the most significant digits the search may need: 9 always bring a float back
// exactly, and 17 a double.
template <typename Real>
std::string Web(Real value, int maxDigits) {
    char text[64];
    return {text, web_charconv::Shortest(text, text + sizeof text, value, maxDigits).ptr};
}

TEST(WebToChars, ShortestFloatsMatchTheStandardLibrary) {
    // Whole numbers that print shorter in either form, fractions, extremes and negatives.
    for (float value : {0.0f, -0.0f, 1.0f, 0.5f, 0.25f, 6.6f, 0.1f, 100.0f, 1e6f, 1234567.0f, 123456.7f,
                        2.5e-5f, 3.4e38f, -2.5f, 1.17549435e-38f, 16777216.0f, 1e10f}) {
        EXPECT_EQ(Web(value, 9), Standard(value)) << "float " << value;
    }
}

TEST(WebToChars, ShortestDoublesMatchTheStandardLibrary) {
    for (double value : {0.0, 1.0, 0.1, 1.0 / 3.0, 100.0, 1e21, 123456789012345678.0, 5e-324, -7.25}) {
        EXPECT_EQ(Web(value, 17), Standard(value)) << "double " << value;
    }
}

TEST(WebToChars, FormatsWithAPrecisionMatchTheStandardLibrary) {
    struct Case {
        double value;
        std::chars_format format;
        int precision;
    };
    // General format with precision 7 keeps seven significant digits: 1234567 fits as it is, while
    // 12345678 needs eight and becomes 1.234568e+07. Fixed format with precision 0 rounds -1.5 to
    // -2.
    for (const Case& c :
         {Case{6.6f, std::chars_format::general, 7}, Case{9.0, std::chars_format::general, 7},
          Case{1234567.0, std::chars_format::general, 7}, Case{12345678.0, std::chars_format::general, 7},
          Case{3.4e38, std::chars_format::fixed, 0}, Case{-1.5, std::chars_format::fixed, 0},
          Case{0.000125, std::chars_format::scientific, 3}}) {
        // Far larger than the 64 bytes above because fixed format writes 3.4e38 out in full, 39
        // digits.
        char expected[400], written[400];
        const std::string standard(
            expected,
            std::to_chars(expected, expected + sizeof expected, c.value, c.format, c.precision).ptr);
        const std::string web(
            written,
            web_charconv::Formatted(written, written + sizeof written, c.value, c.format, c.precision).ptr);
        EXPECT_EQ(web, standard) << c.value << " precision " << c.precision;
    }
}

TEST(WebToChars, ATooSmallBufferIsRefusedWithoutWritingPastIt) {
    // The call is told the buffer ends after three bytes, which makes the fourth a guard that must
    // stay 'x'.
    char text[4] = {'x', 'x', 'x', 'x'};
    const std::to_chars_result result = web_charconv::Shortest(text, text + 3, 123456.7f, 9);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    // The standard's convention on overflow: the returned pointer is the end of the buffer, not
    // the place where writing stopped.
    EXPECT_EQ(result.ptr, text + 3);
    EXPECT_EQ(text[3], 'x');
}

}  // namespace
}  // namespace soiree
