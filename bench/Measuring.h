#pragma once

#include "bench/Bench.h"

namespace vm::bench {

struct Figures {
    double seconds = 0;
    double megabytes = 0;
};

enum class Subject { Work, Floor };

/// The first argument with which this program starts itself for one measurement.
inline const QString MeasureOption = QStringLiteral("--measure");

/// Measures in a new process, so that the peak memory is that of this row alone. None when it fails.
std::optional<Figures> MeasureApart(const Row& row, Subject subject, const QString& folder);
/// That process's work: prints the figures for `MeasureApart` and answers the exit code.
int MeasureHere(const QStringList& arguments);

}
