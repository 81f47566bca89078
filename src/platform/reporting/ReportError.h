#pragma once

#include "platform/database/DatabaseError.h"

namespace vm::inline reporting {

/// The numbers of the report engine's own errors. They travel as `DatabaseError`s, like those of its queries.
enum ReportFault { LayoutMissing = 4001, LayoutMalformed, SelectionMalformed, NothingToPrint, OutputFailed };

/// Where something stands in a layout.
struct Origin {
    QString file;
    int line = 1;

    [[noreturn]] void Refuse(const QString& problem) const
    {
        throw DatabaseError(LayoutMalformed,
                            QStringLiteral("%1, line %2: %3").arg(file, QString::number(line), problem));
    }
};

/// A text of a layout, and where it begins.
struct LayoutText {
    QString text;
    Origin origin;
};

}
