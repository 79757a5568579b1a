#include "economy/money_converter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <locale>

namespace soiree {
namespace {

struct MoneyCase {
    float money;
    const char* shown;
};

const MoneyCase kMoneyCases[] = {
    // Whole amounts below a thousand.
    {0.0f, "0"},
    {30.0f, "30"},
    {999.0f, "999"},
    {-5.0f, "-5"},
    {-1500.0f, "-1500"},
    // Fractions are floored, never rounded, and never print a sign for zero.
    {999.9f, "999"},
    {999.99994f, "999"},
    {0.5f, "0"},
    {-0.0f, "0"},
    {-0.5f, "-1"},
    {-5.5f, "-6"},
    // Thousands with the hundreds digit cut.
    {1000.0f, "1.0K"},
    {1099.0f, "1.0K"},
    {1099.99f, "1.0K"},
    {1100.0f, "1.1K"},
    {1500.0f, "1.5K"},
    {1999.0f, "1.9K"},
    {12345.0f, "12.3K"},
    {999999.94f, "999.9K"},
    {1000000.0f, "1000.0K"},
    // The largest wallet (2147483647 is stored as the float 2147483648) and the largest float.
    {static_cast<float>(std::numeric_limits<int32_t>::max()), "2147483.6K"},
    {FLT_MAX, "340282346638528859811704183484516925.4K"},
    // Nothing the game can hold is non-finite; a label still shows a number.
    {std::numeric_limits<float>::infinity(), "0"},
    {-std::numeric_limits<float>::infinity(), "0"},
    {std::numeric_limits<float>::quiet_NaN(), "0"},
};

TEST(MoneyConverterTest, ShowsAmountsInTheShortFormat) {
    for (const MoneyCase& money : kMoneyCases) {
        EXPECT_EQ(MoneyConverter::MoneyConvertVoid(money.money), money.shown) << "money " << money.money;
    }
}

// A locale that groups thousands and uses a comma for the decimal point, as many players' do.
class GroupingPunctuation : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(MoneyConverterTest, IgnoresThePlayersLocale) {
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new GroupingPunctuation));
    const std::string thousands = MoneyConverter::MoneyConvertVoid(1234567.0f);
    const std::string negative = MoneyConverter::MoneyConvertVoid(-123456.0f);
    std::locale::global(previous);
    EXPECT_EQ(thousands, "1234.5K");
    EXPECT_EQ(negative, "-123456");
}

}  // namespace
}  // namespace soiree
