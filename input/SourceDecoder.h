// A processing-time file's bytes turned into the 8-bit text the scanner
// reads. A byte-order mark at the start tells UTF-8, UTF-16 or UTF-32, each
// in either byte order, and is dropped, as is a second one right after it.
// A file without a mark is UTF-16 too when its first bytes hold zero bytes,
// almost all at odd or almost all at even offsets, and on that side more
// than half of the code units have a byte below the tab, as UTF-16's high
// bytes are. UTF-16 and UTF-32 become one byte per character: ASCII stays,
// a mark further on becomes the UTF-8 mark, anything else '?'. Any other
// file passes through byte for byte.
#pragma once

#include <cstddef>
#include <string_view>

#include "input/SourceScanner.h"

enum TSourceEncoding {
    enUndecided,  // the first bytes are still being looked at
    enBytes,      // 8-bit text, UTF-8 after its mark included
    enUtf16Le,
    enUtf16Be,
    enUtf32Le,
    enUtf32Be,
};

// The file's start looked at to decide its encoding without a mark.
constexpr int DecisionBytes = 512;
// The fewest zero bytes there that tell UTF-16 without a mark: one alone is
// 8-bit text's stray NUL, as a C string's terminator written with it.
constexpr int FewestUtf16Zeros = 2;

// Where the decoding stands between two chunks of the file.
struct TSourceDecoder {
    TSourceEncoding Encoding;
    // The first bytes until the encoding is decided, then the start of a
    // code unit cut by the end of a chunk.
    char Held[DecisionBytes];
    int HeldCount;
};

void StartDecoding(TSourceDecoder& decoder);
// Decodes the next bytes of the file and scans them; false once the scan
// needs no more of them.
bool DecodeBytes(TSourceDecoder& decoder, TSourceScan& scan, const char* bytes, size_t count);
// The file has ended: decides and scans what is still held, and finishes
// the scan.
void FinishDecoding(TSourceDecoder& decoder, TSourceScan& scan);

// A whole file at once, decoded and scanned; with encoding, how it was read.
TSourceScan ScanSource(std::string_view bytes, TSourceEncoding* encoding = nullptr);
