// What one call of the reader left behind, as text: its result, the boxes
// it showed and the parts table.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "shop/Shop.h"

inline std::string DescribeRead(bool result, const std::vector<TShownMessage>& messages)
{
    std::ostringstream out;
    out << "result " << result << "\n";
    for (const TShownMessage& m : messages)
        out << "box " << m.Text << " | " << m.Caption << " | " << m.Flags << "\n";
    for (int p = 0; p < MaxParts; ++p) {
        out << "part " << p << " stage " << int(Parts[p].Stage) << ":";
        for (int32_t time : Parts[p].Time)
            out << " " << time;
        out << "\n";
    }
    return out.str();
}
