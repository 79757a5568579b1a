// Opens arbitrary bytes as a store file, reads every entry and dumps them as the runner's `dump`
// does: whatever the file holds, opening never crashes, and a file that cannot be read is moved
// aside with its bytes kept.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "backends/sqlite/sqlite_store.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("soiree-store-fuzz-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    soiree::LogCapture quiet;  // the moved-aside report of every unreadable input stays off the screen
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path path = Folder() / "progress.db";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string error;
    fs::path aside;
    auto store = soiree::SqliteStore::Open(path, error, &aside, std::chrono::milliseconds(0));
    if (!store) {
        if (error.empty())
            std::abort();  // a refusal always says why
        return 0;
    }
    if (!aside.empty() && fs::file_size(aside) != size)
        std::abort();  // the unreadable bytes are kept whole
    nlohmann::json dump = nlohmann::json::object();
    for (const auto& [key, value] : store->Entries()) dump[soiree::PrintableKey(key)] = value;
    (void)dump.dump();
    store->SetInt("Coins", 1);
    store->Save();
    return 0;
}
