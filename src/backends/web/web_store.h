#pragma once
// The game's persistent store in the browser: the whole key set is one value of a browser
// storage area, so a save is all or nothing.
//
// Every value is read when the store opens; SetInt and DeleteAll change memory only, and Save()
// writes the whole set in one call. A stored value that cannot be read as a store is never
// overwritten: it is moved aside under "<name>.corrupt-<UTC time>", one error is logged, and the
// store starts empty.
#include <chrono>
#include <memory>
#include <string>

#include "backends/web/browser_storage.h"
#include "backends/web/progress_codec.h"
#include "platform/map_store.h"

namespace soiree {

class WebStore final : public MapStore {
public:
    // The name the game's progress is kept under in the page's storage.
    static constexpr std::string_view kProgressName = "soiree.progress";

    // Reads the store kept under `name` in `storage`. Returns nullptr and sets `error` when the
    // storage cannot be read or an unreadable value cannot be moved aside. `movedAside` gets the
    // name an unreadable value was moved to, or stays empty.
    static std::unique_ptr<WebStore> Open(
        std::unique_ptr<BrowserStorage> storage, std::string name, std::string& error,
        std::string* movedAside = nullptr,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // The game's store in the page's localStorage (web build only).
    static std::unique_ptr<WebStore> OpenInPage(std::string& error);

    bool Save() override;

private:
    WebStore(std::unique_ptr<BrowserStorage> storage, std::string name, ProgressValues values);

    std::unique_ptr<BrowserStorage> _storage;
    std::string _name;
};

}  // namespace soiree
