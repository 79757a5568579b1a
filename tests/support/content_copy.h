#pragma once
// A copy of the shipped content folder in a temporary directory, for tests that change one file
// and load the rest as shipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace soiree::testing_support {

class ContentCopy {
public:
    explicit ContentCopy(const std::string& name)
        : _folder(std::filesystem::temp_directory_path() /
                  ("soiree-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_folder);
        std::filesystem::copy(SOIREE_CONTENT_DIR, _folder, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(_folder); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::string folder() const { return _folder.string(); }
    std::string PathOf(const std::string& file) const { return (_folder / file).string(); }

    std::string Read(const std::string& file) const {
        std::ifstream in(_folder / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((_folder / file).parent_path());
        std::ofstream(_folder / file) << text;
    }
    // Replaces the first `from` in `file` with `to`; false when `from` is not there.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const size_t at = text.find(from);
        if (at == std::string::npos)
            return false;
        text.replace(at, from.size(), to);
        Write(file, text);
        return true;
    }

private:
    std::filesystem::path _folder;
};

}  // namespace soiree::testing_support
