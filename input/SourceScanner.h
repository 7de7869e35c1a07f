// The byte-level reading of a processing-time file: whole lines of any
// length scanned as a stream, numbers found after separators, capacities
// and times checked. A UTF-8 mark that starts a later line, as files joined
// with cat have, is skipped, and a second one right after it. No files, no
// messages: the bytes come in, the table or the reason to refuse it comes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shop/Shop.h"

// The UTF-8 byte-order mark: the decoder drops it at the file's start and
// the scanner skips it where a later line starts.
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

enum TSourceError {
    seNone,
    seTooManyParts,     // an eleventh number on one machine line
    seTooManyMachines,  // a number on an eleventh machine line
    seBadTime,          // a time below 0, or times adding up to TimeInfinity or more
};

// The numbers stored so far, laid out as in the parts table.
struct TSourceTable {
    int32_t Time[MaxParts][MaxMachines];
    bool Present[MaxParts];  // has a number on some machine line
    int Lines;               // machine lines taken
};

// Where the scan of the current line stands.
enum TLineState : uint8_t {
    lsText,     // no number under way
    lsBlanks,   // a conversion skipping the blanks before a number
    lsSign,     // a conversion past its sign, a digit still to come
    lsDigits,   // in the digits of a number
    lsComment,  // after a ';', up to the line's end
    lsMark,     // at a later line's start, where UTF-8 marks may stand
};

// One reading of the file's lines: the numbers stored so far and where the
// current line stands.
struct TTableScan {
    TSourceTable Table;
    TSourceError Error;
    TLineState State;
    bool AfterSeparator;  // at the line's start, or just after a space or tab
    bool Negative;
    uint8_t MarkAt;     // bytes of UTF-8 marks met in lsMark
    int64_t Magnitude;  // of the number under way
    int Parts;          // numbers taken on the current line
};

// What ends a line. A carriage return in a file with line feeds is dropped
// and joins its two sides; in a file without any (old Mac text) it ends the
// line. Until a line feed comes the file is read both ways.
enum TLineEnds : uint8_t {
    leUnseen,       // neither seen yet: both ways read alike
    leReturnsOnly,  // carriage returns, no line feed so far
    leLineFeeds,
};

// Where the scan stands between two chunks of the file. It holds no text:
// a line of any length passes through it one character at a time. Its own
// reading drops carriage returns; once finished it holds the one that counts.
struct TSourceScan : TTableScan {
    bool EndOfData;  // a Ctrl-Z was met
    TLineEnds LineEnds;
    TTableScan ReturnsEndLines;  // the other reading, while it may count
};

void StartScan(TSourceScan& scan);
// Scans the next bytes of the file; false once it needs no more of them.
bool ScanBytes(TSourceScan& scan, const char* bytes, size_t count);
// The file has ended: ends its last line and checks the times.
void FinishScan(TSourceScan& scan);

// Puts a scanned table into the parts table the way the reader stores it;
// expects the model as ResetShop leaves it.
void LoadSourceTable(const TSourceTable& table);
