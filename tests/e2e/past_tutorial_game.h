#pragma once
// A progress file past the first-run tutorial (whose quit would wipe the store), in a folder of
// its own named after the test and removed with it. Tests start it afresh with the keys their game
// begins from (`Store`) and run scripts on it (`Run`).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "backends/sqlite/sqlite_store.h"
#include "e2e/sim_script.h"
#include "platform/text_hash.h"
#include "support/full_house_store.h"

namespace soiree::e2e {

// The store key of a scene object's own state: the decimal text of its instance key.
inline std::string KeyOf(const std::string& objectPath) {
    return std::to_string(TextHash(objectPath));
}

class PastTutorialGame : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("soiree-e2e-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "progress.db").string();
        Store({});
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Starts the file afresh: past the tutorial, holding `keys`.
    void Store(std::initializer_list<std::pair<std::string, int32_t>> keys) {
        testing_support::HouseStore house;
        for (const auto& [key, value] : keys) house.Set(key, value);
        Store(house);
    }
    // Starts the file afresh: past the tutorial, holding `house`.
    void Store(testing_support::HouseStore house) {
        std::filesystem::remove(path);
        std::string error;
        auto store = SqliteStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        house.TutorialDone().WriteTo(*store);
        ASSERT_TRUE(store->Save());
    }

    ScriptRun Run(const std::string& script, std::vector<std::string> moreArgs = {}) {
        std::vector<std::string> args{"--store", path};
        args.insert(args.end(), moreArgs.begin(), moreArgs.end());
        return RunSimScript(script, args);
    }

    std::filesystem::path folder;
    std::string path;
};

}  // namespace soiree::e2e
