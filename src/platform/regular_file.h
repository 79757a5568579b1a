#pragma once
// The rule for every file a program keeps or writes (the store, screenshots, recordings, reports):
// a regular file, a link to one, or nothing yet at that path. Anything else would block (a FIFO),
// swallow the output (a device) or be clobbered (a folder), so it is refused before use.
#include <filesystem>
#include <string>

namespace soiree {

// "" when `path` may be used as a file; otherwise why not, to follow "<path>: ", e.g. "is a folder,
// not a file", "is a symbolic link to nothing", "is a symbolic link loop", "is not a regular file
// (a device, FIFO or socket)".
std::string RegularFileProblem(const std::filesystem::path& path);

}  // namespace soiree
