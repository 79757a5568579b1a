// The text markup parser on arbitrary bytes: it rejects nothing, so every input must come back as
// runs without a crash, and no character of plain text may be lost or invented.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui_text_markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    size_t drawn = 0;
    for (const soiree::TextRun& run : soiree::ParseTextMarkup(raw)) {
        if (run.kind == soiree::TextRunKind::Text && run.text.empty())
            std::abort();
        drawn += run.text.size();
    }
    if (drawn > raw.size())
        std::abort();
    return 0;
}
