// The byte-level reading of a processing-time file: lines cut into pieces,
// numbers found after spaces, capacities and times checked. No files, no
// messages: the bytes come in, the table or the reason to refuse it comes out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shop/Shop.h"

enum TSourceError {
    seNone,
    seTooManyParts,     // an eleventh number on one machine line
    seTooManyMachines,  // a number on an eleventh machine line
    seBadTime,          // a time below 0, or times adding up to TimeInfinity or more
};

// Longest piece of a line scanned at once, its line feed included.
constexpr int MaxPieceLength = 78;

// The numbers stored so far, laid out as in the parts table.
struct TSourceTable {
    int32_t Time[MaxParts][MaxMachines];
    bool Present[MaxParts];  // has a number on some machine line
    int Lines;               // machine lines taken
};

// Where the scan stands between two chunks of the file.
struct TSourceScan {
    TSourceTable Table;
    TSourceError Error;
    bool EndOfData;  // a Ctrl-Z was met
    char Piece[MaxPieceLength];
    int PieceLength;
};

void StartScan(TSourceScan& scan);
// Scans the next bytes of the file; false once it needs no more of them.
bool ScanBytes(TSourceScan& scan, const char* bytes, size_t count);
// The file has ended: scans its last piece and checks the times.
void FinishScan(TSourceScan& scan);

// Puts a scanned table into the parts table the way the reader stores it;
// expects the model as ResetShop leaves it.
void LoadSourceTable(const TSourceTable& table);
