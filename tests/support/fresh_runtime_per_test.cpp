// Every test runs as a game of its own: a fresh runtime on an empty store in memory, with the same
// seed each time, is current from the start of each test to its end. So no test sees the random
// draws, haptics, analytics or warn-once memory that an earlier test, or an earlier repeat of the
// same test, left behind, whatever the order the tests run in.
#include <gtest/gtest.h>

#include <optional>

#include "platform/game_runtime.h"
#include "platform/memory_store.h"

namespace soiree::testing_support {
namespace {

constexpr uint64_t kTestSeed = 1;

class FreshRuntimePerTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        _store.emplace();
        _runtime.emplace(GameRuntimeDef{.store = &*_store, .seed = kTestSeed});
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        _runtime.reset();
        _store.reset();
    }

private:
    std::optional<MemoryStore> _store;
    std::optional<GameRuntime> _runtime;
};

// The listener list owns the listener.
[[maybe_unused]] const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRuntimePerTest);
    return true;
}();

}  // namespace
}  // namespace soiree::testing_support
