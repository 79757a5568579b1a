/*
 * Loads the game's progress from one named value in browser storage and writes it back whole. Open
 * reads and decodes the value, first moving an undecodable one to a free name, and hands the
 * values to the MapStore base. Save encodes them again only when the base reports unsaved changes.
 */
#include "backends/web/web_store.h"

#include "platform/log.h"

namespace soiree {

std::unique_ptr<WebStore> WebStore::Open(std::unique_ptr<BrowserStorage> storage, std::string name,
                                         std::string& error, std::string* movedAside,
                                         std::chrono::system_clock::time_point now) {
    error.clear();
    const std::string what = "browser store \"" + name + "\"";
    BrowserStorage::ReadResult read = storage->Read(name);
    if (!read.error.empty()) {
        error = what + ": cannot be read: " + read.error;
        return nullptr;
    }
    ProgressValues values;
    std::string why;
    // A missing value is no error: decoding is skipped and the store opens on default values.
    if (read.value && !DecodeProgress(*read.value, values, why)) {
        const std::string base = name + ".corrupt-" + UtcStamp(now);
        std::string aside = base;
        // Finds a free name, so an earlier copy with the same stamp survives: if `base` and
        // `base`-2 are taken, `base`-3 is used.
        for (int attempt = 2; storage->Has(aside); ++attempt) aside = base + "-" + std::to_string(attempt);
        if (std::string moveError = storage->Move(name, aside); !moveError.empty()) {
            // Opening anyway would let the next Save overwrite the value that could not be moved.
            error = what + " cannot be read (" + why + ") and cannot be moved aside: " + moveError;
            return nullptr;
        }
        Log::Error(what + " cannot be read (" + why + "); it was moved to \"" + aside +
                   "\" and the game starts with fresh progress");
        if (movedAside != nullptr)
            *movedAside = aside;
    }
    return std::unique_ptr<WebStore>(new WebStore(std::move(storage), std::move(name), std::move(values)));
}

WebStore::WebStore(std::unique_ptr<BrowserStorage> storage, std::string name, ProgressValues values)
    : MapStore(std::move(values)), _storage(std::move(storage)), _name(std::move(name)) {}

bool WebStore::Save() {
    SetSaveError({});
    if (!HasUnsavedChanges())
        return true;
    if (std::string failure = _storage->Write(_name, EncodeProgress(values())); !failure.empty()) {
        SetSaveError("browser store \"" + _name + "\": saving failed: " + failure);
        Log::Error(lastSaveError() + "; the changes are kept for the next save");
        return false;
    }
    // Reached only after a successful write; a failed one leaves the changes marked unsaved, so
    // the next Save tries again.
    MarkSaved();
    return true;
}

}  // namespace soiree
