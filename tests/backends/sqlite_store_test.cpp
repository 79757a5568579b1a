/*
 * Exercises the SQLite progress store on real files in a temporary folder, along with its
 * printable keys, its default location and the in-memory store. Most tests follow one path: open a
 * store, change values, save, destroy the store, then open the file again to see what reached the
 * disk. A store has to be destroyed before its file is reopened, because a second one on the same
 * file is refused. Plain SQLite connections beside the store prepare files, hold locks and count
 * rows, standing in for other programs.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "backends/sqlite/sqlite_store.h"
#include "backends/sqlite/store_location.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/progress_saver.h"

namespace soiree {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and store path, plus helpers that reach the same file through
// SQLite directly, past the store.
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running side by side out of each
        // other's files.
        folder =
            fs::temp_directory_path() / ("soiree-store-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // The "nested" folder is left uncreated, so a test that opens a store straight away also
        // shows that Open makes missing folders.
        path = folder / "nested" / "progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Used as the lock wait, so that tests expecting a refusal get it quickly.
    static constexpr std::chrono::milliseconds kShortWait{100};

    // A failed open is recorded as a test failure and null is returned. The test goes on, since
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<SqliteStore> OpenOrFail(fs::path* movedAside = nullptr) {
        std::string error;
        auto store = SqliteStore::Open(path, error, movedAside, kShortWait);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // Lists the folder of the store file, not the fixture's outer folder, and that folder must
    // exist. The order is unspecified, so callers compare counts or a single expected file.
    std::vector<fs::path> FilesInFolder() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(path.parent_path())) files.push_back(entry.path());
        return files;
    }

    // Runs `sql` on the store file through a connection of its own.
    void ExecuteOnFile(const char* sql) const {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(database);
    }
    // A connection of another program holding the file's write lock, or nullptr.
    sqlite3* TakeWriteLock() const {
        // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first
        // write. Other connections can still read meanwhile.
        sqlite3* database = nullptr;
        if (sqlite3_open(path.c_str(), &database) != SQLITE_OK ||
            sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // sqlite3_open can hand back a connection even when it fails, so it is closed on this
            // path too.
            sqlite3_close(database);
            return nullptr;
        }
        return database;
    }
    // Ends the transaction, which frees the lock, and closes the connection; the pointer must not
    // be used afterwards.
    static void LetGo(sqlite3* holder) {
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    static int RowsOnFile(sqlite3* database) {
        sqlite3_stmt* query = nullptr;
        // Stays -1 when the query fails, so a missing table is not mistaken for an empty one.
        int rows = -1;
        if (sqlite3_prepare_v2(database, "SELECT count(*) FROM entries", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            rows = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
        return rows;
    }
    // Asks `done` again every few milliseconds until it holds, for at most half a minute: the
    // store's worker writes in its own time. Returns whether it held.
    template <typename Condition>
    static bool WaitUntil(Condition done) {
        // The steady clock keeps the deadline right even if the system time is changed during the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
    // string.
    std::string FileBytes(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
    fs::path path;
};

TEST_F(SqliteStoreTest, SavedValuesSurviveAndUnsavedOnesAreLostWholeOnACrash) {
    {
        auto store = OpenOrFail();
        // The fallback 7 is returned but not stored, as the HasKey check after it shows.
        EXPECT_EQ(store->GetInt("Coins", 7), 7);
        EXPECT_FALSE(store->HasKey("Coins"));
        store->SetInt("Coins", 120);
        store->SetInt("Room1", 1);
        // The smallest int32_t. It is spelled as a subtraction because 2147483648 does not fit in
        // an int before the minus sign applies.
        store->SetInt("Negative", -2147483647 - 1);
        ASSERT_TRUE(store->Save());
        // Written after the last save: what a kill at this point loses, and nothing more.
        store->SetInt("Coins", 999);
        store->SetInt("Room2", 1);
        EXPECT_EQ(store->GetInt("Coins"), 999) << "reads see pending writes";
    }
    // The first store was destroyed without another Save, which stands for the crash: Coins goes
    // back from 999 to 120 and Room2 is gone.
    auto reopened = OpenOrFail();
    EXPECT_EQ(reopened->GetInt("Coins"), 120);
    EXPECT_EQ(reopened->GetInt("Room1"), 1);
    EXPECT_EQ(reopened->GetInt("Negative"), -2147483647 - 1);
    EXPECT_FALSE(reopened->HasKey("Room2"));
    EXPECT_EQ(reopened->Entries(), (std::vector<std::pair<std::string, int32_t>>{
                                       {"Coins", 120}, {"Negative", -2147483647 - 1}, {"Room1", 1}}));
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
        // The wipe and the new key go out in one save and must apply in this order; the other way
        // round, the new key would be wiped too.
        store->DeleteAll();
        store->SetInt("GarbageTut", 1);
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenOrFail();
    EXPECT_EQ(store->Entries(), (std::vector<std::pair<std::string, int32_t>>{{"GarbageTut", 1}}));
}

TEST_F(SqliteStoreTest, AnUnreadableFileIsMovedAsideReportedOnceAndTheGameStartsFresh) {
    fs::create_directories(path.parent_path());
    std::string garbage;
    while (garbage.size() < 4096)
        garbage += "this is not a database, just bytes a crash or a person left here. ";
    // The temporary stream is flushed and closed at the end of this statement, before the store
    // opens the file.
    std::ofstream(path) << garbage;

    LogCapture log;
    fs::path aside;
    auto store = OpenOrFail(&aside);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot be read"), 1);
    // Together with the count above, this shows that the one error is all that was logged.
    EXPECT_EQ(log.Entries().size(), 1u);

    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), path.parent_path());
    // rfind with position 0 tests for a prefix: it gives 0 only when the name starts with this
    // text.
    EXPECT_EQ(aside.filename().string().rfind("progress.db.corrupt-", 0), 0u) << aside;
    std::ifstream kept(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage)
        << "the old file is kept as it was";

    // The fresh store takes over the original path, so progress saved now is found there at the
    // next start.
    store->SetInt("Coins", 3);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(OpenOrFail()->GetInt("Coins"), 3);
}

TEST_F(SqliteStoreTest, ADatabaseWithValuesThatAreNotIntegersCountsAsUnreadable) {
    {
        // Opening once creates the file and its table, which the raw INSERT below needs.
        auto store = OpenOrFail();
        ASSERT_TRUE(store);
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    // One value is text. The other is 2^32, a valid integer for SQLite but too big for the int32_t
    // values that the store hands out.
    ASSERT_EQ(sqlite3_exec(database, "INSERT INTO entries VALUES ('Coins', 'lots'), ('Big', 4294967296)",
                           nullptr, nullptr, nullptr),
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
    // The folder takes the exact path of the store file, so Open has to report it and return null.
    fs::create_directories(path);  // a folder where the file should be
    std::string error;
    EXPECT_EQ(SqliteStore::Open(path, error), nullptr);
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

TEST_F(SqliteStoreTest, PathsThatAreNotRegularFilesAreRefusedAndLeftAsTheyAre) {
    fs::create_directories(path.parent_path());
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path linkToFifo = folder / "to-pipe.db";
    fs::create_symlink(fifo, linkToFifo);
    const fs::path linkToNothing = folder / "dangling.db";
    fs::create_symlink(folder / "missing.db", linkToNothing);
    const fs::path linkToDevice = folder / "to-full.db";
    fs::create_symlink("/dev/full", linkToDevice);
    const fs::path loop = folder / "loop.db";
    // The link points at itself, so following it never reaches a file.
    fs::create_symlink(loop, loop);

    struct Case {
        fs::path store;
        fs::file_type kept;  // what the path itself still is afterwards
        const char* message;
    };
    // Links are tried as well as direct paths, so the refusal has to come from what a link leads
    // to. The wanted message separates a dangling link from a loop and both from a wrong kind of
    // file.
    const Case cases[] = {
        {"/dev/full", fs::file_type::character, "is not a regular file"},
        {fifo, fs::file_type::fifo, "is not a regular file"},
        {linkToFifo, fs::file_type::symlink, "is not a regular file"},
        {linkToDevice, fs::file_type::symlink, "is not a regular file"},
        {linkToNothing, fs::file_type::symlink, "is a symbolic link to nothing"},
        {loop, fs::file_type::symlink, "is a symbolic link loop"},
        {folder, fs::file_type::directory, "is a folder"},
    };
    // Counted before any open, so a file created or moved aside in the store's folder shows up as
    // a difference at the end.
    const auto filesBefore = FilesInFolder().size();
    for (const Case& c : cases) {
        LogCapture log;
        std::string error;
        EXPECT_EQ(SqliteStore::Open(c.store, error, nullptr, kShortWait), nullptr) << c.store;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find(c.store.string()), std::string::npos) << error;
        // symlink_status looks at the path itself without following it, so a link replaced by a
        // regular file would be caught.
        EXPECT_EQ(fs::symlink_status(c.store).type(), c.kept) << c.store;
        EXPECT_TRUE(log.Entries().empty()) << "refused, not treated as corrupt: " << c.store;
    }
    // The loop above saw only the links for some cases, so what they point at is checked here as
    // well.
    EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(folder / "missing.db")) << "nothing is created at the end of a dangling link";
    EXPECT_EQ(FilesInFolder().size(), filesBefore) << "nothing moved aside or created";
}

TEST_F(SqliteStoreTest, ALinkToARegularFileKeepsTheProgressInThatFile) {
    {
        auto store = OpenOrFail();
        store->SetInt("Coins", 40);
        ASSERT_TRUE(store->Save());
    }
    const fs::path link = folder / "link.db";
    fs::create_symlink(path, link);
    std::string error;
    auto linked = SqliteStore::Open(link, error, nullptr, kShortWait);
    ASSERT_TRUE(linked) << error;
    EXPECT_EQ(linked->GetInt("Coins"), 40);
    // The store reports the link's target as its path, not the link it was opened through.
    EXPECT_EQ(linked->path(), fs::canonical(path));
}

TEST_F(SqliteStoreTest, ASecondGameOnTheSameFileIsRefusedUntilTheFirstEnds) {
    auto first = OpenOrFail();
    first->SetInt("Coins", 10);
    ASSERT_TRUE(first->Save());

    std::string error;
    // Both stores live in this one process, so the refusal cannot rest on a lock that only keeps
    // other processes out.
    EXPECT_EQ(SqliteStore::Open(path, error, nullptr, kShortWait), nullptr);
    EXPECT_NE(error.find("the progress file is in use by another game"), std::string::npos) << error;

    first->SetInt("Coins", 11);
    EXPECT_TRUE(first->Save()) << "the refused second game did not disturb the first";
    // The first store has to go before the next open, which would otherwise be refused just as the
    // second was.
    first.reset();
    EXPECT_EQ(OpenOrFail()->GetInt("Coins"), 11);
}

TEST_F(SqliteStoreTest, AFileLockedByAnotherProgramIsRefusedAndNotMovedAside) {
    {
        auto store = OpenOrFail();
        store->SetInt("Coins", 77);
        ASSERT_TRUE(store->Save());
    }
    const std::string before = FileBytes(path);
    // Another process holds the database's exclusive lock, as a busy writer would.
    int ready[2];
    // One pipe tells the parent that the lock is held; the other tells the child to give it up.
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        const int code = sqlite3_exec(database, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        // The parent blocks until this byte arrives, so it cannot try the file before the child
        // has the lock. An 'n' stops the test instead of letting it run without a lock.
        const char signal = code == SQLITE_OK ? 'y' : 'n';
        (void)!::write(ready[1], &signal, 1);
        // The child blocks on this read to keep its connection, and so the lock, alive. It then
        // leaves through _exit, which skips the test program's own cleanup in the forked copy.
        char done;
        (void)!::read(release[0], &done, 1);
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ASSERT_EQ(signal, 'y');

    LogCapture log;
    std::string error;
    fs::path aside;
    EXPECT_EQ(SqliteStore::Open(path, error, &aside, kShortWait), nullptr);
    EXPECT_NE(error.find("the progress file is in use by another game"), std::string::npos) << error;
    EXPECT_TRUE(aside.empty());
    // The original is the folder's only file, so no fresh store was started beside it and nothing
    // was renamed.
    EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{path});

    (void)!::write(release[1], "x", 1);
    // The lock is sure to be gone only when the child has ended, so it is waited for before the
    // file is opened again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(OpenOrFail()->GetInt("Coins"), 77) << "once free, the same progress opens";
}

TEST_F(SqliteStoreTest, EmptyShortAndDamagedFilesAreKeptAsideNeverReplacedInPlace) {
    // A valid store whose table page has its page type byte destroyed.
    {
        auto store = OpenOrFail();
        store->SetInt("Coins", 5);
        ASSERT_TRUE(store->Save());
    }
    // The size check keeps the index in range. With pages of 4096 bytes, offset 4096 is the first
    // byte of the second page, where SQLite keeps the page type, and 0x7f is not a type it knows.
    std::string damaged = FileBytes(path);
    ASSERT_GT(damaged.size(), 4096u);
    damaged[4096] = '\x7f';

    struct Case {
        const char* name;
        std::string bytes;
    };
    // SQLite itself takes an empty file for a new database, so the store has to notice that case
    // on its own for it to be reported like the others.
    const Case cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"shorter than a page", std::string(300, 'S')},
        {"a flipped byte in the table", damaged},
    };
    for (const Case& c : cases) {
        // Starting each case with an empty folder keeps the file moved aside by the previous case
        // out of this one.
        fs::remove_all(path.parent_path());
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << c.bytes;

        LogCapture log;
        fs::path aside;
        auto store = OpenOrFail(&aside);
        ASSERT_TRUE(store) << c.name;
        EXPECT_TRUE(store->Entries().empty()) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error, "cannot be read"), 1) << c.name;
        ASSERT_FALSE(aside.empty()) << c.name;
        // The old contents must survive byte for byte, even where there is next to nothing to
        // keep.
        EXPECT_EQ(FileBytes(aside), c.bytes) << c.name << ": kept as it was";
        store->SetInt("Coins", 9);
        EXPECT_TRUE(store->Save()) << c.name;
    }
}

TEST_F(SqliteStoreTest, AFullDiskLeavesNoFreshStoreAsideAndKeepsAnExistingOne) {
    {
        auto store = OpenOrFail();
        store->SetInt("Coins", 12);
        ASSERT_TRUE(store->Save());
    }
    const fs::path fresh = folder / "nested" / "fresh.db";
    // No file may grow: every write fails as it would on a full disk.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit drops to zero. The hard limit stays as it was, so the process may raise
    // the soft one again afterwards.
    full.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &full);
    // Results are collected in variables and checked after the limit is lifted, because it covers
    // the whole process, including any test output that goes to a file.
    std::string freshError;
    fs::path freshAside;
    const bool freshOpened = SqliteStore::Open(fresh, freshError, &freshAside, kShortWait) != nullptr;
    std::string existingError;
    auto existing = SqliteStore::Open(path, existingError, nullptr, kShortWait);
    // Starts as true so that a save that never ran cannot pass for one that failed.
    bool savedWhileFull = true;
    if (existing) {
        existing->SetInt("Coins", 13);
        savedWhileFull = existing->Save();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(freshOpened);
    EXPECT_NE(freshError.find("cannot be opened"), std::string::npos) << freshError;
    EXPECT_TRUE(freshAside.empty());
    EXPECT_FALSE(fs::exists(fresh)) << "the empty file this open made is removed, not kept as corrupt";
    ASSERT_TRUE(existing) << existingError;
    // The failed save did not drop the change: memory holds 13 while the file still has 12.
    EXPECT_EQ(existing->GetInt("Coins"), 13);
    EXPECT_FALSE(savedWhileFull);
    EXPECT_NE(existing->lastSaveError().find("saving failed"), std::string::npos)
        << existing->lastSaveError();
    EXPECT_TRUE(existing->Save()) << "the kept change is written once there is room";
    existing.reset();
    EXPECT_EQ(OpenOrFail()->GetInt("Coins"), 13);
}

TEST_F(SqliteStoreTest, AFailedSaveKeepsTheChangesAndSaysWhy) {
    struct Case {
        const char* name;
        const char* setUp;   // run on the file before the store opens
        const char* reason;  // in lastSaveError()
        bool reader;         // another connection holds a read transaction, then ends it
    };
    // SQLite can read from a view but refuses to insert into it, so the first store opens and then
    // cannot save. In the second case the SELECT inside BEGIN keeps a read lock until the COMMIT,
    // which stops the store's write from completing.
    const Case cases[] = {
        {"entries is a view", "CREATE VIEW entries AS SELECT 'Coins' AS key, 1 AS value", "view", false},
        {"a reader holds a transaction", "", "locked", true},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(path.parent_path());
        // An empty string means there is nothing to prepare, and the store creates the file
        // itself.
        if (*c.setUp)
            ExecuteOnFile(c.setUp);
        auto store = OpenOrFail();
        ASSERT_TRUE(store) << c.name;

        sqlite3* reader = nullptr;
        if (c.reader) {
            ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM entries;", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        store->SetInt("Coins", 250);
        // The capture starts after the open, so the count below covers the save alone.
        LogCapture log;
        EXPECT_FALSE(store->Save()) << c.name;
        EXPECT_NE(store->lastSaveError().find(c.reason), std::string::npos)
            << c.name << ": " << store->lastSaveError();
        EXPECT_NE(store->lastSaveError().find(path.string()), std::string::npos) << store->lastSaveError();
        EXPECT_EQ(log.Count(LogLevel::Error, "saving failed"), 1) << c.name;
        EXPECT_TRUE(store->HasUnsavedChanges()) << c.name;
        EXPECT_EQ(store->GetInt("Coins"), 250) << c.name;
        // The view stays in the file, so a retry would fail the same way. Only the case with a
        // reader can go on to recover.
        if (!reader)
            continue;

        // Once the reader is done, the kept change is written.
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(reader);
        EXPECT_TRUE(store->Save()) << c.name << ": " << store->lastSaveError();
        EXPECT_TRUE(store->lastSaveError().empty());
        // Closed first, so that the value is read back from the file and not from this store's
        // memory.
        store.reset();
        EXPECT_EQ(OpenOrFail()->GetInt("Coins"), 250) << c.name;
    }
}

TEST_F(SqliteStoreTest, ASaveDuringPlayReturnsAtOnceWhileAnotherProgramHoldsTheFileAndLandsWhenItLetsGo) {
    std::string error;
    // A write waits this long for the lock: a save during play that waited would hold the test up.
    auto store = SqliteStore::Open(path, error, nullptr, std::chrono::seconds(60));
    ASSERT_TRUE(store) << error;
    // The lock is taken after the store has opened, since the open itself might otherwise have to
    // wait for it.
    sqlite3* writer = TakeWriteLock();
    ASSERT_NE(writer, nullptr);

    // Saves of three periods while the worker waits for the lock: each hands over and returns.
    store->SetInt("Coins", 1);
    store->SetInt("Room1", 1);
    // True here means that the changes were handed over, not that they are on disk;
    // HasUnsavedChanges tells the difference below.
    EXPECT_TRUE(store->TrySave());
    store->SetInt("Coins", 2);
    store->SetInt("Room2", 1);
    EXPECT_TRUE(store->TrySave());
    store->SetInt("Coins", 3);
    EXPECT_TRUE(store->TrySave());
    EXPECT_TRUE(store->HasUnsavedChanges()) << "nothing is written while the lock is held";
    EXPECT_EQ(store->GetInt("Coins"), 3) << "reads see every change, written or not";
    // Counted through the connection that holds the lock, so the count neither waits for the lock
    // nor disturbs it.
    EXPECT_EQ(RowsOnFile(writer), 0);

    LetGo(writer);
    EXPECT_TRUE(WaitUntil([&] { return !store->HasUnsavedChanges(); }))
        << "written once the file is free, without another save";
    store.reset();
    // Three values of Coins were handed over and the last one stands, beside one row for each
    // room.
    const std::vector<std::pair<std::string, int32_t>> written = {{"Coins", 3}, {"Room1", 1}, {"Room2", 1}};
    EXPECT_EQ(OpenOrFail()->Entries(), written);
}

TEST_F(SqliteStoreTest, TheSaveAtQuitWaitsForTheQueuedWritesAndTheFileAndWritesEverything) {
    {
        auto store = OpenOrFail();
        store->SetInt("Old", 9);
        ASSERT_TRUE(store->Save());
    }
    std::string error;
    // Opened with the default wait, not kShortWait: the lock is held for about 300 ms, and a wait
    // of 100 ms could run out first.
    auto store = SqliteStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    ProgressSaver saver(*store);
    sqlite3* writer = TakeWriteLock();
    ASSERT_NE(writer, nullptr);

    // Two saves during play queue up behind the lock; the second one follows a wipe.
    store->SetInt("Coins", 1);
    store->SetInt("Room1", 1);
    saver.SaveSoon();
    saver.Tick(1.0f / 60.0f);
    // The order of the batches decides the result. The first sets Coins to 1 and Room1, then the
    // wipe removes both along with Old, and the second sets Coins to 2. Room2 comes last, so Coins
    // and Room2 are the two rows left.
    store->DeleteAll();
    store->SetInt("Coins", 2);
    saver.SaveSoon();
    saver.Tick(1.0f / 60.0f);
    // No SaveSoon follows this change, so it is up to SaveNow to pick it up.
    store->SetInt("Room2", 1);
    // The other program lets go while the quit's save waits for the file.
    std::thread release([writer] {
        // Long enough for SaveNow to be called while the lock is still held, so the test covers
        // the wait and not just the write.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        LetGo(writer);
    });
    const bool saved = saver.SaveNow();
    // Joined before any assertion can return early, because destroying a thread that is still
    // joinable ends the program.
    release.join();

    EXPECT_TRUE(saved) << saver.lastError();
    EXPECT_FALSE(store->HasUnsavedChanges());
    // On the file before the store closes: the quit's save returned after the write.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    EXPECT_EQ(RowsOnFile(reader), 2) << "the wipe removed \"Old\" and \"Room1\"";
    sqlite3_close(reader);
    store.reset();
    const std::vector<std::pair<std::string, int32_t>> written = {{"Coins", 2}, {"Room2", 1}};
    EXPECT_EQ(OpenOrFail()->Entries(), written);
}

TEST_F(SqliteStoreTest, AWriteThatFailsDuringPlayIsReportedAtALaterPeriodAndWrittenOnceTheFileIsFree) {
    auto store = OpenOrFail();
    ProgressSaver saver(*store);
    // A reader in the middle of a transaction keeps every write from committing.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM entries;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Ticks the saver by a whole save interval each time, so many periods pass within
    // milliseconds, until its failing state matches. Repeating is needed because the worker's
    // result arrives at some later tick.
    const auto playUntilFailing = [&](bool failing) {
        return WaitUntil([&] {
            saver.Tick(ProgressSaver::kSaveInterval);
            return saver.failing() == failing;
        });
    };
    store->SetInt("Coins", 5);
    LogCapture log;
    ASSERT_TRUE(playUntilFailing(true));
    EXPECT_NE(saver.lastError().find("locked"), std::string::npos) << saver.lastError();
    EXPECT_NE(saver.lastError().find(path.string()), std::string::npos) << saver.lastError();
    // How many attempts fail before the loop notices depends on timing, so at least one report is
    // asked for, not an exact number.
    EXPECT_GE(log.Count(LogLevel::Error, "saving failed"), 1);
    EXPECT_TRUE(store->HasUnsavedChanges());

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    // No value is set between the failure and this point, so the write has to come from the change
    // the store kept.
    EXPECT_TRUE(playUntilFailing(false)) << "a later period writes the kept change, with nothing new to save";
    EXPECT_FALSE(store->HasUnsavedChanges());
    store.reset();
    EXPECT_EQ(OpenOrFail()->GetInt("Coins"), 5);
}

TEST_F(SqliteStoreTest, ATableWithoutItsPrimaryKeyIsRewrittenWithOneRowPerKey) {
    // How many rows the file's table holds.
    auto rows = [this] {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(database, "SELECT count(*) FROM entries", -1, &query, nullptr);
        // A count of -1 marks a failed query, which cannot match the two rows expected below.
        const int count = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
        sqlite3_finalize(query);
        sqlite3_close(database);
        return count;
    };
    struct Case {
        const char* table;
        bool rewritten;
    };
    // The second table has a primary key, but over key and value together, so 'Coins' can still
    // appear with several values. The third has no primary key, yet UNIQUE already allows one row
    // per key, so it is left alone.
    const Case cases[] = {
        {"CREATE TABLE entries (key TEXT, value INTEGER)", true},
        {"CREATE TABLE entries (key TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (key, value))", true},
        {"CREATE TABLE entries (key TEXT NOT NULL UNIQUE, value INTEGER NOT NULL)", false},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(path.parent_path());
        ExecuteOnFile(c.table);
        // Four rows for two keys where the table permits duplicates, with 9 as the last value of
        // Coins. The UNIQUE table would reject the repeats, so it gets just the final rows.
        ExecuteOnFile(c.rewritten
                          ? "INSERT INTO entries VALUES ('Coins', 1), ('Sofa', 1), ('Coins', 5), ('Coins', 9)"
                          : "INSERT INTO entries VALUES ('Coins', 9), ('Sofa', 1)");
        {
            LogCapture log;
            auto store = OpenOrFail();
            ASSERT_TRUE(store) << c.table;
            EXPECT_EQ(store->GetInt("Coins"), 9) << c.table << ": the latest row of a key";
            EXPECT_EQ(log.Count(LogLevel::Warning, "no primary key (4 rows for 2 keys)"), c.rewritten ? 1 : 0)
                << c.table;
            EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{path}) << "nothing kept aside";
            // Saves 10, 11 and 12 in turn. If the table still allowed repeated keys, saves that
            // insert could pile up rows, which the count of 2 after the loop rules out.
            for (int save = 0; save < 3; ++save) {
                store->SetInt("Coins", 10 + save);
                ASSERT_TRUE(store->Save());
            }
        }
        EXPECT_EQ(rows(), 2) << c.table << ": saves replace rows";
        // A fresh capture around the second open shows that the repair was written to the file and
        // is not repeated at each start.
        LogCapture log;
        EXPECT_EQ(OpenOrFail()->GetInt("Coins"), 12);
        EXPECT_EQ(log.Count(LogLevel::Warning, "primary key"), 0) << "rewritten once";
    }
}

TEST_F(SqliteStoreTest, KeysThatAreNotUtf8AreReadAsBytesAndSavedBack) {
    {
        auto store = OpenOrFail();
        ASSERT_TRUE(store);
    }
    // The first key is text made of the byte ff and "key", which is not valid UTF-8. The second is
    // a blob that starts with a zero byte.
    ExecuteOnFile("INSERT INTO entries VALUES (CAST(X'ff6b6579' AS TEXT), 3), (X'00ab', 4)");
    auto store = OpenOrFail();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt(std::string_view("\xff"
                                             "key")),
              3);
    // The length is given because the key starts with a zero byte, where a plain C string would
    // end at once and give an empty key.
    EXPECT_EQ(store->GetInt(std::string_view("\x00\xab", 2)), 4);
    store->SetInt(std::string_view("\xff"
                                   "key"),
                  8);
    // Reading the value as 8 after the reopen shows that the key's bytes went through the save
    // unchanged.
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(OpenOrFail()->GetInt(std::string_view("\xff"
                                                    "key")),
              8);
}

TEST(PrintableKey, EscapesOnlyBytesOutsideValidUtf8) {
    struct Case {
        std::string key;
        const char* shown;
    };
    // Valid sequences of two, three and four bytes pass through as they are. Each byte that is not
    // part of one becomes a backslash, an x and two lowercase hex digits, so the two bytes e2 82
    // come out as eight characters.
    const Case cases[] = {
        {"Coins", "Coins"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x89", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x89"},
        {"\xff"
         "key",
         "\\xffkey"},
        {"a\x80", "a\\x80"},                           // a lone continuation byte
        {"\xc0\x80", "\\xc0\\x80"},                    // an overlong NUL
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a UTF-16 surrogate
        {"\xe2\x82", "\\xe2\\x82"},                    // cut short
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past the last code point
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableKey(c.key), c.shown) << c.shown;
}

TEST(StoreLocation, FollowsXdgDataHomeThenHome) {
    // The values are copied into strings because setenv may invalidate what getenv returned.
    // Afterwards the pointer serves only to tell whether the variable was set.
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_DATA_HOME", "/data/me", 1);
    EXPECT_EQ(DefaultStorePath(), fs::path("/data/me/soiree/progress.db"));
    // A relative XDG_DATA_HOME is passed over and the path falls back to HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultStorePath(), fs::path("/home/player/.local/share/soiree/progress.db"));
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    // With neither variable set there is no place to choose, and the answer is an empty path.
    EXPECT_TRUE(DefaultStorePath().empty());

    // The environment belongs to the whole process, so it is put back for later tests. A variable
    // that was unset stays unset, since setting it to an empty string would not be the same.
    if (savedXdg)
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}

TEST(MemoryStore, GetsSetsAndDeletes) {
    MemoryStore store;
    EXPECT_EQ(store.GetInt("Sound", 1), 1);
    store.SetInt("Sound", 0);
    EXPECT_TRUE(store.HasKey("Sound"));
    // The stored 0 wins over the fallback 1, so a zero value is not confused with a missing key.
    EXPECT_EQ(store.GetInt("Sound", 1), 0);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Sound"));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.saveCount(), 1);
}

}  // namespace
}  // namespace soiree
