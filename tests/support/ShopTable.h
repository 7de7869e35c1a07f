// Test helpers: put a table of machine lines into the shop model the way the
// reader does, and read a machine's operations back as plain values.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "shop/Shop.h"

using MachineLines = std::vector<std::vector<int32_t>>;

inline void LoadTable(const MachineLines& lines)
{
    ResetShop();
    MachineCount = 1;
    Makespan = 1;
    for (size_t m = 0; m < lines.size(); ++m)
        for (size_t p = 0; p < lines[m].size(); ++p) {
            Parts[p].Time[m] = lines[m][p];
            Parts[p].Stage = 0;
        }
}

// Ten machines and ten parts, all with positive times: the largest table.
inline MachineLines FullTable()
{
    MachineLines lines(MaxMachines, std::vector<int32_t>(MaxParts));
    for (int m = 0; m < MaxMachines; ++m)
        for (int p = 0; p < MaxParts; ++p)
            lines[m][p] = 1 + (7 * p + 3 * m) % 11;
    return lines;
}

struct Op {
    int32_t Part, Start, Finish;
    bool operator==(const Op&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Op& op)
{
    return os << op.Part << ": " << op.Start << "-" << op.Finish;
}

inline std::vector<Op> OpsOf(int m)
{
    std::vector<Op> ops;
    for (const TOperation* op = Machines[m].First; op != nullptr; op = op->Next)
        ops.push_back({op->Part, op->Start, op->Finish});
    return ops;
}
