// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

// Claims a new directory under the system's temporary one and deletes the whole tree when the
// object dies; the two free functions carry names between UTF-8 strings and paths.
class TempFolder {
public:
    TempFolder()
    {
        std::random_device seed;
        std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            std::filesystem::path candidate = base / ("quorindel-" + std::to_string(seed()));
            // False means the directory already exists, so a taken name leads to another draw, not
            // a shared folder.
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        // The failure is non-fatal: the test runs on with an empty Path().
        if (path_.empty())
            ADD_FAILURE() << "no temporary folder under " << base;
    }
    ~TempFolder()
    {
        // With an error code, a failed removal doesn't throw out of the destructor, which would
        // end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would delete the folder still in use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A path from UTF-8 text, whatever the system's own encoding of names.
inline std::filesystem::path Utf8Path(const std::string& text)
{
    // char8_t marks the text as UTF-8; plain char would be read in the native encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Of(const std::filesystem::path& path)
{
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
