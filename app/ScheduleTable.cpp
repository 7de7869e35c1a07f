/*
 * Flattens the machines' linked operation lists into rows, then joins each row's cells into a line
 * of text or HTML. Both formats share that path and differ just in the strings around the cells.
 * Nothing is cached: each call walks the lists as they stand.
 */
#include "app/ScheduleTable.h"

#include "shop/Shop.h"

std::vector<TScheduleRow> ScheduleRows()
{
    std::vector<TScheduleRow> rows;
    // Indexes count from 0, rows from 1: Machines[0] gives machine 1. An empty list adds no row.
    for (int m = 0; m < MaxMachines; ++m)
        for (const TOperation* op = Machines[m].First; op != nullptr; op = op->Next)
            rows.push_back({m + 1, op->Part + 1, op->Start, op->Finish});
    return rows;
}

namespace {

std::string Line(const std::string (&cells)[4], const char* before, const char* between, const char* after)
{
    std::string line = before;
    // The separator precedes each cell but the first, so none trails the last.
    for (int i = 0; i < 4; ++i)
        line += (i == 0 ? "" : between) + cells[i];
    return line + after;
}

std::string RowCells(const TScheduleRow& row, const char* before, const char* between, const char* after)
{
    const std::string cells[4] = {std::to_string(row.Machine), std::to_string(row.Part),
                                  std::to_string(row.Start), std::to_string(row.Finish)};
    return Line(cells, before, between, after);
}

std::string HeaderCells(const char* before, const char* between, const char* after)
{
    const std::string cells[4] = {ScheduleColumns[0], ScheduleColumns[1], ScheduleColumns[2], ScheduleColumns[3]};
    return Line(cells, before, between, after);
}

}  // namespace

std::string ScheduleText()
{
    std::string text = HeaderCells("", "\t", "\n");
    for (const TScheduleRow& row : ScheduleRows())
        text += RowCells(row, "", "\t", "\n");
    return text;
}

// The header's texts and the numbers need no escaping.
std::string ScheduleHtml()
{
    // The between string closes one cell and opens the next; with no rows, the header and an empty
    // body remain.
    std::string html = "<table>\n<thead>\n" + HeaderCells("<tr><th>", "</th><th>", "</th></tr>\n") + "</thead>\n<tbody>\n";
    for (const TScheduleRow& row : ScheduleRows())
        html += RowCells(row, "<tr><td>", "</td><td>", "</td></tr>\n");
    return html + "</tbody>\n</table>\n";
}
