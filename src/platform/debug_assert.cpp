/*
 * Logs a failed assertion, then passes it to the innermost live handler scope, or to the default
 * when there is none; scopes form a chain through g_handler.
 */
#include "platform/debug_assert.h"

#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace soiree {
namespace {
ScopedAssertHandler* g_handler = nullptr;

void DefaultHandler(std::string_view) {
#ifndef NDEBUG
    std::abort();
#endif
}
}  // namespace

void DebugAssertFailed(std::string_view message) {
    Log::Error("Debug assertion failed: " + std::string(message));
    if (g_handler != nullptr) {
        // An empty handler still blocks the default, so nothing aborts.
        if (g_handler->_handler)
            g_handler->_handler(message);
    } else {
        DefaultHandler(message);
    }
}

ScopedAssertHandler::ScopedAssertHandler(AssertHandler handler)
    : _handler(std::move(handler)), _outer(g_handler) {
    g_handler = this;
}

ScopedAssertHandler::~ScopedAssertHandler() {
    g_handler = _outer;
}

}  // namespace soiree
