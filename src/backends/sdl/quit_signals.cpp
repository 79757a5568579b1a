/*
 * Swaps in handlers for the guard's lifetime that record a signal in one flag, which Requested
 * reads.
 */
#include "backends/sdl/quit_signals.h"

#include <csignal>

namespace soiree::sdl {

namespace {

volatile std::sig_atomic_t gQuitRequested = 0;

extern "C" void OnQuitSignal(int) {
    gQuitRequested = 1;
}

struct sigaction gPreviousInterrupt;
struct sigaction gPreviousTerminate;

}  // namespace

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in, so a signal that arrives right after installation is not
    // wiped out.
    gQuitRequested = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gPreviousInterrupt);
    sigaction(SIGTERM, &action, &gPreviousTerminate);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &gPreviousInterrupt, nullptr);
    sigaction(SIGTERM, &gPreviousTerminate, nullptr);
}

bool QuitSignals::Requested() {
    return gQuitRequested != 0;
}

}  // namespace soiree::sdl
