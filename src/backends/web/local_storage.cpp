// The page's localStorage as the game's browser storage (web build only). Text crosses from
// JavaScript in two steps: a call leaves its result (a value or an error) in the module, and
// TakeText copies it into memory the C++ side owns.
#include <emscripten.h>

#include "backends/web/web_store.h"

namespace soiree {
namespace {

// Outcomes of the calls below: kText leaves the value, kFailed the error, in the module.
constexpr int kAbsent = 0;
constexpr int kText = 1;
constexpr int kFailed = 2;

// clang-format off
// JavaScript: kept out of the C++ formatter, which would break it.
// clang-format off
EM_JS(int, soiree_storage_read, (const char* name), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(name));
        if (value === null) return 0;
        Module["soireeStorageText"] = value;
        return 1;
    } catch (failure) {
        Module["soireeStorageText"] = String(failure);
        return 2;
    }
});
// clang-format on

// JavaScript: kept out of the C++ formatter, which would break it.
// clang-format off
EM_JS(int, soiree_storage_write, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 0;
    } catch (failure) {
        Module["soireeStorageText"] = String(failure);
        return 2;
    }
});
// clang-format on

// JavaScript: kept out of the C++ formatter, which would break it.
// clang-format off
EM_JS(int, soiree_storage_move, (const char* from, const char* to), {
    try {
        const storage = window.localStorage;
        const value = storage.getItem(UTF8ToString(from));
        if (value === null) return 0;
        storage.setItem(UTF8ToString(to), value);
        storage.removeItem(UTF8ToString(from));
        return 0;
    } catch (failure) {
        Module["soireeStorageText"] = String(failure);
        return 2;
    }
});
// clang-format on

// JavaScript: kept out of the C++ formatter, which would break it.
// clang-format off
EM_JS(int, soiree_storage_has, (const char* name), {
    try {
        return window.localStorage.getItem(UTF8ToString(name)) === null ? 0 : 1;
    } catch (failure) {
        return 0;
    }
});
// clang-format on

// JavaScript: kept out of the C++ formatter, which would break it.
// clang-format off
EM_JS(int, soiree_storage_text_length, (), { return lengthBytesUTF8(Module["soireeStorageText"]); });
// clang-format on

// JavaScript: kept out of the C++ formatter, which would break it.
// clang-format off
EM_JS(void, soiree_storage_take_text, (char* buffer, int size), {
    stringToUTF8(Module["soireeStorageText"], buffer, size);
    delete Module["soireeStorageText"];
});
// clang-format on
// clang-format on

std::string TakeText() {
    std::string text(static_cast<size_t>(soiree_storage_text_length()) + 1, '\0');
    soiree_storage_take_text(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

class LocalStorage final : public BrowserStorage {
public:
    ReadResult Read(std::string_view name) override {
        const int outcome = soiree_storage_read(std::string(name).c_str());
        if (outcome == kAbsent)
            return {};
        if (outcome == kText)
            return {TakeText(), {}};
        return {std::nullopt, "localStorage: " + TakeText()};
    }
    std::string Write(std::string_view name, std::string_view value) override {
        return soiree_storage_write(std::string(name).c_str(), std::string(value).c_str()) == kFailed
                   ? "localStorage: " + TakeText()
                   : std::string();
    }
    std::string Move(std::string_view from, std::string_view to) override {
        return soiree_storage_move(std::string(from).c_str(), std::string(to).c_str()) == kFailed
                   ? "localStorage: " + TakeText()
                   : std::string();
    }
    bool Has(std::string_view name) override { return soiree_storage_has(std::string(name).c_str()) != 0; }
};

}  // namespace

std::unique_ptr<WebStore> WebStore::OpenInPage(std::string& error) {
    return Open(std::make_unique<LocalStorage>(), std::string(kProgressName), error);
}

}  // namespace soiree
