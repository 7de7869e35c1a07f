// A processing-time file's bytes turned into the 8-bit text the scanner
// reads. A UTF-8 byte-order mark at the start is dropped; a file that starts
// with a UTF-16 one, in either byte order, becomes one byte per character;
// any other file passes through byte for byte.
#pragma once

#include <cstddef>
#include <string_view>

#include "input/SourceScanner.h"

enum TSourceEncoding {
    enUndecided,  // the first bytes may still become a byte-order mark
    enBytes,      // 8-bit text, UTF-8 after its mark included
    enUtf16Le,
    enUtf16Be,
};

// Where the decoding stands between two chunks of the file.
struct TSourceDecoder {
    TSourceEncoding Encoding;
    char Held[3];    // the start of a possible mark, or the first byte of a code unit
    int HeldCount;
    bool AfterLead;  // the last code unit opened a surrogate pair
};

void StartDecoding(TSourceDecoder& decoder);
// Decodes the next bytes of the file and scans them; false once the scan
// needs no more of them.
bool DecodeBytes(TSourceDecoder& decoder, TSourceScan& scan, const char* bytes, size_t count);
// The file has ended: scans what is still held and finishes the scan.
void FinishDecoding(TSourceDecoder& decoder, TSourceScan& scan);

// A whole file at once, decoded and scanned.
TSourceScan ScanSource(std::string_view bytes);
