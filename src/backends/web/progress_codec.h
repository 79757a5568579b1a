#pragma once
// The text form of a whole store as one value of the browser's storage, which holds text only.
//
//   soiree-progress 1
//   Coins=120
//   Room%20A=1
//   end 2
//
// A key keeps the printable ASCII bytes except '%' and '='; every other byte (a space, a byte that
// is not UTF-8) is written as %XX, so any byte string survives and the text is plain ASCII. The
// closing line counts the entries, so a value cut short is told from a whole one.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace soiree {

using ProgressValues = std::map<std::string, int32_t, std::less<>>;

std::string EncodeProgress(const ProgressValues& values);

// Reads `text` into `values`. Returns false with `error` saying what is wrong and on which line
// when the text is not a whole store (`values` is then left empty).
bool DecodeProgress(std::string_view text, ProgressValues& values, std::string& error);

}  // namespace soiree
