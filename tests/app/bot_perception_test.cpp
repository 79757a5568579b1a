// The bot reads prices and the wallet from labels as a player reads them.
#include <gtest/gtest.h>

#include "app/sim/bot_perception.h"

namespace soiree {
namespace {

TEST(BotPerception, ShownAmountsAreReadFromTheLabelsShortForms) {
    struct Case {
        const char* text;
        std::optional<int> amount;
    };
    const Case cases[] = {
        {"120<sprite=0>", 120},
        {"<sprite=0>45", 45},
        {"1.5K<sprite=0>", 1500},
        {"1.0K", 1000},
        {"2M", 2000000},
        {" 7", 7},
        {"3/12", 3},
        {"MAX", std::nullopt},
        {"", std::nullopt},
        {"<b></b>", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseShownAmount(c.text), c.amount) << c.text;
}

}  // namespace
}  // namespace soiree
