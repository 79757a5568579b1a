#pragma once
// A storage area of the browser: text values by name, each written whole in one call (like the
// page's localStorage). The web store keeps all progress in one such value.
#include <optional>
#include <string>
#include <string_view>

namespace soiree {

class BrowserStorage {
public:
    virtual ~BrowserStorage() = default;

    struct ReadResult {
        std::optional<std::string> value;  // none: nothing is stored under the name
        std::string error;                 // the storage could not be read at all
    };
    virtual ReadResult Read(std::string_view name) = 0;
    // Replaces the value under `name` at once, or leaves it as it was. Returns an empty string or
    // why it failed (the storage is full, the browser refuses storage to the page).
    virtual std::string Write(std::string_view name, std::string_view value) = 0;
    // Moves the value under `from` to `to` exactly as it is stored (even text that is not valid
    // UTF-16). Returns an empty string or why it failed; on failure `from` keeps its value.
    virtual std::string Move(std::string_view from, std::string_view to) = 0;
    virtual bool Has(std::string_view name) = 0;
};

}  // namespace soiree
