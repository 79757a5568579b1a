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
    if (read.value && !DecodeProgress(*read.value, values, why)) {
        const std::string base = name + ".corrupt-" + UtcStamp(now);
        std::string aside = base;
        for (int attempt = 2; storage->Has(aside); ++attempt) aside = base + "-" + std::to_string(attempt);
        if (std::string moveError = storage->Move(name, aside); !moveError.empty()) {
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
    : _storage(std::move(storage)), _name(std::move(name)), _values(std::move(values)) {}

int32_t WebStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

void WebStore::SetInt(std::string_view key, int32_t value) {
    _values.insert_or_assign(std::string(key), value);
    _unsaved = true;
}

bool WebStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void WebStore::DeleteAll() {
    _values.clear();
    _unsaved = true;
}

bool WebStore::Save() {
    _lastSaveError.clear();
    if (!_unsaved)
        return true;
    if (std::string failure = _storage->Write(_name, EncodeProgress(_values)); !failure.empty()) {
        _lastSaveError = "browser store \"" + _name + "\": saving failed: " + failure;
        Log::Error(_lastSaveError + "; the changes are kept for the next save");
        return false;
    }
    _unsaved = false;
    return true;
}

std::vector<std::pair<std::string, int32_t>> WebStore::Entries() const {
    return {_values.begin(), _values.end()};
}

}  // namespace soiree
