#pragma once

#include "platform/database/Database.h"
#include "sales/DocumentLine.h"

#include <span>

// The stored lines of a document, and the changes that the line editor makes to them in memory.
namespace vm::sales {

/// The lines of document `number` in a detail table, in line order.
std::vector<DocumentLine> LoadDocumentLines(const Database& database, const QString& detailTable, qint64 number);
/// Replaces the stored lines of the document by `lines`, numbered 1 to n. Part of the caller's write.
void SaveDocumentLines(Database& database, const QString& detailTable, qint64 number,
                       std::span<const DocumentLine> lines);

/// Moves line `from` to the place of line `to` (0-based) and numbers all lines 1 to n. Either outside the lines
/// changes nothing.
void MoveLine(std::vector<DocumentLine>& lines, int from, int to);

/// A line as the line dialog hands it back: the nine texts of the line's fields.
DocumentLine LineFromTexts(const RecordValues& values, DocumentLine line = {});
RecordValues TextsOfLine(const DocumentLine& line);

}
