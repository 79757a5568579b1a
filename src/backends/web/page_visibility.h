#pragma once
// Tells the game when the page is hidden (another tab, the phone's home screen, the page being
// left or reloaded) and shown again, so it can save as the desktop game does when its window
// loses focus: a hidden page may be ended without any further event. Web build only.
#include <functional>

namespace soiree {

// `changed(true)` when the page is hidden, `changed(false)` when it is shown again; each change
// is told once, though the browser may send both visibilitychange and pagehide for it. A later
// call replaces the earlier callback.
void WatchPageVisibility(std::function<void(bool hidden)> changed);

}  // namespace soiree
