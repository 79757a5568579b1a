#pragma once
// Writes the store's changes to its SQLite file on a thread of its own, so a save asked for in the
// middle of play costs the frame a copy of the changed values instead of a write and a disk sync.
//
// The frame thread hands over copies of what changed (Hand) and goes on; the worker writes them in
// one transaction. Changes handed over while a write is under way (or waits for another program to
// let go of the file, up to the connection's busy timeout) queue up and are written together, the
// newest value of each key winning. A failed write keeps its changes under the newer ones and is
// tried again with the next hand-over; nothing is written without one.
//
// Ownership: the worker owns the connection from its construction and closes it in its
// destructor, after writing what was handed over and not yet tried. Hand, WaitUntilTried and
// CurrentStatus are for the store's owner, one thread at a time; the worker never calls back.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace soiree {

// Keys changed since the last hand-over, with their values; `clearFirst`: every key was removed
// before them.
struct StoreChanges {
    bool clearFirst = false;
    std::map<std::string, int32_t, std::less<>> values;

    bool Empty() const { return !clearFirst && values.empty(); }
    // Lays `newer` over these: its values win, and its clear drops everything made before it.
    void Absorb(StoreChanges newer);
};

class SqliteSaveWorker {
public:
    // Takes over `database`; `name` names the store in errors ("store PATH").
    SqliteSaveWorker(sqlite3* database, std::string name);
    ~SqliteSaveWorker();
    SqliteSaveWorker(const SqliteSaveWorker&) = delete;
    SqliteSaveWorker& operator=(const SqliteSaveWorker&) = delete;

    // Queues `changes` for a write and returns at once. Empty changes ask for another try of what
    // an earlier write could not write.
    void Hand(StoreChanges changes);
    // Waits until every change handed over so far was tried.
    void WaitUntilTried();

    struct Status {
        bool holdsUnwritten = false;  // changes queued, being written, or kept after a failure
        std::string error;            // why the last write failed; empty after a successful one
        uint64_t failedWrites = 0;    // failed writes since the worker started
    };
    Status CurrentStatus() const;

private:
    void Run();
    // One transaction; returns an empty string or why it failed (rolled back).
    std::string Write(const StoreChanges& changes);

    sqlite3* _database;
    std::string _name;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    // Handed over and not yet taken by a write, under them what a failed write could not write.
    StoreChanges _queued;
    uint64_t _handed = 0;  // hand-overs so far
    uint64_t _tried = 0;   // hand-overs whose changes a finished write took
    bool _writing = false;
    bool _stopping = false;
    std::string _error;
    uint64_t _failedWrites = 0;

    std::thread _thread;  // last: starts once everything it reads is set up
};

}  // namespace soiree
