#pragma once

#include "statistics/CrossTable.h"

// The cross-table on its way out: to a file, to the chart, to the printer.
namespace vm::statistics {

/// One line for the heading and each Y label, totals included, in comma-separated form: labels quoted with their
/// quotes doubled, numbers with "." in every locale, each line ended by CR LF.
QString ExportText(const CrossTable& table);
/// Writes `ExportText` to the file, replacing it. Throws `FileError` when it cannot.
void ExportCrossTable(const CrossTable& table, const QString& path);

/// The labels and values without totals, as a chart reads them: `[x][y]`, with the X labels in `[x][0]` from x = 1
/// on and the Y labels in `[0][y]` from y = 1 on.
std::vector<QStringList> ChartData(const CrossTable& table);

}
