#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "backends/sqlite/sqlite_store.h"
#include "backends/sqlite/store_location.h"
#include "platform/log.h"
#include "platform/memory_store.h"

namespace soiree {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("soiree-store-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        path = folder / "nested" / "progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    std::unique_ptr<SqliteStore> OpenOrFail(fs::path* movedAside = nullptr) {
        std::string error;
        auto store = SqliteStore::Open(path, error, movedAside);
        EXPECT_TRUE(store) << error;
        return store;
    }
    std::vector<fs::path> FilesInFolder() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(path.parent_path())) files.push_back(entry.path());
        return files;
    }

    fs::path folder;
    fs::path path;
};

TEST_F(SqliteStoreTest, SavedValuesSurviveAndUnsavedOnesAreLostWholeOnACrash) {
    {
        auto store = OpenOrFail();
        EXPECT_EQ(store->GetInt("Coins", 7), 7);
        EXPECT_FALSE(store->HasKey("Coins"));
        store->SetInt("Coins", 120);
        store->SetInt("Room1", 1);
        store->SetInt("Negative", -2147483647 - 1);
        ASSERT_TRUE(store->Save());
        // Written after the last save: what a kill at this point loses, and nothing more.
        store->SetInt("Coins", 999);
        store->SetInt("Room2", 1);
        EXPECT_EQ(store->GetInt("Coins"), 999) << "reads see pending writes";
    }
    auto reopened = OpenOrFail();
    EXPECT_EQ(reopened->GetInt("Coins"), 120);
    EXPECT_EQ(reopened->GetInt("Room1"), 1);
    EXPECT_EQ(reopened->GetInt("Negative"), -2147483647 - 1);
    EXPECT_FALSE(reopened->HasKey("Room2"));
    EXPECT_EQ(reopened->Entries(),
              (std::vector<std::pair<std::string, int32_t>>{{"Coins", 120}, {"Negative", -2147483647 - 1}, {"Room1", 1}}));
}

TEST_F(SqliteStoreTest, DeleteAllReachesTheFileOnlyAtSave) {
    {
        auto store = OpenOrFail();
        store->SetInt("Coins", 5);
        ASSERT_TRUE(store->Save());
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("Coins"));
    }
    {
        auto store = OpenOrFail();
        EXPECT_EQ(store->GetInt("Coins"), 5) << "an unsaved DeleteAll changes nothing on disk";
        store->DeleteAll();
        store->SetInt("GarbageTut", 1);
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenOrFail();
    EXPECT_EQ(store->Entries(), (std::vector<std::pair<std::string, int32_t>>{{"GarbageTut", 1}}));
}

TEST_F(SqliteStoreTest, AnUnreadableFileIsMovedAsideReportedOnceAndTheGameStartsFresh) {
    fs::create_directories(path.parent_path());
    const std::string garbage = "this is not a database, just bytes a crash or a person left here";
    std::ofstream(path) << garbage;

    LogCapture log;
    fs::path aside;
    auto store = OpenOrFail(&aside);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot be read"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);

    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), path.parent_path());
    EXPECT_EQ(aside.filename().string().rfind("progress.db.corrupt-", 0), 0u) << aside;
    std::ifstream kept(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage) << "the old file is kept as it was";

    store->SetInt("Coins", 3);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(OpenOrFail()->GetInt("Coins"), 3);
}

TEST_F(SqliteStoreTest, ADatabaseWithValuesThatAreNotIntegersCountsAsUnreadable) {
    {
        auto store = OpenOrFail();
        ASSERT_TRUE(store);
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "INSERT INTO entries VALUES ('Coins', 'lots'), ('Big', 4294967296)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    LogCapture log;
    fs::path aside;
    auto store = OpenOrFail(&aside);
    EXPECT_FALSE(aside.empty());
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(FilesInFolder().size(), 2u) << "the fresh store and the one moved aside";
}

TEST_F(SqliteStoreTest, APathThatCannotHoldAStoreIsAnErrorNotACrash) {
    fs::create_directories(path);  // a folder where the file should be
    std::string error;
    EXPECT_EQ(SqliteStore::Open(path, error), nullptr);
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

TEST(StoreLocation, FollowsXdgDataHomeThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_DATA_HOME", "/data/me", 1);
    EXPECT_EQ(DefaultStorePath(), fs::path("/data/me/soiree/progress.db"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultStorePath(), fs::path("/home/player/.local/share/soiree/progress.db"));
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_TRUE(DefaultStorePath().empty());

    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}

TEST(MemoryStore, GetsSetsAndDeletes) {
    MemoryStore store;
    EXPECT_EQ(store.GetInt("Sound", 1), 1);
    store.SetInt("Sound", 0);
    EXPECT_TRUE(store.HasKey("Sound"));
    EXPECT_EQ(store.GetInt("Sound", 1), 0);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Sound"));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.saveCount(), 1);
}

}  // namespace
}  // namespace soiree
