// The schedule as a table for a report or a screen reader: one row per
// operation in the chart's order, machines and parts numbered as the chart
// labels them.
#pragma once

#include <string>
#include <vector>

struct TScheduleRow {
    int Machine;
    int Part;
    int Start;
    int Finish;
};

// The header's cells: machine, part, start, finish.
inline constexpr const char* ScheduleColumns[4] = {"Станок", "Деталь", "Начало", "Окончание"};

std::vector<TScheduleRow> ScheduleRows();

// Header and rows, cells separated by tabs, each line ended by a line feed:
// a spreadsheet pastes it as cells.
std::string ScheduleText();

// The same as an HTML table, for a word processor.
std::string ScheduleHtml();
