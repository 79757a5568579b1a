#include "economy/money_converter.h"

#include <charconv>
#include <cmath>

namespace soiree {
namespace {

// Decimal digits of a whole-valued double, exactly and without locale: a float can reach
// 3.4e38, far past any integer type, so the digits come from the double itself.
// The widest float, -3.4e38, has 39 digits and a sign.
constexpr int kWholeNumberTextCapacity = 48;

std::string WholeNumberText(double whole) {
    char buffer[kWholeNumberTextCapacity];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::string MoneyConverter::MoneyConvertVoid(float money) {
    if (!std::isfinite(money))
        return "0";
    // Adding 0.0 turns a floored -0.0 into 0.0, which prints without a sign.
    const std::string digits = WholeNumberText(std::floor(static_cast<double>(money)) + 0.0);
    if (money < 1000.0f)
        return digits;
    // For a whole number of four or more digits, the thousands are all digits but the last three
    // and the hundreds digit is the third from the end.
    const size_t thousandsLength = digits.size() - 3;
    return digits.substr(0, thousandsLength) + "." + digits[thousandsLength] + "K";
}

}  // namespace soiree
