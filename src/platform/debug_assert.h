#pragma once
// Debug assertions: reports of programming errors (a signal fired that was never declared, a
// service asked for that was never bound). A failure is always logged as an error; what happens
// next is up to the installed handler. By default a build without NDEBUG aborts so the fault is
// found at once, and a build with NDEBUG carries on after the log line.
//
// Tests install a handler with ScopedAssertHandler to count failures instead of aborting.
// Main thread only.
#include <functional>
#include <string_view>

namespace soiree {

using AssertHandler = std::function<void(std::string_view message)>;

// Logs `message` as an error, then calls the installed handler with it.
void DebugAssertFailed(std::string_view message);

// While alive, failed assertions go to `handler` instead of the one before it, which is
// restored on destruction; an empty handler ignores failures. Scopes nest and must end in reverse order of
// creation.
class ScopedAssertHandler {
public:
    explicit ScopedAssertHandler(AssertHandler handler);
    ~ScopedAssertHandler();
    ScopedAssertHandler(const ScopedAssertHandler&) = delete;
    ScopedAssertHandler& operator=(const ScopedAssertHandler&) = delete;

private:
    friend void DebugAssertFailed(std::string_view message);
    AssertHandler _handler;
    ScopedAssertHandler* _outer;
};

}  // namespace soiree
