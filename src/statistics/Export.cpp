/*
 * Turns a finished cross-table into comma-separated text, a file or chart columns, reading it only
 * through its public labels and values.
 */
#include "statistics/Export.h"

#include "platform/system/FileWriter.h"
#include "platform/system/LastingWork.h"
#include "platform/values/Numbers.h"

namespace vm::statistics {
namespace {

// A label `5" pipe` becomes `"5"" pipe"`, so commas and quotes inside it do not end the field.
QString Quoted(const QString& label)
{
    return '"' + QString(label).replace('"', QStringLiteral("\"\"")) + '"';
}

}

QString ExportText(const CrossTable& table)
{
    QStringList lines;
    QStringList heading;
    for (const QString& label : table.XValues())
        heading += Quoted(label);
    lines += heading.join(',');
    for (qsizetype y = 0; y < table.YCount(); ++y) {
        QStringList line{Quoted(table.YValues()[y])};
        // Starts at 1, because the row's label already fills the column under the heading.
        for (int x = 1; x < table.XCount(); ++x)
            line += NumberText(table.Value(x, y));
        lines += line.join(',');
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void ExportCrossTable(const CrossTable& table, const QString& path)
{
    WriteFile(path, ExportText(table).toUtf8());
    // Reached only once the file is written, as a `FileError` leaves before it.
    NoteLastingWork(LastingWork::FileWritten);
}

std::vector<QStringList> ChartData(const CrossTable& table)
{
    // Drops TOTAL but keeps column 0 for the Y labels. A default table has no X entries, and its
    // -1 becomes 0.
    const int columns = std::max(table.XCount() - 1, 0);
    std::vector<QStringList> data(columns);
    for (int x = 0; x < columns; ++x) {
        QStringList& column = data[x];
        column += x == 0 ? QString() : table.XValues()[x];
        for (qsizetype y = 0; y + 1 < table.YCount(); ++y)
            column += x == 0 ? table.YValues()[y] : NumberText(table.Value(x, y));
    }
    return data;
}

}
