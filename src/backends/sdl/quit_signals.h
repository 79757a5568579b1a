#pragma once
// SIGINT and SIGTERM ask the window to close like its close button does: the game hears the quit,
// saves its store and the process exits 0. The handlers only set a flag that the frame loop polls.
//
// Install once at start; the previous handlers are restored when the guard ends. Main thread only
// (the flag is written from the signal handler, read on the main thread).
namespace soiree::sdl {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once SIGINT or SIGTERM arrived since the guard was made.
    static bool Requested();
};

}  // namespace soiree::sdl
