// Saves a bitmap as a PNG, so that a failing pixel test leaves a picture of
// what it drew.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "platform/Graphics.h"

#ifdef __EMSCRIPTEN__
// The browser's build has no zlib to write a PNG with: its suites, under
// node, keep no picture.
inline void SavePictureIfFailed(const TBitmap&) {}
#else
#include "platform/PngImage.h"

// False when the bitmap is empty or the file cannot be written.
inline bool WritePng(const TBitmap& bitmap, const std::string& path)
{
    std::string bytes =
        PngBytes(bitmap.Width(), bitmap.Height(), bitmap.Pitch(), bitmap.ScanLine(0));
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return !bytes.empty() && bool(file);
}

// Call at the end of a pixel test: when it has failed, the bitmap is saved
// in the temporary folder under the test's name and the path is printed.
// The name is made unique: the same test may fail in two runs at once.
inline void SavePictureIfFailed(const TBitmap& bitmap)
{
    if (!testing::Test::HasFailure())
        return;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    std::string file = "quorindel-failed-" + name + "-" + std::to_string(std::random_device()()) + ".png";
    std::string path = (std::filesystem::temp_directory_path() / file).string();
    if (WritePng(bitmap, path))
        std::cerr << "picture of the failed test: " << path << "\n";
}
#endif
