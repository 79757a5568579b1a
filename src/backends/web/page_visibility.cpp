/*
 * Passes the browser's visibilitychange, pagehide and pageshow events on to one C++ callback. The
 * page's listeners call the exported function at the end, which compares the reported state with
 * the last one kept and goes on only when they differ.
 */
#include "backends/web/page_visibility.h"

#include <emscripten.h>

namespace soiree {
namespace {

std::function<void(bool)>& VisibilityCallback() {
    static std::function<void(bool)> callback;
    return callback;
}

bool& PageHidden() {
    static bool hidden = false;
    return hidden;
}

// clang-format off
EM_JS(void, soiree_listen_to_page_visibility, (), {
    const tell = function(hidden) { _soiree_page_visibility_changed(hidden ? 1 : 0); };
    document.addEventListener("visibilitychange", function() { tell(document.visibilityState === "hidden"); });
    window.addEventListener("pagehide", function() { tell(true); });
    window.addEventListener("pageshow", function() { tell(document.visibilityState === "hidden"); });
});
// clang-format on

}  // namespace

void WatchPageVisibility(std::function<void(bool hidden)> changed) {
    static bool listening = false;
    VisibilityCallback() = std::move(changed);
    // A second call must not add the listeners again, since each event would then be reported
    // twice.
    if (!listening) soiree_listen_to_page_visibility();
    listening = true;
}

}  // namespace soiree

extern "C" EMSCRIPTEN_KEEPALIVE void soiree_page_visibility_changed(int hidden) {
    const bool nowHidden = hidden != 0;
    // Leaving a page can send visibilitychange and then pagehide; the second finds the state
    // already hidden and stops here.
    if (nowHidden == soiree::PageHidden()) return;
    soiree::PageHidden() = nowHidden;
    if (soiree::VisibilityCallback()) soiree::VisibilityCallback()(nowHidden);
}
