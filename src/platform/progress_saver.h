#pragma once
// Keeps the player's progress on disk while the game runs, so a crash, a kill or a power loss
// loses at most the last few seconds of play instead of everything since the game started.
//
// The session ticks it every frame; it saves the store every kSaveInterval seconds of play when
// something changed, and at once when asked (SaveNow at quit and on pause; SaveSoon for changes
// worth keeping at the next frame, such as a purchase). Every save of the game goes through it.
//
// A save during play (the periodic one and SaveSoon's) is the store's TrySave, which never holds
// up the frame for the file (the file store writes in the background and reports a failed write
// at the next period); the next period tries again, also when nothing changed since, until a save
// works. SaveNow retries briefly and waits for the file as long as the store's busy timeout
// allows. After a failed save, failing() and lastError() say why until a later save succeeds, so
// the front end can tell the player. The store keeps the unsaved values in memory meanwhile.
//
// While the first-run tutorial runs, until its completion is stored, the tutorial sets
// SetTutorialRunning(true): its progress is wiped on quit on purpose and must never be kept half
// done, so no periodic or SaveSoon save happens then (SaveNow still does what it is told). Off by
// default.
//
// Ownership: the store is the caller's and must outlive the saver. Main thread only; may be
// called inside a frame.
#include <chrono>
#include <string>

#include "platform/store.h"

namespace soiree {

class ProgressSaver {
public:
    // Seconds of play between periodic saves: the most a kill can lose.
    static constexpr float kSaveInterval = 3.0f;
    // Tries of one save before it counts as failed, and the pause between them.
    static constexpr int kSaveAttempts = 3;
    static constexpr std::chrono::milliseconds kRetryPause{20};

    explicit ProgressSaver(KeyValueStore& store) : _store(store) {}

    // Once per frame with the frame's unscaled time.
    void Tick(float unscaledDeltaTime);
    // Tries a save at the next Tick (unless the tutorial runs).
    void SaveSoon() { _saveSoon = true; }
    // Saves now, retrying briefly. Returns whether the store holds everything.
    bool SaveNow();

    void SetTutorialRunning(bool running) { _tutorialRunning = running; }
    bool tutorialRunning() const { return _tutorialRunning; }

    // The last save failed (after its retries); lastError() says why.
    bool failing() const { return !_lastError.empty(); }
    const std::string& lastError() const { return _lastError; }

private:
    // Records how a save ended; returns `saved`.
    bool Finish(bool saved);

    KeyValueStore& _store;
    float _sinceSave = 0.0f;
    bool _saveSoon = false;
    bool _tutorialRunning = false;
    std::string _lastError;
};

}  // namespace soiree
