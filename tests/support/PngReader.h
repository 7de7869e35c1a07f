// Reads back a PNG file of the writer (8-bit RGB, no interlace) through
// zlib, checking on the way what a viewer checks: every chunk's CRC, the
// zlib header and the Adler-32 of the inflated rows.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// Walks a PNG chunk by chunk, gathers the IDAT data into one zlib stream and inflates it into rows
// that keep their filter bytes. PngBigEndian decodes the numbers that ReadPngRows needs to step,
// check and fill a TPngRows. The checks are gtest expectations that do not stop the reading, so a
// bad file can still give a partly filled result.
struct TPngRows {
    int Width = 0;
    int Height = 0;
    std::string Rows;  // each row its filter byte, then red, green, blue
    bool HasDensity = false;  // a pHYs chunk, before the pixels
    uint32_t PixelsPerUnitX = 0;
    uint32_t PixelsPerUnitY = 0;
    int Unit = 0;  // 1: the metre
};

inline uint32_t PngBigEndian(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    // The cast keeps a byte of 0x80 or more from turning negative; at() throws past the end. Bytes
    // 0, 0, 1, 2 give 258.
    for (size_t i = 0; i < 4; ++i)
        v = v << 8 | uint8_t(bytes.at(at + i));
    return v;
}

inline TPngRows ReadPngRows(const std::string& png)
{
    TPngRows read;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::vector<std::string> types;
    std::string stream;
    size_t at = 8;
    // A chunk without data takes 12 bytes: length, type and CRC, four each.
    while (at + 12 <= png.size()) {
        size_t length = PngBigEndian(png, at);
        // The CRC covers type and data but not the length, so the two stay together and data
        // offsets below start at 4.
        std::string typeAndData = png.substr(at + 4, 4 + length);
        std::string type = typeAndData.substr(0, 4);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), uInt(typeAndData.size()));
        EXPECT_EQ(PngBigEndian(png, at + 8 + length), crc) << "the CRC of " << type;
        types.push_back(type);
        if (type == "IHDR") {
            read.Width = int(PngBigEndian(typeAndData, 4));
            read.Height = int(PngBigEndian(typeAndData, 8));
            EXPECT_EQ(typeAndData.substr(12), std::string("\x08\x02\0\0\0", 5)) << "8-bit RGB";
        }
        if (type == "pHYs") {
            EXPECT_EQ(length, 9u) << "the size of pHYs";
            read.HasDensity = true;
            read.PixelsPerUnitX = PngBigEndian(typeAndData, 4);
            read.PixelsPerUnitY = PngBigEndian(typeAndData, 8);
            read.Unit = uint8_t(typeAndData.at(12));
        }
        if (type == "IDAT")
            stream += typeAndData.substr(4);
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
    // The exact list also fails a second IDAT or a chunk of another type.
    std::vector<std::string> expected = {"IHDR", "IDAT", "IEND"};
    if (read.HasDensity)
        expected.insert(expected.begin() + 1, "pHYs");
    EXPECT_EQ(types, expected);
    // Two header bytes and four of Adler-32 are the least that the indexing below needs.
    if (stream.size() < 6) {
        ADD_FAILURE() << "no zlib stream";
        return read;
    }
    EXPECT_EQ(uint8_t(stream[0]) & 0x0F, 8) << "deflate";
    EXPECT_EQ((uint8_t(stream[0]) * 256 + uint8_t(stream[1])) % 31, 0) << "the zlib header's check";

    // A 2 by 2 image takes 2 * (1 + 6) = 14 bytes.
    size_t rowsSize = size_t(read.Height) * (1 + 3 * size_t(read.Width));
    read.Rows.assign(rowsSize + 1, '\0');  // one more: a longer stream shows
    // Goes in as the room available and comes back as the bytes written.
    uLongf inflated = uLongf(read.Rows.size());
    int result = uncompress(reinterpret_cast<Bytef*>(read.Rows.data()), &inflated,
                            reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
    EXPECT_EQ(result, Z_OK) << "inflating";
    read.Rows.resize(inflated);
    EXPECT_EQ(read.Rows.size(), rowsSize);
    uLong adler = adler32(1, reinterpret_cast<const Bytef*>(read.Rows.data()), uInt(read.Rows.size()));
    EXPECT_EQ(PngBigEndian(stream, stream.size() - 4), adler) << "the Adler-32 of the rows";
    return read;
}
