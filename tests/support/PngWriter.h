// Saves a bitmap as a PNG, so that a failing pixel test leaves a picture of
// what it drew.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

#include "platform/Graphics.h"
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
// beside the test binary under the test's name and the path is printed.
inline void SavePictureIfFailed(const TBitmap& bitmap)
{
    if (!testing::Test::HasFailure())
        return;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    std::string path = "failed-" + name + ".png";
    if (WritePng(bitmap, path))
        std::cerr << "picture of the failed test: " << path << "\n";
}
