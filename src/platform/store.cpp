/*
 * Reaches the current runtime's store and guards what is read back from it. A restored integer is
 * checked against its reader's range, and a bad one is replaced through SetInt, so the repair
 * becomes lasting only with a later Save(). Keys are decoded as UTF-8 on their way into the log
 * message, which keeps stray bytes readable there.
 */
#include "platform/store.h"

#include <ctime>

#include "platform/game_runtime.h"
#include "platform/log.h"

namespace soiree {
namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it does not start with one.
size_t Utf8SequenceLength(std::string_view text) {
    // Reads the first byte unchecked, so `text` must not be empty; the loop in PrintableKey
    // ensures that.
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    uint32_t point = 0;
    if (lead < 0x80)
        return 1;
    // The lead byte gives the length and the top bits of the point: C3 A9 starts with 3, then (3
    // << 6) | 0x29 makes 0xE9.
    if ((lead & 0xE0) == 0xC0)
        length = 2, point = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, point = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, point = lead & 0x07;
    else
        return 0;
    if (text.size() < length)
        return 0;
    for (size_t index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(text[index]);
        if ((next & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (next & 0x3F);
    }
    // Smallest point that needs each length, indexed by length: C0 AF decodes to 0x2F, below 0x80,
    // and is refused.
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms, UTF-16 surrogates and points past Unicode are not valid UTF-8.
    if (point < kSmallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

KeyValueStore& PlayerStore() {
    return CurrentRuntime().store();
}

bool HasPlayerStore() {
    return CurrentRuntime().HasStore();
}

int32_t RestoreStoredInt(KeyValueStore& store, std::string_view key, int32_t defaultValue, int32_t lowest,
                         int32_t highest, std::string_view where) {
    if (!store.HasKey(key))
        return defaultValue;
    const int32_t value = store.GetInt(key, defaultValue);
    if (value >= lowest && value <= highest)
        return value;
    Log::Error(std::string(where) + ": the store holds " + std::to_string(value) + " under \"" +
               PrintableKey(key) + "\", outside " + std::to_string(lowest) + " to " +
               std::to_string(highest) + "; it is replaced by " + std::to_string(defaultValue));
    // With a default inside the range, the next restore finds a valid value and logs nothing.
    store.SetInt(key, defaultValue);
    return defaultValue;
}

std::string PrintableKey(std::string_view key) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string printable;
    while (!key.empty()) {
        const size_t length = Utf8SequenceLength(key);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(key[0]);
            printable += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
            // Skips one byte only, so decoding resumes right after it: C3 41 prints as \xc3A.
            key.remove_prefix(1);
        } else {
            printable.append(key.substr(0, length));
            key.remove_prefix(length);
        }
    }
    return printable;
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace soiree
