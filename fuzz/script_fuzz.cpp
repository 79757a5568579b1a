// The runner's script parser on arbitrary bytes: it must accept or refuse every input with a line
// number, never crash, and keep every accepted command within the bounds the runner relies on.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/shared/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const soiree::ParsedScript script = soiree::ParseScript(in);
    if (!script.Ok() && (!script.commands.empty() || script.error.rfind("line ", 0) != 0))
        std::abort();
    for (const soiree::ScriptCommand& command : script.commands) {
        if (command.count < 0 || command.count > soiree::kMaximumScriptFrames)
            std::abort();
        if (!(command.seconds >= 0.0 && command.seconds <= soiree::kMaximumScriptFrames / 60.0))
            std::abort();
    }
    return 0;
}
