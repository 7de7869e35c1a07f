// Saves a bitmap as a PNG, so that a failing pixel test leaves a picture of
// what it drew. Uncompressed (stored) deflate blocks: no library needed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Graphics.h"

namespace png_detail {

inline uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

inline void WriteChunk(std::ofstream& file, const char* type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> chunk;
    PutBigEndian(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    PutBigEndian(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
    file.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size()));
}

// A zlib stream of stored blocks around raw bytes.
inline std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> out{0x78, 0x01};
    size_t at = 0;
    do {
        size_t length = std::min<size_t>(raw.size() - at, 65535);
        bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(uint8_t(length));
        out.push_back(uint8_t(length >> 8));
        out.push_back(uint8_t(~length));
        out.push_back(uint8_t(~length >> 8));
        out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + length));
        at += length;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, b << 16 | a);
    return out;
}

}  // namespace png_detail

// False when the bitmap is empty (a PNG has at least one pixel) or the file
// cannot be written.
inline bool WritePng(const TBitmap& bitmap, const std::string& path)
{
    using namespace png_detail;
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        return false;
    std::ofstream file(path, std::ios::binary);
    if (!file)
        return false;
    file.write("\x89PNG\r\n\x1a\n", 8);

    std::vector<uint8_t> header;
    PutBigEndian(header, uint32_t(bitmap.Width()));
    PutBigEndian(header, uint32_t(bitmap.Height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    WriteChunk(file, "IHDR", header);

    std::vector<uint8_t> raw;
    raw.reserve(size_t(bitmap.Height()) * (1 + 3 * size_t(bitmap.Width())));
    for (int y = 0; y < bitmap.Height(); ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < bitmap.Width(); ++x) {
            TColor c = bitmap.Pixel(x, y);
            raw.insert(raw.end(), {RedOf(c), GreenOf(c), BlueOf(c)});
        }
    }
    WriteChunk(file, "IDAT", Stored(raw));
    WriteChunk(file, "IEND", {});
    return bool(file);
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
