/*
 * Checks the bounds, coverage and repeatability of RandomEngine, and the uniqueness and text form
 * of Uid. Engines get fixed seeds, so the range and sequence tests see the same draws on each run.
 * Uid::New takes no engine, so its test relies on ids being distinct and not on known values.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace soiree {
namespace {

TEST(Random, IntegerRangesExcludeTheTopAndCoverTheRest) {
    RandomEngine engine(3);
    std::set<int32_t> seen;
    // With five possible values, 2000 draws make a missing one practically impossible unless the
    // range itself is wrong.
    for (int draw = 0; draw < 2000; ++draw) {
        const int32_t value = engine.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(engine.Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(engine.Range(5, 1), 5);
    // The width of this range is 4294967295, which does not fit in int32_t, so a plain signed
    // subtraction of the bounds would overflow.
    const int32_t wide = engine.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, RealRangesStayInsideBothEnds) {
    RandomEngine engine(4);
    float lowest = 10.0f;
    float highest = -10.0f;
    // About 17 of 5000 even draws land within 0.01 of either end of a range 3 wide, enough for the
    // checks on lowest and highest.
    for (int draw = 0; draw < 5000; ++draw) {
        const float value = engine.Range(1.0f, 4.0f);
        ASSERT_GE(value, 1.0f);
        ASSERT_LE(value, 4.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 1.01f);
    EXPECT_GT(highest, 3.99f);
    EXPECT_EQ(engine.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, ASeedRepeatsTheWholeSequenceIdsIncluded) {
    auto draw = [](RandomEngine& engine) {
        std::vector<uint64_t> values;
        for (int index = 0; index < 20; ++index) {
            values.push_back(static_cast<uint64_t>(engine.Range(0, 1000)));
        }
        // The id is drawn from the same engine after the 20 integers, so its two halves repeat
        // only if the whole state does.
        const Uid id = engine.NewUid();
        values.push_back(id.high);
        values.push_back(id.low);
        return values;
    };
    RandomEngine engine(99);
    const auto first = draw(engine);
    engine.Seed(99);
    EXPECT_EQ(draw(engine), first);
    RandomEngine other(100);
    EXPECT_NE(draw(other), first);
}

TEST(Uid, FreshIdsAreNonZeroDistinctAndPrintAsText) {
    std::set<Uid> ids;
    for (int index = 0; index < 1000; ++index) {
        const Uid id = Uid::New();
        ASSERT_FALSE(id.IsEmpty());
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
    EXPECT_TRUE(Uid{}.IsEmpty());
    EXPECT_EQ((Uid{0x0123456789abcdefull, 0xfedcba9876543210ull}.ToString()),
              "01234567-89ab-cdef-fedc-ba9876543210");
}

}  // namespace
}  // namespace soiree
