/*
 * Classifies what a path leads to and returns the reason it cannot serve as a file, or an empty
 * string. The path itself is examined before any link is followed, which lets broken and looping
 * links get their own wording.
 */
#include "platform/regular_file.h"

#include <system_error>

namespace soiree {

std::string RegularFileProblem(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const fs::file_status own = fs::symlink_status(path, failure);
    fs::file_status target = own;
    if (fs::is_symlink(own)) {
        target = fs::status(path, failure);
        if (failure == std::errc::too_many_symbolic_link_levels)
            return "is a symbolic link loop";
        if (!fs::exists(target))
            return "is a symbolic link to nothing";
    }
    if (!fs::exists(target))
        return {};
    if (fs::is_directory(target))
        return "is a folder, not a file";
    if (!fs::is_regular_file(target))
        return "is not a regular file (a device, FIFO or socket)";
    return {};
}

}  // namespace soiree
