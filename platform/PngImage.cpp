#include "platform/PngImage.h"

#include <algorithm>
#include <cstdint>

namespace {

uint32_t Crc32(const std::string& data, size_t from)
{
    uint32_t crc = ~0u;
    for (size_t i = from; i < data.size(); ++i) {
        crc ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift));
}

void PutChunk(std::string& file, const char* type, const std::string& data)
{
    PutBigEndian(file, uint32_t(data.size()));
    size_t typeAt = file.size();
    file.append(type, 4);
    file += data;
    PutBigEndian(file, Crc32(file, typeAt));
}

void PutAdler32(std::string& out, const std::string& raw)
{
    uint32_t a = 1, b = 0;
    for (char byte : raw) {
        a = (a + uint8_t(byte)) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, b << 16 | a);
}

// A zlib stream of stored blocks around raw bytes.
std::string Stored(const std::string& raw)
{
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        size_t length = std::min<size_t>(raw.size() - at, 65535);
        out.push_back(at + length == raw.size() ? 1 : 0);
        out.push_back(char(length));
        out.push_back(char(length >> 8));
        out.push_back(char(~length));
        out.push_back(char(~length >> 8));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    PutAdler32(out, raw);
    return out;
}

// Bits into bytes, each from the lowest place up, as deflate packs them.
class TBitWriter {
public:
    explicit TBitWriter(std::string& out) : out_(out) {}
    void Put(uint32_t value, int length)
    {
        bits_ |= value << count_;
        count_ += length;
        for (; count_ >= 8; count_ -= 8, bits_ >>= 8)
            out_.push_back(char(bits_));
    }
    // A Huffman code goes highest bit first.
    void PutCode(uint32_t code, int length)
    {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= (code >> i & 1u) << (length - 1 - i);
        Put(reversed, length);
    }
    void Flush()
    {
        if (count_ > 0)
            out_.push_back(char(bits_));
        bits_ = 0;
        count_ = 0;
    }

private:
    std::string& out_;
    uint32_t bits_ = 0;
    int count_ = 0;
};

// Deflate's fixed code of a literal (0-255), the end (256) or a length's
// symbol (257-285).
void PutSymbol(TBitWriter& bits, int symbol)
{
    if (symbol < 144)
        bits.PutCode(0x30 + uint32_t(symbol), 8);
    else if (symbol < 256)
        bits.PutCode(0x190 + uint32_t(symbol - 144), 9);
    else if (symbol < 280)
        bits.PutCode(uint32_t(symbol - 256), 7);
    else
        bits.PutCode(0xC0 + uint32_t(symbol - 280), 8);
}

constexpr int MinMatch = 3;
constexpr int MaxMatch = 258;
constexpr int MaxDistance = 32768;
constexpr uint16_t LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DistanceBase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                                     193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The largest i whose base is at most value.
template <size_t N>
int BaseIndex(const uint16_t (&base)[N], int value)
{
    int i = int(N) - 1;
    while (base[i] > value)
        --i;
    return i;
}

void PutCopy(TBitWriter& bits, int length, int distance)
{
    int l = BaseIndex(LengthBase, length);
    PutSymbol(bits, 257 + l);
    bits.Put(uint32_t(length - LengthBase[l]), LengthExtra[l]);
    int d = BaseIndex(DistanceBase, distance);
    bits.PutCode(uint32_t(d), 5);
    bits.Put(uint32_t(distance - DistanceBase[d]), DistanceExtra[d]);
}

// How many bytes from at repeat those distance before them.
int MatchLength(const std::string& raw, size_t at, size_t distance)
{
    if (distance == 0 || distance > at || distance > size_t(MaxDistance))
        return 0;
    size_t n = 0;
    while (n < size_t(MaxMatch) && at + n < raw.size() && raw[at + n] == raw[at + n - distance])
        ++n;
    return int(n);
}

// A zlib stream of one deflate block of fixed codes: copies from one pixel
// or one row back where they are long enough, the bytes themselves between.
std::string Packed(const std::string& raw, size_t pixelBytes, size_t rowBytes)
{
    std::string out = "\x78\x01";
    TBitWriter bits(out);
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // of fixed codes
    for (size_t at = 0; at < raw.size();) {
        int alongRow = MatchLength(raw, at, pixelBytes);
        int belowRow = MatchLength(raw, at, rowBytes);
        int length = std::max(alongRow, belowRow);
        if (length < MinMatch) {
            PutSymbol(bits, uint8_t(raw[at++]));
            continue;
        }
        PutCopy(bits, length, int(belowRow >= alongRow ? rowBytes : pixelBytes));
        at += size_t(length);
    }
    PutSymbol(bits, 256);
    bits.Flush();
    PutAdler32(out, raw);
    return out;
}

// The image's rows, each its filter byte (none) and then red, green, blue.
std::string RawRows(int width, int height, int pitch, const TPixel* pixels)
{
    std::string raw;
    raw.reserve(size_t(height) * (1 + 3 * size_t(width)));
    for (int y = 0; y < height; ++y, pixels += pitch) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            TColor c = ColorOf(pixels[x]);
            raw.append({char(RedOf(c)), char(GreenOf(c)), char(BlueOf(c))});
        }
    }
    return raw;
}

std::string PngFile(int width, int height, const std::string& imageData)
{
    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, uint32_t(width));
    PutBigEndian(header, uint32_t(height));
    header.append({8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", imageData);
    PutChunk(file, "IEND", {});
    return file;
}

}  // namespace

std::string PackedPngBytes(int width, int height, int pitch, const TPixel* pixels)
{
    if (width <= 0 || height <= 0)
        return {};
    constexpr size_t PixelBytes = 3;
    return PngFile(width, height,
                   Packed(RawRows(width, height, pitch, pixels), PixelBytes, 1 + PixelBytes * size_t(width)));
}

std::string PngBytes(int width, int height, int pitch, const TPixel* pixels)
{
    if (width <= 0 || height <= 0)
        return {};
    return PngFile(width, height, Stored(RawRows(width, height, pitch, pixels)));
}
